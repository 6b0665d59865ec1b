/*
 * Drives the preference store through real files in scratch directories and checks what it
 * returns, what it reports and what it leaves on disk. Most damage tests start from
 * save_five_then_six, which puts different values in the primary and the backup, so the number
 * read back tells which copy was used. They then spoil a file or arm FaultyOps, open or flush, and
 * look again with memory_on_disk, which uses a fresh store and plain file calls. Messages are
 * gathered in Reports, which has to outlive the store that writes to it. ConfigDir stands apart
 * and covers only the choice of directory from the environment.
 */
#include "engine/preferences.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/numbers.hpp"
#include "engine/scratch_dir.hpp"

namespace ck::engine {
namespace {

using test::read_file;
using test::ScratchDir;
using test::write_file;

::testing::AssertionResult contains(std::string_view text, std::string_view part) {
  if (text.find(part) != std::string_view::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << '"' << text << "\" does not contain \"" << part << '"';
}

// A whole file around `body`, written out by hand so the tests pin the format down.
std::string framed(std::string_view body) {
  // The longest header is 69 characters, with a 20-digit length, so 96 bytes always hold it. The
  // checksum is padded to eight digits, which the wrong-checksum case below relies on when it
  // replaces exactly eight. "Memory=6\n" gives length=9.
  char header[96];
  std::snprintf(header, sizeof header, "crystalkeep-preferences 1 length=%zu crc32=%08x\n",
                body.size(), static_cast<unsigned>(crc32(body)));
  return header + std::string(body);
}

// Collects what the store reports instead of printing it.
struct Reports {
  std::vector<std::string> seen;
  // The callback captures this, and flush reports through it as well as open. The Reports object
  // must therefore stay in place and alive until the store's last call.
  PreferencesOptions options(FileOps* ops = nullptr) {
    return {ops, [this](const std::string& m) { seen.push_back(m); }};
  }
};

// Leaves "Memory" at 6 in the primary and at 5 in the backup.
void save_five_then_six(const std::filesystem::path& dir) {
  Reports quiet;
  Preferences prefs = Preferences::open(dir, quiet.options());
  prefs.set_int("Memory", 5);
  ASSERT_TRUE(prefs.flush());
  prefs.set_int("Memory", 6);
  ASSERT_TRUE(prefs.flush());
}

// Opens a new store, so the answer comes from disk and not from another store's memory; -1 means
// no value was found. Opening has side effects: a damaged file is moved aside, so a second call on
// the same directory may see different files.
int memory_on_disk(const std::filesystem::path& dir, std::vector<std::string>* problems = nullptr) {
  Reports reports;
  Preferences prefs = Preferences::open(dir, reports.options());
  if (problems != nullptr) *problems = prefs.problems();
  return prefs.get_int("Memory", -1);
}

// Makes the k-th call of one kind fail, counting from when it is armed.
class FaultyOps : public FileOps {
 public:
  enum Call { kOpen, kRead, kWrite, kFsync, kClose, kRename };

  // k counts from 1, and arming again restarts the count. fail(kRename, 1, true) makes each rename
  // fail until heal().
  void fail(Call call, int k, bool from_then_on = false) {
    call_ = call;
    k_ = k;
    seen_ = 0;
    sticky_ = from_then_on;
    tripped_ = false;
  }
  // Leaves tripped_ as it is, so a test can still ask afterwards whether the fault struck.
  void heal() { call_.reset(); }
  bool tripped() const { return tripped_; }
  // Small writes make the store loop, and let a failing write land in the middle of a file.
  std::size_t max_write = SIZE_MAX;

  int open(const char* path, int flags, mode_t mode) override {
    return trip(kOpen) ? -1 : FileOps::open(path, flags, mode);
  }
  ssize_t read(int fd, void* buf, std::size_t size) override {
    return trip(kRead) ? -1 : FileOps::read(fd, buf, size);
  }
  ssize_t write(int fd, const void* buf, std::size_t size) override {
    // A short write is a legal result, so the store has to carry on from where it stopped. With
    // max_write at 16, the 59-byte file for "Memory=7" takes at least four calls.
    return trip(kWrite) ? -1 : FileOps::write(fd, buf, std::min(size, max_write));
  }
  int fsync(int fd) override { return trip(kFsync) ? -1 : FileOps::fsync(fd); }
  int close(int fd) override {
    if (!trip(kClose)) return FileOps::close(fd);
    FileOps::close(fd);  // as on Linux, the descriptor is gone even when close reports an error
    // Set again after the real close, which may have changed errno since trip() set it.
    errno = EIO;
    return -1;
  }
  int rename(const char* from, const char* to) override {
    return trip(kRename) ? -1 : FileOps::rename(from, to);
  }

 private:
  bool trip(Call call) {
    // Calls of other kinds stop at the first test and are not counted; an empty call_ equals no
    // kind, so nothing fails before arming or after heal(). With k = 2 the first matching call
    // passes, the second fails, and the third fails only if sticky.
    if (call_ != call || (++seen_ < k_) || (seen_ > k_ && !sticky_)) return false;
    tripped_ = true;
    errno = EIO;
    return true;
  }
  std::optional<Call> call_;
  int k_ = 0, seen_ = 0;
  bool sticky_ = false, tripped_ = false;
};

TEST(Crc32, IsTheStandardOne) {
  EXPECT_EQ(crc32(""), 0u);
  // The customary check input for CRC-32, with its published result; a different polynomial, bit
  // order or final inversion would miss it.
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
}

TEST(Preferences, ValuesSurviveReopen) {
  ScratchDir scratch;
  const auto dir = scratch / "nested" / "crystalkeep";  // created on open
  {
    Reports reports;
    Preferences prefs = Preferences::open(dir, reports.options());
    EXPECT_EQ(prefs.get_int("Memory", 42), 42);
    prefs.set_int("Memory", 1);
    prefs.set_int("Memory", 7);
    prefs.set_int("记忆", -3);
    prefs.set_int("lowest", INT_MIN);
    prefs.set_int("highest", INT_MAX);
    ASSERT_TRUE(prefs.flush());
    EXPECT_TRUE(reports.seen.empty());
  }
  // The first store went out of scope above, so these values can only come from the file.
  Reports reports;
  Preferences prefs = Preferences::open(dir, reports.options());
  EXPECT_EQ(prefs.get_int("Memory", 0), 7);
  EXPECT_EQ(prefs.get_int("记忆", 0), -3);
  EXPECT_EQ(prefs.get_int("lowest", 0), INT_MIN);
  EXPECT_EQ(prefs.get_int("highest", 0), INT_MAX);
  EXPECT_EQ(prefs.get_int("never set", 11), 11);
  EXPECT_TRUE(prefs.problems().empty());
  EXPECT_TRUE(reports.seen.empty());
}

TEST(Preferences, FileIsAHeaderAndSortedLines) {
  ScratchDir dir;
  Preferences prefs = Preferences::open(dir.path());
  // Set in reverse of the expected order: 'M' is a lower byte than the first byte of "记", so
  // Memory must come first in the file.
  prefs.set_int("记忆", -3);
  prefs.set_int("Memory", 7);
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(read_file(prefs.path()), framed("Memory=7\n记忆=-3\n"));
  EXPECT_EQ(prefs.path(), dir / "preferences.txt");
}

TEST(Preferences, RefusesKeysThatCouldNotBeStored) {
  // Keys share a line with their value, so '=' or a line break inside one would make the file
  // ambiguous. The NUL case passes its length of 8, since without it the string would end after
  // "nul".
  const std::pair<std::string, const char*> cases[] = {
      {"", "empty"},
      {"a=b", "'='"},
      {"two\nlines", "control character"},
      {"cr\r", "control character"},
      {std::string("nul\0byte", 8), "control character"},
      {"\xff", "UTF-8"},
      {"\xc0\x80", "UTF-8"},  // an overlong NUL
      {"\xe8\xae", "UTF-8"},  // a cut-off character
      {std::string(Preferences::kMaxKeyBytes + 1, 'k'), "longer"},
  };
  ScratchDir dir;
  Preferences prefs = Preferences::open(dir.path());
  for (const auto& [key, reason] : cases) {
    try {
      prefs.set_int(key, 1);
      ADD_FAILURE() << "accepted " << key;
    } catch (const std::invalid_argument& e) {
      EXPECT_TRUE(contains(e.what(), reason));
    }
  }
  // Exactly kMaxKeyBytes is still accepted; the table above refuses one byte more.
  prefs.set_int(std::string(Preferences::kMaxKeyBytes, 'k'), 2);
  prefs.set_int("with spaces # and 记忆", 3);
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(Preferences::open(dir.path()).get_int("with spaces # and 记忆", 0), 3);
}

TEST(Preferences, WithoutADirectoryNothingIsSaved) {
  Reports reports;
  Preferences prefs = Preferences::open({}, reports.options());
  prefs.set_int("Memory", 3);
  // The failed flush must not lose the value, which stays readable for as long as the store lives.
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(prefs.get_int("Memory", 0), 3);
  EXPECT_EQ(reports.seen.size(), 2u);
}

// Saves the three variables before each test and puts them back afterwards, because the
// environment belongs to the whole process and later tests would otherwise see the changed values.
class ConfigDir : public ::testing::Test {
 protected:
  static constexpr const char* kVars[] = {"CRYSTALKEEP_CONFIG_DIR", "XDG_DATA_HOME", "HOME"};
  void SetUp() override {
    for (const char* var : kVars) {
      const char* value = std::getenv(var);
      // Copied into a string, as the pointer from getenv may not survive a later setenv. An unset
      // variable is kept as nullopt so that it is restored as unset and not as empty.
      saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i)
      set(kVars[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // A null value removes the variable, which the cases need to tell unset from empty.
  static void set(const char* var, const char* value) {
    if (value != nullptr) {
      ::setenv(var, value, 1);
    } else {
      ::unsetenv(var);
    }
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(ConfigDir, FollowsTheEnvironment) {
  struct Case {
    const char* own;
    const char* xdg;
    const char* home;
    const char* dir;
  };
  // The program's own variable wins and is used as it stands, while the other two get a
  // subdirectory appended. An empty value counts as unset, and a relative XDG_DATA_HOME is passed
  // over in favour of HOME.
  const Case cases[] = {
      {"/own", "/xdg", "/home/p", "/own"},
      {nullptr, "/xdg", "/home/p", "/xdg/crystalkeep"},
      {"", "/xdg", "/home/p", "/xdg/crystalkeep"},
      {nullptr, "relative", "/home/p", "/home/p/.local/share/crystalkeep"},
      {nullptr, "", "/home/p", "/home/p/.local/share/crystalkeep"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/crystalkeep"},
  };
  for (const Case& c : cases) {
    set("CRYSTALKEEP_CONFIG_DIR", c.own);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(default_config_dir(), c.dir) << c.dir;
  }
}

TEST(PreferencesDamage, DamagedPrimaryIsSetAsideAndTheBackupRead) {
  const std::string good = framed("Memory=6\n");
  std::string flipped = good;
  flipped[flipped.size() - 2] ^= 0x01;  // '6' -> '7': still a number, so only the checksum tells
  // A fixed seed keeps the noise the same on each run.
  Random noise(7);
  std::string megabyte(1 << 20, '\0');
  for (char& c : megabyte) c = static_cast<char>(noise.next_u32());
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The framed() bodies carry a correct length and checksum, so the reader gets past those checks
  // and must reject the content itself. Cutting three bytes off the nine-byte body leaves
  // "Memory", hence "6 follow". 2147483648 is one more than INT_MAX.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"truncated", good.substr(0, good.size() - 3), "length of 9 bytes but 6 follow"},
      {"all NUL bytes", std::string(64, '\0'), "no header line"},
      {"a flipped bit", flipped, "checksum"},
      {"1 MiB of noise", megabyte, "larger than 262144 bytes"},
      {"a value that is not an integer", framed("Memory=six\n"), "\"six\" is not an integer"},
      {"a value out of range", framed("Memory=2147483648\n"), "out of range"},
      {"a duplicate key", framed("Memory=1\nMemory=9\n"), "duplicate key"},
      {"a wrong checksum", framed("Memory=6\n").replace(good.find("crc32=") + 6, 8, "00000000"),
       "checksum"},
      {"a later format", "crystalkeep-preferences 2 length=0 crc32=00000000\n", "version 2"},
      {"someone else's file", "[General]\nMemory=6\n", "not ours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    save_five_then_six(dir.path());
    write_file(dir / "preferences.txt", c.bytes);

    Reports reports;
    Preferences prefs = Preferences::open(dir.path(), reports.options());
    EXPECT_EQ(prefs.get_int("Memory", -1), 5);
    // problems() and the callback must tell the same story in the same order.
    ASSERT_EQ(prefs.problems(), reports.seen);
    ASSERT_EQ(reports.seen.size(), 2u);
    EXPECT_TRUE(contains(reports.seen[0], (dir / "preferences.txt").string() + " is damaged"));
    EXPECT_TRUE(contains(reports.seen[0], c.reason));
    EXPECT_TRUE(
        contains(reports.seen[1], "read the backup " + (dir / "preferences.txt.bak").string()));
    const auto aside = dir.names_with(".damaged-");
    // Stops here on a wrong count, because aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(contains(reports.seen[0], aside[0]));
    EXPECT_EQ(read_file(dir / aside[0]), c.bytes);

    // Saving after a recovery must work normally and leave the set-aside file untouched; the next
    // open then finds nothing to complain about.
    prefs.set_int("Memory", 7);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(read_file(dir / aside[0]), c.bytes);
    std::vector<std::string> problems;
    EXPECT_EQ(memory_on_disk(dir.path(), &problems), 7);
    EXPECT_TRUE(problems.empty());
  }
}

TEST(PreferencesDamage, EverySingleBitFlipIsCaught) {
  ScratchDir dir;
  save_five_then_six(dir.path());
  const std::string good = read_file(dir / "preferences.txt");
  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string bad = good;
    // Bit 13, for example, is byte 1 with mask 1 << 5. The loop covers the header as well as the
    // body.
    bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << bit % 8));
    write_file(dir / "preferences.txt", bad);
    std::vector<std::string> problems;
    EXPECT_EQ(memory_on_disk(dir.path(), &problems), 5) << "bit " << bit;
    EXPECT_FALSE(problems.empty()) << "bit " << bit;
    // Each open has moved the bad file aside; removing it keeps hundreds of them from piling up.
    // The backup is not written here, so each round can fall back to 5.
    for (const std::string& name : dir.names_with(".damaged-")) std::filesystem::remove(dir / name);
  }
}

TEST(PreferencesDamage, WithBothCopiesDamagedItStartsOverAndKeepsBoth) {
  ScratchDir dir;
  save_five_then_six(dir.path());
  write_file(dir / "preferences.txt", "torn");
  write_file(dir / "preferences.txt.bak", "");
  {
    Reports reports;
    Preferences prefs = Preferences::open(dir.path(), reports.options());
    EXPECT_EQ(prefs.get_int("Memory", -1), -1);
    ASSERT_EQ(reports.seen.size(), 3u);
    EXPECT_TRUE(contains(reports.seen[0], (dir / "preferences.txt").string() + " is damaged"));
    EXPECT_TRUE(contains(reports.seen[1], (dir / "preferences.txt.bak").string() + " is damaged"));
    EXPECT_TRUE(contains(reports.seen[2], "starting from defaults"));
    // Two saves again, so that 1 ends up in the backup and is there to be read once the primary is
    // spoiled below.
    prefs.set_int("Memory", 1);
    ASSERT_TRUE(prefs.flush());
    prefs.set_int("Memory", 2);
    ASSERT_TRUE(prefs.flush());
  }
  // A second accident in the same second must not replace the first one's evidence.
  write_file(dir / "preferences.txt", "torn again");
  EXPECT_EQ(memory_on_disk(dir.path()), 1);

  // The two searches do not overlap: in the backup's name ".bak" stands between "preferences.txt"
  // and ".damaged-".
  const auto primary_aside = dir.names_with("preferences.txt.damaged-");
  const auto backup_aside = dir.names_with("preferences.txt.bak.damaged-");
  ASSERT_EQ(primary_aside.size(), 2u);
  ASSERT_EQ(backup_aside.size(), 1u);
  std::vector<std::string> kept = {read_file(dir / primary_aside[0]),
                                   read_file(dir / primary_aside[1])};
  // Sorted by content, so the test does not depend on how the two set-aside names order
  // themselves.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"torn", "torn again"}));
  EXPECT_EQ(read_file(dir / backup_aside[0]), "");
}

TEST(PreferencesDamage, MissingPrimaryReadsTheBackup) {
  ScratchDir dir;
  save_five_then_six(dir.path());
  std::filesystem::remove(dir / "preferences.txt");
  std::vector<std::string> problems;
  EXPECT_EQ(memory_on_disk(dir.path(), &problems), 5);
  // One message is enough here, against two for a damaged primary, as there is no file to set
  // aside.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(contains(problems[0], (dir / "preferences.txt").string() + " is missing"));
}

TEST(PreferencesDamage, UnreadablePrimaryIsSetAside) {
  ScratchDir dir;
  save_five_then_six(dir.path());
  FaultyOps ops;
  // The first read is the primary's. Its content is intact, yet a file that cannot be read is
  // handled like a damaged one, while the backup's later reads succeed.
  ops.fail(FaultyOps::kRead, 1);
  Reports reports;
  Preferences prefs = Preferences::open(dir.path(), reports.options(&ops));
  EXPECT_EQ(prefs.get_int("Memory", -1), 5);
  ASSERT_FALSE(reports.seen.empty());
  EXPECT_TRUE(contains(reports.seen[0],
                       "read(" + (dir / "preferences.txt").string() + "): " + std::strerror(EIO)));
  EXPECT_EQ(dir.names_with(".damaged-").size(), 1u);
}

TEST(PreferencesDamage, ADamagedFileThatCannotBeMovedHoldsSavingBack) {
  ScratchDir dir;
  save_five_then_six(dir.path());
  write_file(dir / "preferences.txt", "torn");
  FaultyOps ops;
  // Sticky, so the attempt to move the file during flush fails as well as the one during open.
  ops.fail(FaultyOps::kRename, 1, /*from_then_on=*/true);
  Reports reports;
  Preferences prefs = Preferences::open(dir.path(), reports.options(&ops));
  EXPECT_EQ(prefs.get_int("Memory", -1), 5);
  ASSERT_FALSE(reports.seen.empty());
  EXPECT_TRUE(contains(reports.seen[0], "could not be moved aside"));

  prefs.set_int("Memory", 7);
  const FlushResult refused = prefs.flush();
  // Saving now would replace the damaged file, the one copy of its bytes, so flush refuses and
  // says why.
  EXPECT_FALSE(refused);
  EXPECT_TRUE(contains(refused.error, "is in the way"));
  EXPECT_EQ(read_file(dir / "preferences.txt"), "torn");

  ops.heal();
  // The same store retries: it first moves the torn file aside, then saves the 7 it kept through
  // the refusal.
  ASSERT_TRUE(prefs.flush());
  const auto aside = dir.names_with(".damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_file(dir / aside[0]), "torn");
  EXPECT_EQ(memory_on_disk(dir.path()), 7);
}

TEST(PreferencesFlush, EveryFailedCallLeavesThePreviousValue) {
  const std::pair<FaultyOps::Call, const char*> calls[] = {
      {FaultyOps::kOpen, "open("},   {FaultyOps::kWrite, "write("},   {FaultyOps::kFsync, "fsync("},
      {FaultyOps::kClose, "close("}, {FaultyOps::kRename, "rename("},
  };
  for (const auto& [call, name] : calls) {
    int failures = 0;
    // Fails the first call of a kind, then the second, and so on, each time in a fresh directory.
    // There is no fixed limit: the loop ends at the first k that a complete flush does not reach,
    // so calls added to flush are covered without changing the test.
    for (int k = 1;; ++k) {
      SCOPED_TRACE(std::string(name) + " number " + std::to_string(k));
      ScratchDir dir;
      save_five_then_six(dir.path());
      FaultyOps ops;
      ops.max_write = 16;
      Reports reports;
      Preferences prefs = Preferences::open(dir.path(), reports.options(&ops));
      prefs.set_int("Memory", 7);
      // Armed after open, so that only the calls made by flush are counted.
      ops.fail(call, k);
      const FlushResult result = prefs.flush();
      if (!ops.tripped()) {
        EXPECT_TRUE(result) << result.error;  // a flush makes fewer than k such calls
        break;
      }
      ++failures;
      ops.heal();
      EXPECT_FALSE(result);
      EXPECT_TRUE(contains(result.error, name + dir.path().string()));
      EXPECT_TRUE(contains(result.error, std::strerror(EIO)));
      ASSERT_FALSE(reports.seen.empty());
      EXPECT_TRUE(contains(reports.seen.back(), result.error));
      // A failed flush must clean up its temporary files itself and not leave them to the next
      // open.
      EXPECT_EQ(dir.names_with(".tmp-"), std::vector<std::string>{});
      std::vector<std::string> problems;
      // Reading 6 without any problem means the primary is still whole; 5 would mean that the
      // backup had to step in.
      EXPECT_EQ(memory_on_disk(dir.path(), &problems), 6);
      EXPECT_TRUE(problems.empty());

      EXPECT_EQ(prefs.get_int("Memory", 0), 7);
      // The value is still pending after the failure, so a plain retry must save it without
      // another set_int.
      ASSERT_TRUE(prefs.flush());
      EXPECT_EQ(memory_on_disk(dir.path()), 7);
    }
    // If the very first k never tripped, the loop would end at once having tested nothing.
    EXPECT_GT(failures, 0) << name;
  }
}

TEST(Preferences, LeftoverTemporaryFilesAreRemovedAtOpen) {
  ScratchDir dir;
  save_five_then_six(dir.path());
  // Just the first two are leftovers, with ".tmp-" after a store file's name. ".tmpfile" lacks the
  // hyphen, the damaged copy is evidence to keep, and notes.txt is not the store's, so those three
  // must survive.
  for (const char* name :
       {"preferences.txt.tmp-4242", "preferences.txt.bak.tmp-1",
        "preferences.txt.damaged-20240101T000000Z", "preferences.txt.tmpfile", "notes.txt"}) {
    write_file(dir / name, "Memory=99\n");
  }
  std::vector<std::string> problems;
  // Reading 6 shows that the 99 in the leftovers was never taken for a saved value.
  EXPECT_EQ(memory_on_disk(dir.path(), &problems), 6);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"notes.txt", "preferences.txt", "preferences.txt.bak",
                                      "preferences.txt.damaged-20240101T000000Z",
                                      "preferences.txt.tmpfile"}));
}

}  // namespace
}  // namespace ck::engine
