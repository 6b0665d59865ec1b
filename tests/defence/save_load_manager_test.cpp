/*
 * Checks how memory fragments are earned per wave, added to the stored total and kept in the
 * preferences across runs. The table tests call the pure functions directly; the others run a
 * manager in a small scene, where one frame triggers the load. Whatever should be in the store
 * must therefore be put there before the manager is made. The last tests use a real directory to
 * cover a negative stored total and a write that fails.
 */
#include "defence/save_load_manager.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "defence/wave_director.hpp"
#include "engine/diagnostics.hpp"
#include "engine/preferences.hpp"
#include "engine/scratch_dir.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;

TEST(SaveLoadManagerTable, FragmentsByWave) {
  struct Case {
    int b, fragments;
  };
  // Neighbouring waves show where the reward jumps: from 5 to 6 it rises by 3 and from 30 to 31 by
  // 7, while 31 to 32 adds just 1.
  const Case cases[] = {{0, 2},   {1, 3},   {5, 7},   {6, 10},  {10, 14},  {11, 18},
                        {15, 22}, {16, 25}, {20, 29}, {21, 32}, {25, 36},  {26, 40},
                        {30, 44}, {31, 51}, {32, 52}, {45, 74}, {100, 166}};
  for (const Case& c : cases) EXPECT_EQ(memory_for_wave(c.b), c.fragments) << "b = " << c.b;
}

TEST(SaveLoadManagerTable, TotalNeverFallsAndStopsAtTheLargestValue) {
  EXPECT_EQ(memory_total_after(10, 51), 61);
  EXPECT_EQ(memory_total_after(10, -3), 10);
  // The plain sum would be 2147483700, which is 53 more than a 32-bit signed integer holds, so the
  // total stops at the limit.
  EXPECT_EQ(memory_total_after(2147483600, 100), 2147483647);
}

// A manager over a disabled wave director that only holds the wave number.
class SaveLoadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& waves = scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
    waves.set_enabled(false);
    // Wave 31 pays 51 fragments, the amount behind the sums below: 40 + 51 = 91 and 5 + 51 = 56.
    waves.batchs = 31;
  }
  // Set the preferences before calling this, because the total is read during its frame.
  SaveLoadManager& make_manager() {
    SaveLoadManager& m = scene.create("SaveLoadManager")->add_component<SaveLoadManager>();
    scene.frame(Scene::kFixedStep);  // the start hook loads the total
    return m;
  }
  Scene scene;
};

TEST_F(SaveLoadManagerTest, MissingKeyReadsAsZero) {
  SaveLoadManager& m = make_manager();
  EXPECT_EQ(m.total_memory, 0);
  EXPECT_EQ(m.current_memory, 0);
  EXPECT_EQ(m.get_memory_count(), 51);
}

TEST_F(SaveLoadManagerTest, SaveAddsTheRunsFragmentsToTheStoredTotal) {
  scene.preferences().set_int("Memory", 40);
  SaveLoadManager& m = make_manager();
  EXPECT_EQ(m.total_memory, 40);
  m.current_memory -= 30;  // spent in the item exchange: the store is not touched
  m.save_memory();
  EXPECT_EQ(scene.preferences().get_int("Memory", 0), 91);
  // A save leaves total_memory one step behind the store: 40 after the first save, 91 after the
  // second.
  EXPECT_EQ(m.total_memory, 40);  // the value read before the save
  EXPECT_EQ(m.current_memory, 10);
  // A second save in the run (victory, then game over) pays again on top.
  MonsterMangaer::instance->batchs = 40;
  m.save_memory();
  EXPECT_EQ(m.total_memory, 91);
  EXPECT_EQ(scene.preferences().get_int("Memory", 0), 91 + memory_for_wave(40));
}

TEST(SaveLoadManagerReload, NextRunStartsWithTheFullStoredTotal) {
  Scene scene;
  scene.preferences().set_int("Memory", 70);
  // Building through a function lets the reload create a fresh manager. The 60 fragments spent
  // below were never stored, so the next run reads 70 again and not 10.
  scene.load([](Scene& s) { s.create("SaveLoadManager")->add_component<SaveLoadManager>(); });
  scene.frame(Scene::kFixedStep);
  SaveLoadManager::instance->current_memory -= 60;
  scene.request_reload();
  scene.frame(Scene::kFixedStep);
  scene.frame(Scene::kFixedStep);
  ASSERT_NE(SaveLoadManager::instance, nullptr);
  EXPECT_EQ(SaveLoadManager::instance->current_memory, 70);
}

TEST_F(SaveLoadManagerTest, SecondManagerDestroysItself) {
  SaveLoadManager& first = make_manager();
  SaveLoadManager& second = scene.create("copy")->add_component<SaveLoadManager>();
  // No frame runs in between: the duplicate is already dead when add_component returns, and the
  // instance still points to the first manager.
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(SaveLoadManager::instance, &first);
}

TEST_F(SaveLoadManagerTest, AStoredTotalBelowZeroIsReportedAndReadAsZeroUntilTheNextSave) {
  test::ScratchDir dir;
  {
    // The inner block ends this writer before the scene opens its own store on the same directory.
    engine::Preferences writer = engine::Preferences::open(dir.path());
    writer.set_int("Memory", -5);
    ASSERT_TRUE(writer.flush());
  }
  const std::filesystem::path file = dir / "preferences.txt";
  // Kept to prove later that loading a bad value leaves the file's text as it was.
  const std::string written = test::read_file(file);
  std::vector<std::string> reports;
  scene.set_preferences(std::make_unique<engine::Preferences>(engine::Preferences::open(
      dir.path(), {nullptr, [&](const std::string& m) { reports.push_back(m); }})));
  ASSERT_TRUE(reports.empty()) << reports[0];  // the file itself is sound

  SaveLoadManager& m = make_manager();
  EXPECT_EQ(m.total_memory, 0);
  EXPECT_EQ(m.current_memory, 0);
  ASSERT_EQ(reports.size(), 1u);
  for (const std::string& part :
       {std::string("Memory = -5"), file.string(), std::string("using 0")})
    EXPECT_NE(reports[0].find(part), std::string::npos) << reports[0];
  EXPECT_EQ(stored_memory(scene.preferences()), 0);
  // Reading it changes nothing on disk ...
  scene.frame(Scene::kFixedStep);
  EXPECT_EQ(test::read_file(file), written);
  // ... the next save writes the run's fragments over it, counting it as 0.
  m.save_memory();
  // Still the one report from loading: neither the extra read through stored_memory nor the save
  // adds another.
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(scene.preferences().get_int("Memory", 0), 51);
  EXPECT_NE(test::read_file(file).find("Memory=51\n"), std::string::npos);
}

// Renames fail while `broken`: every flush of the store fails.
class BrokenRename : public engine::FileOps {
 public:
  // Starts false so that the test can first write a good file.
  bool broken = false;
  int rename(const char* from, const char* to) override {
    if (broken) {
      // Fails the way the C function does, with -1 and a cause in errno.
      errno = EIO;
      return -1;
    }
    return FileOps::rename(from, to);
  }
};

TEST_F(SaveLoadManagerTest, FailedWriteIsLoggedKeptAndWrittenWhenTheManagerGoes) {
  test::ScratchDir dir;
  BrokenRename ops;
  auto store = std::make_unique<engine::Preferences>(
      engine::Preferences::open(dir.path(), {&ops, [](const std::string&) {}}));
  store->set_int("Memory", 5);
  ASSERT_TRUE(store->flush());
  scene.set_preferences(std::move(store));
  engine::DiagnosticLog& log = engine::diagnostic_log();
  log.clear();
  log.enabled = true;

  SaveLoadManager& m = make_manager();
  // Broken after the manager has loaded 5, so the save is the first write to fail.
  ops.broken = true;
  m.save_memory();
  log.enabled = false;
  ASSERT_EQ(log.lines().size(), 1u);
  // rfind with position 0 matches at the very start, so this tests the line's prefix and leaves
  // the rest open.
  EXPECT_EQ(log.lines()[0].rfind("记忆碎片保存失败：", 0), 0u) << log.lines()[0];
  log.clear();
  // The new total survives in memory while the file keeps the old 5, since the rename that would
  // replace it failed.
  EXPECT_EQ(scene.preferences().get_int("Memory", 0), 56);
  EXPECT_NE(test::read_file(dir / "preferences.txt").find("Memory=5\n"), std::string::npos);

  // The write is tried again when the manager goes (a new run or quitting).
  ops.broken = false;
  // No further save is called: the manager's going alone has to bring the pending 56 to disk, and
  // the frame after it gives the destruction time to run.
  scene.destroy(m.object_ref());
  scene.frame(Scene::kFixedStep);
  EXPECT_NE(test::read_file(dir / "preferences.txt").find("Memory=56\n"), std::string::npos);
}

}  // namespace
}  // namespace ck
