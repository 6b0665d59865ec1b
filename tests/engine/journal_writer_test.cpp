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
