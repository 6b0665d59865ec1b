/*
 * Checks the victory watch on the shared town: destroying the final boss wins the run, pays
 * fragments for the wave reached and stops time. Endless mode then lets the run go on until a game
 * over pays again. Each test adds the watch itself, with or without a boss, and runs frames for it
 * to react.
 */
#include "defence/game_victory.hpp"

#include <gtest/gtest.h>

#include "defence/run_scene.hpp"
#include "engine/diagnostics.hpp"

namespace ck {
namespace {

class GameVictoryTest : public test::RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    // The log is shared between tests, so it starts empty here and is switched off and emptied
    // again in TearDown.
    engine::diagnostic_log().clear();
    engine::diagnostic_log().enabled = true;
  }
  void TearDown() override {
    engine::diagnostic_log().enabled = false;
    engine::diagnostic_log().clear();
  }
  std::string victory_label(GameVictory& v) const { return v.胜利结算记忆碎片->text(); }
  std::string time_label(GameVictory& v) const { return v.总用时->text(); }
};

TEST_F(GameVictoryTest, DestroyingTheFinalBossWinsOnce) {
  scene.preferences().set_int("Memory", 9);
  GameVictory& v = add_victory(true);
  waves->batchs = 30;
  frame(0.25, 50);  // 12.5 s: rounds to 12, ties to even
  // The boss is inactive all this time, which does not count as fallen; only its destruction wins.
  EXPECT_FALSE(victory_panel->active_self());
  EXPECT_EQ(scene.time_scale, 1);
  scene.destroy(final_boss);
  frame();
  EXPECT_TRUE(victory_panel->active_self());
  EXPECT_EQ(scene.time_scale, 0);
  // Wave 30 earns 44, and 9 + 44 = 53.
  EXPECT_EQ(victory_label(v), "获得记忆碎片:44<color=red>(53) </color>");
  EXPECT_EQ(stored(), 53);
  // Victory sets this health outright, even above the 1000 that is the crystal's maximum here.
  EXPECT_EQ(crystal->current_crystal_hp, 50000);
  EXPECT_EQ(time_label(v), "通关用时12秒，赶快去论坛分享你的游戏攻略吧。");
  EXPECT_EQ(engine::diagnostic_log().lines().back(), "游戏胜利！");
  scene.time_scale = 1;
  frame(0.25, 10);
  EXPECT_EQ(stored(), 53);
}

TEST_F(GameVictoryTest, UnsetFinalBossWinsInTheFirstFrame) {
  // With no boss set, the empty reference counts as a fallen one.
  add_victory(false);
  frame();
  EXPECT_TRUE(victory_panel->active_self());
  EXPECT_EQ(stored(), 3);
}

TEST_F(GameVictoryTest, EndlessModeAfterVictoryPaysAgainAtGameOver) {
  scene.preferences().set_int("Memory", 100);
  GameVictory& v = add_victory(true);
  frame();
  waves->batchs = 31;
  scene.destroy(final_boss);
  frame();
  ASSERT_EQ(stored(), 151);
  v.开启无尽模式();
  EXPECT_TRUE(manager->无尽模式);
  EXPECT_FALSE(victory_panel->active_self());
  EXPECT_EQ(scene.time_scale, 1);

  // Wave 45 earns 74, paid on top of the 151 already stored.
  waves->batchs = 45;
  crystal->current_crystal_hp = 0;
  frame();
  EXPECT_EQ(stored(), 151 + 74);
  // The red total starts from the value read before the victory's payment.
  EXPECT_EQ(reward_label(), "获得记忆碎片:74<color=red>(174) </color>");
}

TEST_F(GameVictoryTest, NoVictoryOnceEndlessModeIsOpen) {
  add_victory(false);
  // The boss is unset, which would win at once; the flag alone holds the victory back.
  manager->无尽模式 = true;
  frame(0.25, 4);
  EXPECT_FALSE(victory_panel->active_self());
  EXPECT_EQ(stored(), 0);
}

}  // namespace
}  // namespace ck
