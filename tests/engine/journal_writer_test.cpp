// The journal keeps its file through the store's file layer: every call goes through the FileOps
// it is given, a failed call leaves what was there, and a page without threads writes in flush().
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "engine/journal.hpp"
#include "engine/preferences.hpp"
#include "engine/scratch_dir.hpp"

namespace ck::engine {
namespace {

using test::ScratchDir;

// Fails every fsync from when it is armed, and counts the calls that change files.
class SyncFails : public FileOps {
 public:
  bool armed = false;
  int writes = 0, syncs = 0, renames = 0;
  ssize_t write(int fd, const void* buf, std::size_t size) override {
    ++writes;
    return FileOps::write(fd, buf, size);
  }
  int fsync(int fd) override {
    ++syncs;
    if (!armed) return FileOps::fsync(fd);
    errno = EIO;
    return -1;
  }
  int rename(const char* from, const char* to) override {
    ++renames;
    return FileOps::rename(from, to);
  }
};

JournalHeader header() {
  JournalHeader h;
  h.version = "test";
  h.seed = 7;
  return h;
}

JournalFrame frame(float h) {
  JournalFrame f;
  f.real_dt = 1.0 / 60;
  f.horizontal = h;
  return f;
}

class JournalWriterMode : public testing::TestWithParam<bool> {};

TEST_P(JournalWriterMode, WritesThroughItsFileCallsAndStopsOnceAtAFailedSync) {
  ScratchDir dir;
  const auto file = dir / "run.ckj";
  SyncFails ops;
  std::vector<std::string> reports;
  {
    JournalWriter w;
    w.ops = &ops;
    w.synchronous = GetParam();
    w.report = [&](const std::string& m) { reports.push_back(m); };
    std::string error;
    ASSERT_TRUE(w.create(file, header(), error)) << error;
    EXPECT_EQ(ops.renames, 1);  // the header, under a temporary name, then renamed into place
    w.frame(frame(0.5f));
    EXPECT_TRUE(w.flush());
    if (GetParam()) {  // on the disk once flush returns, without waiting for a thread
      EXPECT_EQ(read_journal(file, &ops).contents.frames.size(), 1u);
    }
    w.wait_written();
    EXPECT_EQ(read_journal(file, &ops).contents.frames.size(), 1u);

    ops.armed = true;
    w.frame(frame(-0.5f));
    const bool flushed = w.flush();
    w.wait_written();
    // With a thread the failure is seen at the next flush; without, at this one.
    const bool next = w.flush();
    EXPECT_FALSE(flushed && next);
    EXPECT_FALSE(w.open());
    w.frame(frame(1));
    EXPECT_FALSE(w.flush());
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("fsync"), std::string::npos) << reports[0];
  ops.armed = false;
  JournalRead r = read_journal(file, &ops);
  ASSERT_TRUE(r.ok) << r.problem;
  EXPECT_EQ(r.contents.header.seed, 7u);
  ASSERT_GE(r.contents.frames.size(), 1u);
  EXPECT_EQ(r.contents.frames[0].horizontal, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(ThreadOrNot, JournalWriterMode, testing::Bool(),
                         [](const auto& info) { return info.param ? "InFlush" : "OnAThread"; });

TEST(JournalFiles, ANewJournalThatCannotBeSyncedLeavesTheOldOneAndNoTemporaryFile) {
  ScratchDir dir;
  const auto file = dir / "run.ckj";
  test::write_file(file, "the old journal");
  SyncFails ops;
  ops.armed = true;
  JournalWriter w;
  w.ops = &ops;
  std::string error;
  EXPECT_FALSE(w.create(file, header(), error));
  EXPECT_NE(error.find("fsync"), std::string::npos) << error;
  EXPECT_EQ(test::read_file(file), "the old journal");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"run.ckj"});
}

TEST(JournalFiles, ADamagedTailIsCutThroughTheFileCallsAndTheWholeFileKeptAside) {
  ScratchDir dir;
  const auto file = dir / "run.ckj";
  {
    JournalWriter w;
    std::string error;
    ASSERT_TRUE(w.create(file, header(), error)) << error;
    w.frame(frame(0.25f));
    w.flush();
    w.wait_written();
  }
  const std::string good = test::read_file(file);
  test::write_file(file, good + "torn");
  JournalRead r = read_journal(file);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.contents.good_bytes, good.size());
  SyncFails ops;
  std::string message, error;
  ASSERT_TRUE(cut_damaged_tail(file, r.contents.good_bytes, message, error, &ops)) << error;
  EXPECT_EQ(ops.renames, 2);  // the damaged file aside, the good part into place
  EXPECT_GE(ops.syncs, 2);
  EXPECT_EQ(test::read_file(file), good);
  const auto aside = dir.names_with(".damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::read_file(dir / aside[0]), good + "torn");
  EXPECT_NE(message.find(aside[0]), std::string::npos) << message;
}

}  // namespace
}  // namespace ck::engine

namespace ck::engine {
namespace {

// A journal in parts: frames numbered by their stick value, written with a flush after each
// `per_flush`, into parts of `part_bytes`.
class JournalParts : public testing::Test {
 protected:
  void write(const std::filesystem::path& file, int frames, std::uint64_t part_bytes,
             int per_flush = 10) {
    JournalWriter w;
    w.part_bytes = part_bytes;
    std::string error;
    ASSERT_TRUE(w.create(file, header(), error)) << error;
    for (int i = 0; i < frames; ++i) {
      w.frame(frame(static_cast<float>(i)));
      if ((i + 1) % per_flush) continue;
      w.flush();
      w.wait_written();  // each flush its own write: the parts fill as they would in play
    }
    w.flush();
    w.wait_written();
  }
  // The frames read back, by their numbers.
  static std::vector<int> numbers(const JournalContents& c) {
    std::vector<int> out;
    for (const JournalFrame& f : c.frames) out.push_back(static_cast<int>(f.horizontal));
    return out;
  }
  static std::vector<int> upto(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(i);
    return out;
  }
  ScratchDir dir;
  std::filesystem::path file = dir / "run.ckj";
};

TEST_F(JournalParts, AFlushWritesOnlyTheLastPartAndTheWholeJournalReadsBack) {
  // A frame is 32 bytes framed: ten a flush, parts of 1000 bytes.
  JournalWriter w;
  w.part_bytes = 1000;
  std::string error;
  ASSERT_TRUE(w.create(file, header(), error)) << error;
  std::vector<std::string> before;
  for (int i = 0; i < 200; ++i) {
    w.frame(frame(static_cast<float>(i)));
    if ((i + 1) % 10) continue;
    w.flush();
    w.wait_written();
    // Every part but the last stays as it was; none grows past its bound.
    std::vector<std::string> now;
    for (std::uint32_t n = 0; std::filesystem::exists(journal_part(file, n)); ++n)
      now.push_back(test::read_file(journal_part(file, n)));
    ASSERT_GE(now.size(), before.size());
    for (std::size_t n = 0; n + 1 < before.size(); ++n)
      EXPECT_EQ(now[n], before[n]) << "part " << n;
    for (const std::string& part : now) EXPECT_LE(part.size(), 1000u);
    before = std::move(now);
  }
  EXPECT_GE(before.size(), 6u);
  JournalRead r = read_journal(file);
  ASSERT_TRUE(r.ok) << r.problem;
  EXPECT_EQ(r.contents.damage, "");
  EXPECT_EQ(r.contents.parts, before.size());
  EXPECT_EQ(numbers(r.contents), upto(200));
}

TEST_F(JournalParts, PartsLeftByAnotherJournalAreNeverReadAsThisOnesAndANewJournalRemovesThem) {
  write(file, 200, 1000);
  ASSERT_TRUE(std::filesystem::exists(journal_part(file, 5)));
  const std::string stale = test::read_file(journal_part(file, 1));
  // Another journal under the name, in one file: the old parts are gone.
  write(file, 5, 1000);
  EXPECT_FALSE(std::filesystem::exists(journal_part(file, 1)));
  // Even when one comes back (a crash before its removal), it belongs to another journal.
  test::write_file(journal_part(file, 1), stale);
  JournalRead r = read_journal(file);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.contents.parts, 1u);
  EXPECT_EQ(numbers(r.contents), upto(5));
  EXPECT_EQ(r.contents.damage, "");
}

TEST_F(JournalParts, ATornLastPartIsCutThereKeptAsideAndTheJournalGoesOnAfterIt) {
  write(file, 200, 1000);
  JournalRead whole = read_journal(file);
  ASSERT_TRUE(whole.ok);
  const std::uint32_t last = whole.contents.parts - 1;
  const auto torn = journal_part(file, last);
  const std::string good = test::read_file(torn);
  test::write_file(torn, good + "torn");
  JournalRead r = read_journal(file);
  ASSERT_TRUE(r.ok);
  EXPECT_NE(r.contents.damage.find("run.ckj.part" + std::to_string(last)), std::string::npos)
      << r.contents.damage;
  EXPECT_EQ(r.contents.good_part, last);
  EXPECT_EQ(r.contents.good_bytes, good.size());
  EXPECT_EQ(numbers(r.contents), upto(200)) << "every whole record before the tear is kept";
  std::string message, error;
  {
    JournalWriter refused;
    EXPECT_FALSE(refused.append_to(file, error)) << "records after the tear could not be read";
    EXPECT_NE(error.find("cut it first"), std::string::npos) << error;
  }
  ASSERT_TRUE(
      cut_damaged_tail(file, r.contents.good_bytes, message, error, nullptr, r.contents.good_part))
      << error;
  EXPECT_EQ(test::read_file(torn), good);
  const auto aside = dir.names_with(".damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::read_file(dir / aside[0]), good + "torn");
  EXPECT_NE(message.find("damaged end"), std::string::npos) << message;
  // Appended to, it goes on in its last part and the parts after it.
  JournalWriter w;
  w.part_bytes = 1000;
  ASSERT_TRUE(w.append_to(file, error)) << error;
  for (int i = 200; i < 300; ++i) {
    w.frame(frame(static_cast<float>(i)));
    if (i % 10 == 9) w.flush();
  }
  w.flush();
  w.wait_written();
  JournalRead after = read_journal(file);
  EXPECT_EQ(after.contents.damage, "");
  EXPECT_GT(after.contents.parts, whole.contents.parts);
  EXPECT_EQ(numbers(after.contents), upto(300));
}

TEST_F(JournalParts, DamageInAnEarlierPartSetsTheLaterOnesAsideSoNoGapIsRead) {
  write(file, 200, 1000);
  const std::uint32_t parts = read_journal(file).contents.parts;
  ASSERT_GE(parts, 4u);
  std::string bytes = test::read_file(journal_part(file, 1));
  bytes[bytes.size() - 3] ^= 0x55;  // a flipped bit in the last record of part 1
  test::write_file(journal_part(file, 1), bytes);
  JournalRead r = read_journal(file);
  EXPECT_EQ(r.contents.good_part, 1u);
  std::string message, error;
  ASSERT_TRUE(cut_damaged_tail(file, r.contents.good_bytes, message, error, nullptr, 1)) << error;
  EXPECT_FALSE(std::filesystem::exists(journal_part(file, 2)));
  EXPECT_EQ(dir.names_with(".damaged-").size(), parts - 1);
  JournalRead after = read_journal(file);
  EXPECT_EQ(after.contents.damage, "");
  EXPECT_EQ(after.contents.parts, 2u);
  EXPECT_EQ(numbers(after.contents), numbers(r.contents));
}

TEST_F(JournalParts, AJournalOfOneFileWithoutAnIdReadsAsBeforeAndGoesOnInParts) {
  // As older versions wrote it: the header and the frames, no id.
  std::string old = "crystalkeep-journal 1\n" + encode_header(header());
  for (int i = 0; i < 50; ++i) old += encode_frame(frame(static_cast<float>(i)));
  test::write_file(file, old);
  JournalRead r = read_journal(file);
  ASSERT_TRUE(r.ok) << r.problem;
  EXPECT_EQ(r.contents.id, 0u);
  EXPECT_EQ(numbers(r.contents), upto(50));
  JournalWriter w;
  w.part_bytes = 1000;
  std::string error;
  ASSERT_TRUE(w.append_to(file, error)) << error;
  for (int i = 50; i < 150; ++i) {
    w.frame(frame(static_cast<float>(i)));
    if (i % 10 == 9) w.flush();
  }
  w.flush();
  w.wait_written();
  EXPECT_EQ(test::read_file(file).substr(0, old.size()), old) << "what it held stays as it was";
  JournalRead after = read_journal(file);
  EXPECT_NE(after.contents.id, 0u);
  EXPECT_GT(after.contents.parts, 1u);
  EXPECT_EQ(after.contents.damage, "");
  EXPECT_EQ(numbers(after.contents), upto(150));
}

TEST_F(JournalParts, AMoveCutShortAndDoneAgainEndsWithTheWholeJournalUnderTheNewName) {
  write(file, 200, 1000);
  const std::uint32_t parts = read_journal(file).contents.parts;
  const auto to = dir / "last-run.ckj";
  // A crash after the last two parts were renamed: the old name reads as a beginning of the run.
  for (std::uint32_t n = parts; n-- > parts - 2;)
    std::filesystem::rename(journal_part(file, n), journal_part(to, n));
  JournalRead cut = read_journal(file);
  EXPECT_EQ(cut.contents.parts, parts - 2);
  EXPECT_EQ(cut.contents.damage, "");
  std::string error;
  ASSERT_TRUE(move_journal(file, to, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(file));
  JournalRead moved = read_journal(to);
  EXPECT_EQ(moved.contents.parts, parts);
  EXPECT_EQ(numbers(moved.contents), upto(200));
  // Set aside, a journal takes its parts with it.
  const auto aside = set_journal_aside(to, error);
  ASSERT_FALSE(aside.empty()) << error;
  EXPECT_EQ(numbers(read_journal(aside).contents), upto(200));
  EXPECT_EQ(dir.names_with("last-run.ckj.part").size(), 0u);
}

}  // namespace
}  // namespace ck::engine
