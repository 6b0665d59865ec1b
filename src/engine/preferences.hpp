// The preferences store: a few integers by key, kept in one small file in the user's data
// directory. It holds "Memory", the player's permanent progress, so every write is crash-safe and
// a damaged file is set aside and reported, never silently replaced.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ck::engine {

// Every file call the store makes goes through here, so tests can make any one of them fail.
// The defaults are the plain POSIX calls; each returns what POSIX returns and sets errno.
class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* buf, std::size_t size);
  virtual ssize_t write(int fd, const void* buf, std::size_t size);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int mkdir(const char* path, mode_t mode);
  // The entry names in `dir` without "." and "..": 0, or -1 with errno.
  virtual int list(const char* dir, std::vector<std::string>& names);
};

// The shared POSIX implementation.
FileOps& posix_file_ops();

// The file layer's steps, shared by the store and the run's journal so that both keep their files
// the same crash-safe way. On failure `error` names the call, the path and strerror.

// The time now in UTC as "20270101T021500Z", for the names damaged files are set aside under.
std::string utc_stamp();
// Writes all of `bytes` to `fd` (retrying short writes and interruptions).
bool write_all(FileOps& ops, int fd, std::string_view bytes, const std::filesystem::path& path,
               std::string& error);
// Makes the renames inside `dir` durable.
bool sync_directory(FileOps& ops, const std::filesystem::path& dir, std::string& error);
// Writes `bytes` as `file`: a temporary file beside it ("<name>.tmp-<pid>"), synced, renamed over
// it, the directory synced; a failure leaves no temporary file. With `fd_out`, the new file stays
// open for appending there.
bool replace_file(FileOps& ops, const std::filesystem::path& file, std::string_view bytes,
                  std::string& error, int* fd_out = nullptr);

// Where the store lives: $CRYSTALKEEP_CONFIG_DIR if set (empty counts as unset), else
// $XDG_DATA_HOME/crystalkeep (only an absolute $XDG_DATA_HOME counts), else
// $HOME/.local/share/crystalkeep. Empty when none of these nor the password database gives a home
// directory.
std::filesystem::path default_config_dir();

// CRC-32 (the zlib/PNG one) that the file header carries over the body.
std::uint32_t crc32(std::string_view bytes);

struct PreferencesOptions {
  FileOps* ops = nullptr;  // null: posix_file_ops(); must outlive the store
  // Receives every problem as it is found. Null: one line on stderr.
  std::function<void(const std::string&)> report;
};

struct FlushResult {
  bool ok = true;
  std::string error;  // names the failed call, the path and strerror when !ok
  explicit operator bool() const { return ok; }
};

// File "preferences.txt" in the directory:
//   crystalkeep-preferences 1 length=<body bytes> crc32=<8 lowercase hex digits of the body>
//   key=value            (one line per key, sorted by key, values in decimal)
// Keys are validated rather than escaped, so every file stays plain, readable text.
//
// One store per directory, used from one thread; a second game on the same directory is not
// supported (it would remove the other's temporary files at open).
class Preferences {
 public:
  Preferences(Preferences&&) = default;
  Preferences& operator=(Preferences&&) = default;
  Preferences(const Preferences&) = delete;  // two copies would overwrite each other's saves
  Preferences& operator=(const Preferences&) = delete;

  static constexpr std::size_t kMaxKeyBytes = 256;
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;

  // Never fails: creates `dir` if needed, removes temporary files left by a crashed flush, then
  // reads "preferences.txt", or "preferences.txt.bak" when the former is missing or damaged, or
  // starts empty. A damaged or unreadable file is reported and renamed to
  // "<name>.damaged-<UTC time>" beside it; it is never overwritten or deleted.
  static Preferences open(const std::filesystem::path& dir, PreferencesOptions options = {});

  // The stored value, or `default_value` when the key has none.
  int get_int(std::string_view key, int default_value) const;
  // Every key with its value, sorted by key.
  std::vector<std::pair<std::string, int>> entries() const {
    return {values_.begin(), values_.end()};
  }

  // Changes the value in memory only; flush() writes it. Throws std::invalid_argument for a key
  // that could not be stored: empty, longer than kMaxKeyBytes, not UTF-8, or holding '=' or a
  // control character such as a newline.
  void set_int(std::string_view key, int value);

  // Writes all values to disk. On success they survive a crash or power loss from the moment it
  // returns; a crash during the call leaves either the old or the new values, never a torn file.
  // On failure the previous values stay on disk, no temporary file remains, the values in memory
  // are kept for a retry, and the error is reported as well as returned.
  [[nodiscard]] FlushResult flush();

  // Reports a stored value that its reader cannot use, naming the key, the value and the file, and
  // what is read instead. The value itself is left in the store until it is set again.
  void report_unusable(std::string_view key, int value, std::string_view wanted, int used);

  // Everything reported since open(), oldest first; each message names the file concerned.
  const std::vector<std::string>& problems() const { return problems_; }

  const std::filesystem::path& path() const { return primary_; }

 private:
  Preferences() = default;
  void report(std::string message);
  void remove_leftovers();
  void load();
  void damaged(const std::filesystem::path& file, const std::string& reason);
  bool set_aside(const std::filesystem::path& file, std::string& note);
  FlushResult fail(const std::string& error);

  FileOps* ops_ = nullptr;
  std::function<void(const std::string&)> reporter_;
  std::filesystem::path dir_, primary_, backup_;
  std::map<std::string, int, std::less<>> values_;
  std::vector<std::string> problems_;
  // The text of the last good primary file, which the next flush keeps as the backup.
  std::optional<std::string> committed_;
  bool backup_holds_committed_ = false;
  // Damaged files that could not be renamed yet; flush() renames them before writing anything.
  std::vector<std::filesystem::path> pending_aside_;
};

}  // namespace ck::engine
