/*
 * Checks how a run is recorded, compared with the best one and shown on the closing pages. The
 * table test covers the comparison and the time text alone. The other tests play in the full
 * default scene: they start a run by its button, kill monsters, end the run by the crystal's or
 * the boss's fall, and read the columns of the page that appears. The best run goes through a
 * store on disk, so it outlasts both a reload and the store object that wrote it.
 */
#include "defence/run_record.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "defence/crystal.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/preferences.hpp"
#include "engine/scratch_dir.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"

namespace ck {
namespace {

using engine::Scene;

TEST(RunRecordTable, MoreWavesThenMoreKillsThenLessTimeIsBetter) {
  const RunStats base{.waves = 10, .kills = 100, .seconds = 600};
  struct Case {
    RunStats other;
    bool better;
  };
  // Each row lets an earlier criterion outweigh the later ones: wave 11 wins despite no kills and
  // 9000 s. The last row is an equal run, which does not count as better.
  const Case cases[] = {
      {{.waves = 11, .kills = 0, .seconds = 9000}, true},
      {{.waves = 9, .kills = 999, .seconds = 1}, false},
      {{.waves = 10, .kills = 101, .seconds = 9000}, true},
      {{.waves = 10, .kills = 100, .seconds = 599}, true},
      {base, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(better_run(c.other, base), c.better) << c.other.waves << " " << c.other.kills;
    if (c.better) {
      // The order must not hold both ways, or two runs could each replace the other as the best.
      EXPECT_FALSE(better_run(base, c.other));
    }
  }
  EXPECT_EQ(run_time_text(0), "0分00秒");
  // 725 = 12 x 60 + 5, with the seconds padded to two digits.
  EXPECT_EQ(run_time_text(725), "12分05秒");
}

// The town with its store in a directory, so that a second store can read what was written.
class RunRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store goes in before the scene is built, so that everything the scene creates works with
    // the one on disk.
    scene.set_preferences(
        std::make_unique<engine::Preferences>(engine::Preferences::open(dir.path())));
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    // A fatal failure here makes the test framework skip the test body, so no test plays a run
    // that was never started.
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  }
  // Kills `n` first-wave monsters, as the hero's arrows would.
  void kill(int n) {
    for (int i = 0; i < n; ++i) {
      engine::ObjectRef m = scene.instantiate(default_templates().wave_monsters[0], {0, -20, 0});
      // No hit is needed: with health 0 the monsters die, and are counted, in the one frame after
      // the loop.
      m->get_component<怪物属性>()->mon_hp = 0;
    }
    scene.frame(1.0 / 60);
  }
  std::string text(const char* page, const char* name) {
    engine::GameObject* o = scene.find(page)->find_child("战绩")->find_child(name);
    return o->get_component<engine::Text>()->plain_text();
  }
  bool shown(const char* name) { return scene.find(name)->active_in_hierarchy(); }
  // Ends the run at wave `wave` with the hero at `level` after `seconds` of play.
  void lose_at(int wave, float level, double seconds) {
    while (scene.time() < seconds) scene.frame(0.5);
    // Wave and level are set only after the waiting, so that play in between cannot move them away
    // from the values the page is checked for.
    MonsterMangaer::instance->batchs = wave;
    人物属性::instance->p_lv = level;
    scene.find(scene_names::kCrystal)->get_component<Crystal>()->current_crystal_hp = 0;
    scene.frame(1.0 / 60);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(shown(scene_names::kGameOverPanel));
  }

  test::ScratchDir dir;
  Scene scene;
};

TEST_F(RunRecordTest, TheGameOverPageShowsTheRunBesideTheBestAndTheStoreKeepsTheBest) {
  kill(3);
  EXPECT_EQ(RunRecord::instance->kills, 3);
  lose_at(7, 12, 65);
  const RunStats first = RunRecord::instance->stats();
  EXPECT_EQ(first.waves, 7);
  EXPECT_GE(first.kills, 3) << "and what the towers killed in the minute";
  EXPECT_EQ(first.hero_level, 12);
  EXPECT_EQ(first.fragments_earned, memory_for_wave(7));
  EXPECT_EQ(first.fragments_held, memory_for_wave(7)) << "nothing was stored before";
  EXPECT_EQ(first.seconds, 65);
  // The lines under the heading are the wave, the kills, the time (65 s is 1分05秒), the hero's
  // level, and the fragments earned and held. The last two agree because the store began empty.
  const std::string column = "\n7\n" + std::to_string(first.kills) + "\n1分05秒\n12\n" +
                             std::to_string(memory_for_wave(7)) + "\n" +
                             std::to_string(memory_for_wave(7));
  EXPECT_EQ(text(scene_names::kGameOverPanel, "本局战绩"), "本局" + column);
  // The first run is its own best, so both columns hold the same numbers and only the heading
  // differs.
  EXPECT_EQ(text(scene_names::kGameOverPanel, "最佳战绩"), "最佳（新纪录！）" + column);
  {
    // Written to disk with the fragments: a store opened afresh reads the best run.
    engine::Preferences reopened = engine::Preferences::open(dir.path());
    // The default of -1 cannot be mistaken for a stored value, so a key that was not written fails
    // the check.
    EXPECT_EQ(reopened.get_int("BestRun.Waves", -1), 7);
    EXPECT_EQ(reopened.get_int("BestRun.Kills", -1), first.kills);
    EXPECT_EQ(reopened.get_int("BestRun.HeroLevel", -1), 12);
  }

  // A worse run: the best stays, shown beside it without the sign.
  ASSERT_TRUE(click_button(scene, scene_names::kContinueButton));
  scene.frame(1.0 / 60);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  EXPECT_EQ(RunRecord::instance->kills, 0) << "a fresh run counts from nothing";
  kill(9);
  // Wave 4 loses to wave 7 before kills are even compared, so nine kills and level 30 do not help.
  lose_at(4, 30, 10);
  EXPECT_EQ(text(scene_names::kGameOverPanel, "最佳战绩"), "最佳" + column);
  EXPECT_EQ(RunRecord::instance->best(), first);
}

TEST_F(RunRecordTest, TheVictoryPageShowsTheRunsStats) {
  kill(2);
  MonsterMangaer::instance->batchs = 31;
  scene.destroy(scene.find(kBossNames[5])->ref());  // the Marshal falls
  scene.frame(1.0 / 60);
  scene.frame(1.0 / 60);
  ASSERT_TRUE(shown(scene_names::kVictoryPanel));
  const std::string run = text(scene_names::kVictoryPanel, "本局战绩");
  // The three nested searches find the third line break; cutting there keeps the heading, the wave
  // and the kills and leaves out the rest.
  EXPECT_EQ(run.substr(0, run.find('\n', run.find('\n', run.find('\n') + 1) + 1)), "本局\n31\n2");
  EXPECT_EQ(RunRecord::instance->best()->waves, 31);
  // rfind with position 0 matches only at the start, so this asks whether the column begins with
  // the new-record heading.
  EXPECT_EQ(text(scene_names::kVictoryPanel, "最佳战绩").rfind("最佳（新纪录！）", 0), 0u);
}

}  // namespace
}  // namespace ck
