// Kills a process that keeps saving, at random moments, and checks what it leaves on disk.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/numbers.hpp"
#include "engine/preferences.hpp"
#include "engine/scratch_dir.hpp"

namespace ck::engine {
namespace {

int env_int(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// A naive store: it writes each file straight over its real name (O_TRUNC, no rename). Only
// here to prove that the kill test notices such a store.
class InPlaceOps : public FileOps {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    const std::string name = path;
    const std::size_t temp = name.rfind(".tmp-");
    if (temp != std::string::npos && (flags & O_CREAT) != 0) {
      return FileOps::open(name.substr(0, temp).c_str(), flags, mode);
    }
    return FileOps::open(path, flags, mode);
  }
  int rename(const char* from, const char* to) override {
    return std::string_view(from).find(".tmp-") != std::string_view::npos
               ? 0
               : FileOps::rename(from, to);
  }
};

// Opens the store and raises "Memory" by one per flush, forever, writing each value to `acks`
// once its flush has returned.
[[noreturn]] void keep_saving(const std::filesystem::path& dir, int acks, FileOps* ops) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  Preferences prefs = Preferences::open(dir, {ops, [](const std::string&) {}});
  if (!prefs.problems().empty()) ::_exit(3);
  int value = prefs.get_int("Memory", -1);
  if (value < 0) ::_exit(4);
  for (int i = 0; i < 10'000'000; ++i) {
    prefs.set_int("Memory", ++value);
    if (!prefs.flush()) ::_exit(5);
    if (::write(acks, &value, sizeof value) != sizeof value) ::_exit(6);
  }
  ::_exit(0);
}

struct KillReport {
  int rounds = 0;
  int inside_commit = 0;  // kills that left a temporary file behind
  int one_ahead = 0;      // rounds whose last flush had landed without its acknowledgement
  std::string failure;    // the first round that found a wrong or damaged value
};

// Appends whole values from `fd` to `last`; false at end of file.
bool read_acks(int fd, int& last) {
  int buf[256];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  if (n <= 0) return false;
  // Each value is one write of 4 bytes, which a pipe keeps whole.
  if (n % static_cast<ssize_t>(sizeof(int)) != 0) std::abort();
  last = buf[n / static_cast<ssize_t>(sizeof(int)) - 1];
  return true;
}

KillReport kill_repeatedly(const std::filesystem::path& dir, int rounds, FileOps* child_ops,
                           std::uint64_t seed) {
  KillReport report;
  {
    Preferences prefs = Preferences::open(dir);
    prefs.set_int("Memory", 0);
    if (!prefs.flush()) return {0, 0, 0, "could not start"};
  }
  Random random(seed);
  for (; report.rounds < rounds; ++report.rounds) {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return {report.rounds, 0, 0, "pipe failed"};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe_fds[0]);
      keep_saving(dir, pipe_fds[1], child_ops);
    }
    ::close(pipe_fds[1]);
    // Let the first flush finish, so every kill lands in the saving loop.
    int acked = -1;
    pollfd ready{pipe_fds[0], POLLIN, 0};
    const bool started = ::poll(&ready, 1, 10'000) == 1 && read_acks(pipe_fds[0], acked);
    if (started) {
      const timespec pause{0, static_cast<long>(random.range(0, 2001)) * 1000};
      ::nanosleep(&pause, nullptr);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (read_acks(pipe_fds[0], acked)) {
    }
    ::close(pipe_fds[0]);
    const std::string round = "round " + std::to_string(report.rounds + 1) + ": ";
    if (!started || !WIFSIGNALED(status)) {
      report.failure =
          round + "the saving process stopped by itself, status " + std::to_string(status);
      return report;
    }

    bool temp_left = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      temp_left |= entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    report.inside_commit += temp_left;
    std::vector<std::string> problems;
    Preferences after =
        Preferences::open(dir, {nullptr, [&](const std::string& m) { problems.push_back(m); }});
    const int found = after.get_int("Memory", -1);
    report.one_ahead += found == acked + 1;
    if (!problems.empty() || (found != acked && found != acked + 1)) {
      report.failure = round + "acknowledged " + std::to_string(acked) + ", found " +
                       std::to_string(found) + (problems.empty() ? "" : "; " + problems[0]);
      return report;
    }
  }
  return report;
}

std::uint64_t seed_for_run() {
  const auto seed = static_cast<std::uint64_t>(env_int("CK_KILL_TEST_SEED", 0));
  return seed != 0 ? seed : static_cast<std::uint64_t>(std::time(nullptr)) ^ ::getpid();
}

// CK_KILL_TEST_ROUNDS sets the number of kills (default 300); CK_KILL_TEST_SEED replays a run.
TEST(PreferencesKill, AKilledSaveLeavesTheLastOrTheNextValue) {
  const int rounds = env_int("CK_KILL_TEST_ROUNDS", 300);
  const std::uint64_t seed = seed_for_run();
  test::ScratchDir dir;
  const KillReport report = kill_repeatedly(dir.path(), rounds, nullptr, seed);
  std::printf("%d kills, %d inside the commit, %d one value ahead (CK_KILL_TEST_SEED=%llu)\n",
              report.rounds, report.inside_commit, report.one_ahead,
              static_cast<unsigned long long>(seed));
  EXPECT_EQ(report.failure, "");
  EXPECT_EQ(report.rounds, rounds);
  // Otherwise the kills all missed the moments that matter and proved nothing.
  if (rounds >= 50) {
    EXPECT_GT(report.inside_commit, 0);
  }
}

TEST(PreferencesKill, CatchesAStoreThatWritesInPlace) {
  const std::uint64_t seed = seed_for_run();
  test::ScratchDir dir;
  InPlaceOps in_place;
  const KillReport report = kill_repeatedly(dir.path(), 300, &in_place, seed);
  std::printf("caught after %d kills: %s (CK_KILL_TEST_SEED=%llu)\n", report.rounds + 1,
              report.failure.c_str(), static_cast<unsigned long long>(seed));
  EXPECT_NE(report.failure, "");
}

}  // namespace
}  // namespace ck::engine
