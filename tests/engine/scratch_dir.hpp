// A fresh directory for one test, and plain file helpers that bypass the code under test.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ck::test {

class ScratchDir {
 public:
  ScratchDir() {
    // Counts within the process, while the process id keeps test programs running at the same time
    // apart.
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("crystalkeep-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // Process ids come round again, so a directory left by an earlier run may have this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The overload that takes an error code does not throw on failed removal; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the directory while the other object still used it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // The entry names, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      out.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order, so tests can compare the list only once it is sorted.
    std::sort(out.begin(), out.end());
    return out;
  }

  // The entry names that hold `part`.
  std::vector<std::string> names_with(std::string_view part) const {
    std::vector<std::string> out;
    for (std::string& name : names()) {
      if (name.find(part) != std::string::npos) out.push_back(std::move(name));
    }
    return out;
  }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as empty.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
  // The temporary stream closes at the end of this statement, so the bytes can be read back at
  // once.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

}  // namespace ck::test
