/*
 * Keeps a map of integers in a small checksummed text file and replaces that file by rename rather
 * than writing into it. Opening reads the primary and the backup through examine() and parse(),
 * takes the first good one and moves damaged ones aside; flush() runs the other way, from encode()
 * through a synced temporary file to the rename. Three fields link the two halves: `committed_`,
 * the text of the last good file; `backup_holds_committed_`, whether the backup has that same
 * text; and `pending_aside_`, damaged files still in the way. The store's file calls go through
 * `ops_`, and failures pass by errno, so a message is built before another call can change it.
 */
#include "engine/preferences.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace ck::engine {

namespace fs = std::filesystem;

// The leading :: in these wrappers reaches the global POSIX function. Without it the name would
// find the member itself and recurse.
int FileOps::open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t FileOps::read(int fd, void* buf, std::size_t size) {
  return ::read(fd, buf, size);
}
ssize_t FileOps::write(int fd, const void* buf, std::size_t size) {
  return ::write(fd, buf, size);
}
int FileOps::fsync(int fd) {
  return ::fsync(fd);
}
int FileOps::close(int fd) {
  return ::close(fd);
}
int FileOps::rename(const char* from, const char* to) {
  return ::rename(from, to);
}
int FileOps::unlink(const char* path) {
  return ::unlink(path);
}
int FileOps::mkdir(const char* path, mode_t mode) {
  return ::mkdir(path, mode);
}
// `names` is cleared only once the directory is open, so a failed opendir leaves the caller's list
// as it was.
int FileOps::list(const char* dir, std::vector<std::string>& names) {
  DIR* d = ::opendir(dir);
  if (d == nullptr) return -1;
  names.clear();
  for (;;) {
    // readdir signals an error only through errno, so it has to be clear before each call.
    errno = 0;
    const dirent* entry = ::readdir(d);
    if (entry == nullptr) break;
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  // closedir() may change errno, so the outcome of the last readdir() is kept across it: 0 means
  // the end of the directory, anything else a failed read.
  const int error = errno;
  ::closedir(d);
  errno = error;
  return error == 0 ? 0 : -1;
}

FileOps& posix_file_ops() {
  static FileOps ops;
  return ops;
}

namespace {

constexpr std::string_view kFileName = "preferences.txt";
constexpr std::string_view kMagic = "crystalkeep-preferences";
// parse() refuses any other number, so raising this makes files already on disk count as damaged
// unless parse() also learns to read the old format.
constexpr unsigned kVersion = 1;

// An empty variable gives null, so callers need only one test for both unset and empty. The text
// belongs to the environment and is not to be freed.
const char* env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

fs::path default_config_dir() {
  if (const char* dir = env("CRYSTALKEEP_CONFIG_DIR")) return dir;
  // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
  if (const char* data = env("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return fs::path(data) / "crystalkeep";
  }
  // Stays empty when neither $HOME nor the password database helps; the caller then gets an empty
  // path, which Preferences::open() takes as "nothing can be saved".
  std::string home;
  if (const char* h = env("HOME")) {
    home = h;
  } else {
    passwd entry{};
    passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &entry, buf, sizeof buf, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
      // `pw_dir` points into `buf`, which ends with this block, so the text is copied into `home`
      // here.
      home = found->pw_dir;
    }
  }
  if (home.empty()) return {};
  return fs::path(home) / ".local" / "share" / "crystalkeep";
}

namespace {

// Entry i is what eight single-bit steps make of the byte i, worked out at compile time. For i =
// 0x80 seven shifts leave 1, and the eighth drops that bit and leaves 0xEDB88320.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  // The cast matters where char is signed: a byte such as 0xE9 would otherwise be sign-extended
  // before the XOR. An empty input skips the loop and gives 0.
  for (char b : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(b)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

namespace {

using Values = std::map<std::string, int, std::less<>>;

// Decodes each character to its code point, because the bit patterns alone would let overlong
// forms through. The bytes C3 A9 give 3 << 6 | 0x29 = 0xE9, which is at least 0x80 and passes; C0
// AF gives 0x2F, below 0x80, and is refused.
bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    // `least` is the smallest code point that needs this many bytes; anything below it has a
    // shorter form.
    std::uint32_t cp = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1Fu;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0Fu;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07u;
      least = 0x10000;
    } else {
      return false;
    }
    // A character cut off by the end of the text is refused here, which also keeps s[i + k] below
    // within bounds.
    if (s.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = cp << 6 | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Why `key` cannot be stored, or null. Keys are refused rather than escaped: the game's keys are
// fixed names, and a file without escapes can be read and checked by eye.
const char* key_problem(std::string_view key) {
  if (key.empty()) return "it is empty";
  if (key.size() > Preferences::kMaxKeyBytes) return "it is longer than 256 bytes";
  for (char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    // parse() splits a line at its first '=', so a key "a=b" with the value 1 would come back as
    // the key "a" with the value "b=1".
    if (c == '=') return "it holds '='";
    if (c < 0x20 || c == 0x7F) return "it holds a control character (such as a newline)";
  }
  if (!valid_utf8(key)) return "it is not valid UTF-8";
  return nullptr;
}

// For messages: control characters, and every byte of a text that is not UTF-8, as \xNN.
std::string quoted(std::string_view s) {
  constexpr std::size_t kShown = 64;
  const bool utf8 = valid_utf8(s);
  std::string out = "\"";
  for (char ch : s.substr(0, kShown)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8)) {
      // Room for the four characters of an escape such as \x0A and the terminating null.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      // Quotes and backslashes get a backslash, so that a literal \x0A in the text cannot be
      // mistaken for an escaped newline.
      if (c == '"' || c == '\\') out += '\\';
      out += static_cast<char>(c);
    }
  }
  out += s.size() > kShown ? "\"..." : "\"";
  return out;
}

std::string call_error(const char* call, const fs::path& path) {
  // Read first, since building the strings may allocate and change errno. Call this straight after
  // the failed call, with nothing in between.
  const int error = errno;
  return std::string(call) + "(" + path.string() + "): " + std::strerror(error);
}

// The map's order fixes the order of the lines, so equal values give equal text. With a = 1 and b
// = -2 the body is the lines a=1 and b=-2, 4 + 5 = 9 bytes with their newlines, and the header
// says length=9.
std::string encode(const Values& values) {
  std::string body;
  for (const auto& [key, value] : values) {
    body += key;
    body += '=';
    body += std::to_string(value);
    body += '\n';
  }
  // With a 20-digit length the header takes 23 + 2 + 28 + 15 + 1 = 69 characters, so it fits with
  // room to spare. A longer magic text or another field has to be counted against this size.
  char header[96];
  std::snprintf(header, sizeof header, "%.*s %u length=%zu crc32=%08" PRIx32 "\n",
                static_cast<int>(kMagic.size()), kMagic.data(), kVersion, body.size(), crc32(body));
  return header + body;
}

// Moves `s` past `prefix` only on a match, so parse() can chain these calls with || and stop at
// the first piece that does not fit.
bool take(std::string_view& s, std::string_view prefix) {
  if (!s.starts_with(prefix)) return false;
  s.remove_prefix(prefix.size());
  return true;
}

// Reads a number from the front of `s` and moves past it. A non-zero `exact_digits` demands that
// many digits: with 8, a checksum written in 7 digits is refused although its value might be
// right. On failure `s` stays where it was.
template <class T>
bool take_number(std::string_view& s, T& value, int base, std::size_t exact_digits = 0) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  const auto used = static_cast<std::size_t>(end - s.data());
  if (ec != std::errc() || used == 0 || (exact_digits != 0 && used != exact_digits)) return false;
  s.remove_prefix(used);
  return true;
}

// Why `text` is not a good preferences file, or an empty string after filling `out`.
std::string parse(std::string_view text, Values& out) {
  if (text.empty()) return "the file is empty";
  const std::size_t eol = text.find('\n');
  if (eol == std::string_view::npos) return "there is no header line";
  std::string_view header = text.substr(0, eol);
  std::string_view body = text.substr(eol + 1);
  if (!take(header, kMagic) || !take(header, " ")) return "the header line is not ours";
  unsigned version = 0;
  if (!take_number(header, version, 10)) return "the header line is malformed";
  if (version != kVersion) return "unsupported format version " + std::to_string(version);
  std::size_t length = 0;
  std::uint32_t crc = 0;
  // Lowercase hex only, so that no flipped bit (such as 'a' to 'A') goes unnoticed.
  const auto lower_hex = [](std::string_view s) {
    return s.size() >= 8 && std::all_of(s.begin(), s.begin() + 8, [](char c) {
             return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
  };
  // The pieces are taken strictly in order, and the header must be used up at the end, so extra
  // text after the checksum is refused too.
  if (!take(header, " length=") || !take_number(header, length, 10) || !take(header, " crc32=") ||
      !lower_hex(header) || !take_number(header, crc, 16, 8) || !header.empty()) {
    return "the header line is malformed";
  }
  // Checked before the checksum, so that a cut-off file is reported with its two lengths and not
  // merely as a mismatch.
  if (body.size() != length) {
    return "the header gives a length of " + std::to_string(length) + " bytes but " +
           std::to_string(body.size()) + " follow (truncated or extended)";
  }
  if (crc32(body) != crc) return "checksum mismatch";
  // The checksum only proves the file is what some writer wrote; the lines must still make sense.
  Values values;
  for (int line = 2; !body.empty(); ++line) {
    const std::size_t end = body.find('\n');
    if (end == std::string_view::npos) return "line " + std::to_string(line) + " is unterminated";
    const std::string_view entry = body.substr(0, end);
    body.remove_prefix(end + 1);
    const std::size_t eq = entry.find('=');
    const std::string where = "line " + std::to_string(line) + ": ";
    if (eq == std::string_view::npos) return where + "not key=value";
    const std::string_view key = entry.substr(0, eq);
    const std::string_view digits = entry.substr(eq + 1);
    if (const char* why = key_problem(key)) return where + "bad key " + quoted(key) + ": " + why;
    int value = 0;
    // from_chars ignores the locale and takes a minus sign but neither a plus sign nor leading
    // spaces. It stops at the first character it cannot use, so "12x" leaves `stop` at the x and
    // is refused below.
    const auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
      return where + "value " + quoted(digits) + " is out of range";
    }
    if (ec != std::errc() || stop != digits.data() + digits.size()) {
      return where + "value " + quoted(digits) + " is not an integer";
    }
    // emplace() leaves an existing entry alone and returns false, so a key given twice makes the
    // file bad; neither value is preferred.
    if (!values.emplace(key, value).second) return where + "duplicate key " + quoted(key);
  }
  // Filled only after the last line has passed, so a file that fails halfway hands over no values.
  out = std::move(values);
  return {};
}

// One file as found on disk. The state starts as `missing`; `values` are meant for use only when
// it is `good`, while `text` may hold part of a bad file.
struct Copy {
  enum State { good, missing, bad } state = missing;
  std::string text;
  Values values;
  std::string reason;  // why it is bad
};

Copy examine(FileOps& ops, const fs::path& path) {
  Copy copy;
  int fd;
  do fd = ops.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // An absent file is the normal case on a first start and is no damage. Any other failure to
    // open, such as a refused permission, counts as bad.
    if (errno == ENOENT) return copy;
    copy.state = Copy::bad;
    copy.reason = "it cannot be read: " + call_error("open", path);
    return copy;
  }
  char buf[16 * 1024];
  for (;;) {
    const ssize_t n = ops.read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      copy.state = Copy::bad;
      copy.reason = "it cannot be read: " + call_error("read", path);
      break;
    }
    if (n == 0) break;
    copy.text.append(buf, static_cast<std::size_t>(n));
    // Tested after each block, so an oversized file costs at most one 16 KiB block beyond the
    // limit in memory.
    if (copy.text.size() > Preferences::kMaxFileBytes) {
      copy.state = Copy::bad;
      copy.reason =
          "the file is larger than " + std::to_string(Preferences::kMaxFileBytes) + " bytes";
      break;
    }
  }
  // Nothing was written through this descriptor, so the result of close() does not affect what was
  // read.
  ops.close(fd);
  if (copy.state == Copy::bad) return copy;
  copy.reason = parse(copy.text, copy.values);
  copy.state = copy.reason.empty() ? Copy::good : Copy::bad;
  return copy;
}

// Creates the path from the top down: for /home/u/x it tries /home, /home/u and /home/u/x,
// skipping the root and the empty part a trailing slash gives. EEXIST counts as success without
// checking that the entry is a directory; if it is not, a later call on a path inside it fails.
bool make_dirs(FileOps& ops, const fs::path& dir, std::string& error) {
  fs::path partial;
  for (const fs::path& part : dir) {
    partial /= part;
    if (part.empty() || partial == partial.root_path()) continue;
    if (ops.mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = call_error("mkdir", partial);
      return false;
    }
  }
  return true;
}

}  // namespace

bool write_all(FileOps& ops, int fd, std::string_view text, const fs::path& path,
               std::string& error) {
  while (!text.empty()) {
    const ssize_t n = ops.write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = call_error("write", path);
      return false;
    }
    // Without this test a write that makes no progress would repeat forever.
    if (n == 0) {
      error = "write(" + path.string() + "): wrote nothing";
      return false;
    }
    // After a short write only the rest is offered again: 60 of 100 bytes written leaves 40 for
    // the next round.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

// Creates `path` holding `text`, on the disk before this returns, and returns its descriptor
// (still open), or -1. The caller removes the file after a failure.
int create_synced(FileOps& ops, const fs::path& path, std::string_view text, std::string& error) {
  int fd;
  do fd = ops.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = call_error("open", path);
    return -1;
  }
  bool ok = write_all(ops, fd, text, path, error);
  // The contents have to reach the disk before any rename to the real name, or a power loss could
  // leave that name on a file without its data.
  if (ok && ops.fsync(fd) != 0) {
    error = call_error("fsync", path);
    ok = false;
  }
  if (ok) return fd;
  ops.close(fd);
  return -1;
}

// Creates `path` holding `text`, on the disk before this returns.
bool write_synced(FileOps& ops, const fs::path& path, std::string_view text, std::string& error) {
  const int fd = create_synced(ops, path, text, error);
  if (fd < 0) return false;
  bool ok = true;
  // close() can be the first to report a failed write-back on some file systems.
  if (ops.close(fd) != 0) {
    error = call_error("close", path);
    ok = false;
  }
  return ok;
}

bool rename_file(FileOps& ops, const fs::path& from, const fs::path& to, std::string& error) {
  if (ops.rename(from.c_str(), to.c_str()) == 0) return true;
  // Building the message may change errno, and set_aside() tests it for ENOENT after this returns,
  // so it is put back.
  const int saved = errno;
  error = "rename(" + from.string() + ", " + to.string() + "): " + std::strerror(saved);
  errno = saved;
  return false;
}

}  // namespace

bool sync_directory(FileOps& ops, const fs::path& dir, std::string& error) {
  const int fd = ops.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = call_error("open", dir);
    return false;
  }
  bool ok = ops.fsync(fd) == 0;
  if (!ok) error = call_error("fsync", dir);
  // A failed close() is reported only when fsync() succeeded, so that the first error is the one
  // the caller sees.
  if (ops.close(fd) != 0 && ok) {
    error = call_error("close", dir);
    ok = false;
  }
  return ok;
}

std::string utc_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  ::gmtime_r(&now, &parts);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &parts);
  return buf;
}

namespace {
// Beside the file, so that the later rename stays within one file system. remove_leftovers() looks
// for the ".tmp-" part after the file's name, so the two must change together.
std::string temp_name(const fs::path& file) {
  return file.string() + ".tmp-" + std::to_string(::getpid());
}
}  // namespace

bool replace_file(FileOps& ops, const fs::path& file, std::string_view bytes, std::string& error,
                  int* fd_out) {
  // A bare file name has no parent path; "." lets the directory steps work on the current
  // directory.
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!make_dirs(ops, dir, error)) return false;
  const fs::path temp = temp_name(file);
  const int fd = create_synced(ops, temp, bytes, error);
  if (fd < 0 || !rename_file(ops, temp, file, error)) {
    if (fd >= 0) ops.close(fd);
    // Also needed when creation failed, because create_synced() can leave a partly written file
    // behind.
    ops.unlink(temp.c_str());
    return false;
  }
  // The temporary name is gone once the rename is done, so a failure here has only the descriptor
  // to close; `file` already holds the new bytes.
  if (!sync_directory(ops, dir, error)) {
    ops.close(fd);
    return false;
  }
  // A rename does not disturb an open descriptor: `fd` now refers to the file under its final
  // name, and the caller takes over closing it.
  if (fd_out)
    *fd_out = fd;
  else if (ops.close(fd) != 0) {
    error = call_error("close", file);
    return false;
  }
  return true;
}

Preferences Preferences::open(const fs::path& dir, PreferencesOptions options) {
  Preferences prefs;
  prefs.ops_ = options.ops != nullptr ? options.ops : &posix_file_ops();
  // Set before anything can fail, because report() uses it from the first problem on.
  prefs.reporter_ = std::move(options.report);
  prefs.dir_ = dir;
  // `primary_` stays empty and the store works in memory only: get_int() and set_int() behave as
  // usual, and flush() fails on the empty `dir_`.
  if (dir.empty()) {
    prefs.report("there is no home directory to keep the preferences in; nothing will be saved");
    return prefs;
  }
  prefs.primary_ = dir / kFileName;
  prefs.backup_ = dir / (std::string(kFileName) + ".bak");
  std::string error;
  if (!make_dirs(*prefs.ops_, dir, error))
    prefs.report("cannot create " + dir.string() + ": " + error);
  prefs.remove_leftovers();
  prefs.load();
  return prefs;
}

int Preferences::get_int(std::string_view key, int default_value) const {
  // The map's transparent comparison finds a string_view directly, without building a std::string
  // for each lookup.
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : default_value;
}

void Preferences::set_int(std::string_view key, int value) {
  // Runs the same test parse() applies to each line, and before the map changes, so a refused key
  // leaves the values as they were.
  if (const char* why = key_problem(key)) {
    throw std::invalid_argument("preferences key " + quoted(key) + " cannot be stored: " + why);
  }
  values_.insert_or_assign(std::string(key), value);
}

void Preferences::report_unusable(std::string_view key, int value, std::string_view wanted,
                                  int used) {
  const std::string file =
      primary_.empty() ? std::string("the preferences in memory") : primary_.string();
  report(file + ": " + std::string(key) + " = " + std::to_string(value) + " is not " +
         std::string(wanted) + "; using " + std::to_string(used));
}

void Preferences::report(std::string message) {
  message.insert(0, "preferences: ");
  if (reporter_) {
    reporter_(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  // Kept last because it moves the message away; the reporter or stderr has used it by then.
  problems_.push_back(std::move(message));
}

// A temporary file is only ever complete and synced or abandoned by a crash: either way the
// primary or the backup still holds the values, so leftovers can simply go. The store assumes a
// single game at a time uses the directory.
void Preferences::remove_leftovers() {
  std::vector<std::string> names;
  if (ops_->list(dir_.c_str(), names) != 0) {
    report("cannot look for leftover temporary files: " + call_error("list", dir_));
    return;
  }
  // Only the part before the process number is compared, so files left by an earlier process are
  // found. Neither prefix covers the other: a backup's name goes on with ".bak" where the
  // primary's has ".tmp-".
  const std::string primary_temp = primary_.filename().string() + ".tmp-";
  const std::string backup_temp = backup_.filename().string() + ".tmp-";
  for (const std::string& name : names) {
    if (!name.starts_with(primary_temp) && !name.starts_with(backup_temp)) continue;
    const fs::path leftover = dir_ / name;
    if (ops_->unlink(leftover.c_str()) != 0 && errno != ENOENT) {
      report("cannot remove the leftover " + call_error("unlink", leftover));
    }
  }
}

void Preferences::load() {
  // Both files are read in full before damaged() renames either, and a damaged backup is moved
  // aside even when the primary is good.
  Copy primary = examine(*ops_, primary_);
  Copy backup = examine(*ops_, backup_);
  if (primary.state == Copy::bad) damaged(primary_, primary.reason);
  if (backup.state == Copy::bad) damaged(backup_, backup.reason);
  if (primary.state == Copy::good) {
    values_ = std::move(primary.values);
    // Compares the two texts while `primary.text` still has its contents; the next line moves it
    // out.
    backup_holds_committed_ = backup.state == Copy::good && backup.text == primary.text;
    committed_ = std::move(primary.text);
  } else if (backup.state == Copy::good) {
    values_ = std::move(backup.values);
    committed_ = std::move(backup.text);
    // The text came from the backup itself, so the next flush need not write it there again before
    // it creates a new primary.
    backup_holds_committed_ = true;
    report(primary_.string() + (primary.state == Copy::missing ? " is missing" : " was damaged") +
           "; read the backup " + backup_.string() + " instead");
  } else if (primary.state != Copy::missing || backup.state != Copy::missing) {
    // With both files merely missing this is skipped, so a first start reports nothing.
    report("no good copy of " + primary_.string() + " is left; starting from defaults");
  }
}

void Preferences::damaged(const fs::path& file, const std::string& reason) {
  std::string note;
  if (set_aside(file, note)) {
    report(file.string() + " is damaged (" + reason + "); " + note);
  } else {
    report(file.string() + " is damaged (" + reason + ") and could not be moved aside: " + note +
           "; saving is held back until it can be");
    // flush() tries these again and refuses to save while one remains, since its renames would
    // otherwise replace the damaged file.
    pending_aside_.push_back(file);
  }
}

// Renames a damaged file to "<name>.damaged-<UTC time>[-n]", never onto an existing name, so no
// earlier evidence is lost. True when the file is out of the way (moved, or gone already).
bool Preferences::set_aside(const fs::path& file, std::string& note) {
  std::vector<std::string> names;
  if (ops_->list(dir_.c_str(), names) != 0) {
    note = call_error("list", dir_);
    return false;
  }
  const std::string base = file.filename().string() + ".damaged-" + utc_stamp();
  std::string name = base;
  // Two files set aside within one second share a stamp, so the second gets "-2", the next "-3",
  // until the name is not in the listing.
  for (int n = 2; std::find(names.begin(), names.end(), name) != names.end(); ++n) {
    name = base + "-" + std::to_string(n);
  }
  const fs::path aside = dir_ / name;
  if (rename_file(*ops_, file, aside, note)) {
    note = "moved it aside to " + aside.string();
    return true;
  }
  if (errno == ENOENT) {
    note = "it is gone";
    return true;
  }
  return false;
}

// Reports the error and returns it as well, so flush() can leave by any failing step with a single
// return.
FlushResult Preferences::fail(const std::string& error) {
  FlushResult result{false, "could not save " + primary_.string() + ": " + error};
  report(result.error);
  return result;
}

// The commit sequence. At every moment the primary holds the last saved values or the new ones,
// and the backup, when present, an earlier good copy; names only ever change by rename() onto a
// complete, synced file.
//   1. write "preferences.txt.tmp-<pid>" with the new text, fsync, close;
//   2. unless the backup already holds it, write the current good text the same way as
//      "preferences.txt.bak.tmp-<pid>" and rename it onto "preferences.txt.bak";
//   3. rename the new file onto "preferences.txt" (the commit);
//   4. fsync the directory so both renames survive a power loss.
FlushResult Preferences::flush() {
  if (dir_.empty()) return fail("there is no directory to save into");
  while (!pending_aside_.empty()) {
    std::string note;
    // A copy, not a reference: the entry is popped below while the name is still needed for the
    // report. Popping only after success keeps a stubborn file queued for the next flush.
    const fs::path file = pending_aside_.back();
    if (!set_aside(file, note))
      return fail("the damaged " + file.string() + " is in the way: " + note);
    pending_aside_.pop_back();
    report(file.string() + ": " + note);
  }
  const std::string text = encode(values_);
  // The limit examine() applies when reading, header included, so a file this store writes is not
  // refused for its size at the next start.
  if (text.size() > kMaxFileBytes) {
    return fail("the preferences take " + std::to_string(text.size()) + " bytes, more than " +
                std::to_string(kMaxFileBytes));
  }
  const fs::path temp = temp_name(primary_);
  const fs::path backup_temp = temp_name(backup_);
  std::string error;
  // Removes whichever temporary files exist; a name that was never created just makes unlink()
  // fail, which is ignored. `error` is captured by reference, so the message is that of the step
  // that failed.
  const auto abandon = [&] {
    ops_->unlink(temp.c_str());
    ops_->unlink(backup_temp.c_str());
    return fail(error);
  };
  if (!write_synced(*ops_, temp, text, error)) return abandon();
  // On a first save there is no earlier text, so no backup is made. Otherwise the old text goes
  // into the backup byte for byte before the primary is touched.
  if (committed_ && !backup_holds_committed_) {
    if (!write_synced(*ops_, backup_temp, *committed_, error) ||
        !rename_file(*ops_, backup_temp, backup_, error)) {
      return abandon();
    }
    // Set before the commit, so that if the next rename fails, a retry does not write the same
    // backup again.
    backup_holds_committed_ = true;
  }
  if (!rename_file(*ops_, temp, primary_, error)) return abandon();
  if (!sync_directory(*ops_, dir_, error)) {
    // The new file is in place but might not survive a power loss. Put the previous one back, so
    // that a failed flush changes nothing on disk, as before the commit.
    std::string undo;
    bool restored;
    if (committed_) {
      // The backup holds `committed_` at this point, either from before or from the step above, so
      // renaming it brings back the previous primary. That uses up the backup, hence the flag is
      // cleared and the next flush writes it anew.
      restored = rename_file(*ops_, backup_, primary_, undo);
      if (restored) backup_holds_committed_ = false;
    } else {
      // Nothing was saved before, so the state to return to is no primary file at all.
      restored = ops_->unlink(primary_.c_str()) == 0;
      if (!restored) undo = call_error("unlink", primary_);
    }
    // A second directory error is dropped, so that the message keeps the one that made the flush
    // fail.
    std::string ignored;
    sync_directory(*ops_, dir_, ignored);
    return fail(error + (restored ? "; the previous file is back in place"
                                  : "; could not put the previous file back: " + undo));
  }
  committed_ = text;
  // The backup is now one save behind. After saving A and then B the primary has B and the backup
  // A; saving C first puts B into the backup, then C into the primary.
  backup_holds_committed_ = false;
  return {};
}

}  // namespace ck::engine
