#include "headless/run_keeper.hpp"

#include <gtest/gtest.h>

#include "engine/journal.hpp"
#include "engine/preferences.hpp"
#include "engine/scratch_dir.hpp"
#include "headless/scripted_play.hpp"
#include "scene/default_scene.hpp"
#include "scene/simulation_hash.hpp"

namespace ck {
namespace {

using test::ScratchDir;

std::unique_ptr<engine::Scene> player_scene(const ScratchDir& dir, std::uint64_t seed) {
  auto scene = std::make_unique<engine::Scene>(seed);
  scene->set_preferences(
      std::make_unique<engine::Preferences>(engine::Preferences::open(dir.path())));
  scene->load(build_default_scene);
  return scene;
}

bool shown(engine::Scene& scene, const char* name) {
  engine::GameObject* o = scene.find(name);
  return o && o->active_in_hierarchy();
}

// A session that plays `frames` of the square script and ends without closing (a kill: the
// journal holds what its last flush wrote). The hash at its last journaled frame.
std::uint64_t session_cut_off(const ScratchDir& dir, int frames) {
  const test::Script& script = test::scripts()[1];
  RunKeeper keeper(dir.path(), "test", script.seed);
  auto scene = player_scene(dir, script.seed);
  keeper.attach(*scene);
  for (int f = 0; f < frames; ++f) {
    script.inputs(*scene, f);
    scene->frame(script.frame_time(f));
    follow_with_camera(*scene);  // as the window's drawing does
  }
  const std::uint64_t hash = simulation_hash(*scene);
  keeper.closing(*scene);  // the window closes: the run stays unfinished
  return hash;
}

TEST(RunKeeper, ARunCutOffIsOfferedAtTheNextStartAndComesBackWhereItWas) {
  ScratchDir dir;
  const std::uint64_t hash = session_cut_off(dir, 900);
  RunKeeper keeper(dir.path(), "test", 99);
  auto scene = player_scene(dir, 99);
  keeper.attach(*scene);
  EXPECT_TRUE(keeper.offering());
  ASSERT_TRUE(shown(*scene, scene_names::kContinueLastRunButton));
  EXPECT_TRUE(std::filesystem::exists(dir / RunKeeper::kLastRunFile));
  // A while on the start page first: still offered.
  for (int f = 0; f < 120; ++f) {
    scene->frame(1.0 / 60);
    ASSERT_FALSE(keeper.rebuild_wanted(*scene));
  }
  ASSERT_TRUE(keeper.offering());
  test::press(*scene, scene_names::kContinueLastRunButton);
  ASSERT_TRUE(keeper.rebuild_wanted(*scene));
  scene.reset();
  std::string notice;
  double last_share = 0;
  scene = keeper.rebuild([&](double share) { last_share = share; }, notice);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(last_share, 1.0);
  EXPECT_EQ(simulation_hash(*scene), hash);
  EXPECT_FALSE(shown(*scene, scene_names::kStartPanel));
  EXPECT_FALSE(std::filesystem::exists(dir / RunKeeper::kLastRunFile));
  // It goes on in the run's journal: killed again later, it comes back again.
  for (int f = 900; f < 1200; ++f) {
    test::scripts()[1].inputs(*scene, f);
    scene->frame(1.0 / 60);
    follow_with_camera(*scene);
  }
  const std::uint64_t later = simulation_hash(*scene);
  keeper.closing(*scene);
  scene.reset();
  RunKeeper next(dir.path(), "test", 1);
  auto again = player_scene(dir, 1);
  next.attach(*again);
  ASSERT_TRUE(next.offering());
  again.reset();
  scene = next.rebuild({}, notice);
  EXPECT_EQ(simulation_hash(*scene), later);
}

TEST(RunKeeper, ANewRunDeclinesTheLastOneAndAnEndedRunIsNotOffered) {
  ScratchDir dir;
  session_cut_off(dir, 600);
  {
    RunKeeper keeper(dir.path(), "test", 3);
    auto scene = player_scene(dir, 3);
    keeper.attach(*scene);
    ASSERT_TRUE(keeper.offering());
    scene->frame(1.0 / 60);
    test::press(*scene, scene_names::kStartButton);
    for (int f = 0; f < 60; ++f) {
      scene->frame(1.0 / 60);
      EXPECT_FALSE(keeper.rebuild_wanted(*scene));
    }
    EXPECT_FALSE(keeper.offering());
    EXPECT_FALSE(shown(*scene, scene_names::kContinueLastRunButton));
    EXPECT_TRUE(std::filesystem::exists(dir / RunKeeper::kDeclinedFile));
    // Quit through the menu: the run ended.
    scene->request_quit();
    scene->frame(1.0 / 60);
    keeper.closing(*scene);
  }
  RunKeeper keeper(dir.path(), "test", 3);
  auto scene = player_scene(dir, 3);
  keeper.attach(*scene);
  EXPECT_FALSE(keeper.offering());
  EXPECT_FALSE(shown(*scene, scene_names::kContinueLastRunButton));
}

TEST(RunKeeper, AJournalOfAnotherVersionIsNotOfferedAndNothingIsLost) {
  ScratchDir dir;
  session_cut_off(dir, 600);
  RunKeeper keeper(dir.path(), "newer", 3);
  auto scene = player_scene(dir, 3);
  keeper.attach(*scene);
  EXPECT_FALSE(keeper.offering());
  EXPECT_NE(keeper.take_notice().find("version test"), std::string::npos);
  // The old journal is kept aside, not overwritten by the new session's.
  int aside = 0;
  for (const std::string& name : dir.names())
    if (name.rfind("run.ckj.damaged-", 0) == 0) {
      ++aside;
      EXPECT_TRUE(engine::read_journal(dir / name).contents.unfinished());
    }
  EXPECT_EQ(aside, 1);
}

// Names the renames it is asked for, by file name, in order.
class RenameLog : public engine::FileOps {
 public:
  std::vector<std::string> renames;
  int syncs = 0;
  int rename(const char* from, const char* to) override {
    renames.push_back(std::filesystem::path(from).filename().string() + " > " +
                      std::filesystem::path(to).filename().string());
    return engine::FileOps::rename(from, to);
  }
  int fsync(int fd) override {
    ++syncs;
    return engine::FileOps::fsync(fd);
  }
};

// A page keeps only what passes through the file calls it hands over: the keeper's moves between
// the journal's names, its journal's writes and its scenes' store all go through them.
TEST(RunKeeper, EveryChangeToTheFolderGoesThroughTheFileCallsItIsGiven) {
  ScratchDir dir;
  session_cut_off(dir, 300);
  RenameLog ops;
  RunKeeper keeper(dir.path(), "test", 99, &ops);
  auto scene = player_scene(dir, 99);
  keeper.attach(*scene);
  ASSERT_TRUE(keeper.offering());
  EXPECT_EQ(ops.renames.front(), "run.ckj > last-run.ckj");
  EXPECT_TRUE(ops.renames.back().ends_with(" > run.ckj")) << ops.renames.back();  // the new journal
  test::press(*scene, scene_names::kContinueLastRunButton);
  ASSERT_TRUE(keeper.rebuild_wanted(*scene));
  scene.reset();
  ops.renames.clear();
  std::string notice;
  scene = keeper.rebuild({}, notice);
  EXPECT_EQ(ops.renames, std::vector<std::string>{"last-run.ckj > run.ckj"});
  const int syncs = ops.syncs;
  scene->frame(1.0 / 60);
  keeper.closing(*scene);
  EXPECT_GT(ops.syncs, syncs);  // the journal's appends
  ops.renames.clear();
  scene->preferences().set_int("Memory", 3);
  ASSERT_TRUE(scene->preferences().flush());
  EXPECT_FALSE(ops.renames.empty());  // the rebuilt run's store
}

}  // namespace
}  // namespace ck
