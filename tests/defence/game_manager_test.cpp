/*
 * Checks the hero's fall, hidden wait and revival, the game over with its single payment, and the
 * continue and exit buttons. The fixture tests lower the health of the hero or the crystal and
 * then run frames, in which the manager reacts; the outcome is read from panels, labels and the
 * stored total. The other tests build a bare scene of their own, because they need only a manager
 * and at most a hero.
 */
#include "defence/game_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defence/run_scene.hpp"
#include "engine/diagnostics.hpp"

namespace ck {
namespace {

using engine::Scene;

// Frames of a quarter second: four make exactly one second of the countdown.
constexpr double kQuarter = 0.25;

class GameManagerTest : public test::RunScene {
 protected:
  // Far below zero, so a test can also see that the fall raises the health to 0 instead of leaving
  // it at -500.
  void fall() { hero->p_current_hp = -500; }
};

TEST_F(GameManagerTest, FallenHeroWaitsHiddenAtTheCrystalThenRevivesFull) {
  frame();
  hero->p_extra_hp = 40;
  hero->p_extra_mp = 9;
  frame();
  fall();
  frame(kQuarter);
  EXPECT_FALSE(hero_obj->active_self());
  EXPECT_EQ(hero->p_current_hp, 0);
  EXPECT_EQ(hero_obj->world_position(), (engine::Vec3{5, -2, 0}));
  // Together with the frame of the fall this makes 39 quarters, 9.75 s, so the hero must still be
  // hidden.
  frame(kQuarter, 38);
  EXPECT_FALSE(hero_obj->active_self());
  frame(kQuarter);  // the fortieth quarter: ten seconds
  EXPECT_TRUE(hero_obj->active_self());
  // Revival fills up to the maximum with the extra points included: 142 health and 20 mp.
  EXPECT_EQ(hero->p_current_hp, 102 + 40);
  EXPECT_EQ(hero->p_current_mp, 11 + 9);
}

TEST_F(GameManagerTest, CountdownLabelLagsTheValueByOneFrame) {
  frame();
  fall();
  std::vector<std::string> shown;
  // The revival comes in the fortieth frame; five more catch the label's return to the empty text.
  // Repeats are dropped, so each text is listed once per appearance.
  for (int i = 0; i < 45; ++i) {
    frame(kQuarter);
    if (shown.empty() || shown.back() != rebirth_label()) shown.push_back(rebirth_label());
  }
  const std::vector<std::string> expected = {"",   "10s", "9s", "8s", "7s", "6s",
                                             "5s", "4s",  "3s", "2s", "1s", ""};
  // The frame of the fall still shows the empty text, and the revival frame still shows "1s".
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(hero_obj->active_self());
}

TEST(GameManagerRebirth, TakesLongerWithLevel) {
  struct Case {
    float level;
    int quarters;  // frames of 0.25 s from the fall to the revival
  };
  // The wait is 10 s up to level 50, 15 s above that up to 100, and 20 s beyond. 50 and 100
  // themselves still get the shorter wait.
  const Case cases[] = {{1, 40}, {50, 40}, {50.5f, 60}, {100, 60}, {100.5f, 80}, {250, 80}};
  for (const Case& c : cases) {
    Scene s;
    engine::ObjectRef hero_obj = s.create("玩家");
    auto& h = hero_obj->add_component<人物属性>();
    s.create("游戏管理器")->add_component<游戏管理器>().player = hero_obj;
    s.frame(Scene::kFixedStep);
    h.p_lv = c.level;
    h.p_exp = -1e9f;  // no level-up meanwhile
    h.p_current_hp = -1;
    // Starting at 1 stops one frame short: at level 1, 39 frames leave the hero hidden and the
    // fortieth brings him back.
    for (int i = 1; i < c.quarters; ++i) s.frame(kQuarter);
    EXPECT_FALSE(hero_obj->active_self()) << "level " << c.level;
    s.frame(kQuarter);
    EXPECT_TRUE(hero_obj->active_self()) << "level " << c.level;
  }
}

TEST_F(GameManagerTest, GameOverHappensOncePaysAndPauses) {
  scene.preferences().set_int("Memory", 20);
  frame();
  waves->batchs = 31;
  crystal->current_crystal_hp = 0;
  frame();
  EXPECT_TRUE(over_panel->active_self());
  EXPECT_EQ(reward_label(), "获得记忆碎片:51<color=red>(71) </color>");
  EXPECT_EQ(stored(), 71);
  EXPECT_FALSE(hero_obj->active_self());
  EXPECT_EQ(scene.time_scale, 0);

  // Even if time ran again, the run ends once: no second payment, and the hero stays hidden.
  scene.time_scale = 1;
  crystal->current_crystal_hp = -10;
  // 25 s, well past the 10 s after which this hero would otherwise revive.
  frame(kQuarter, 100);
  EXPECT_EQ(stored(), 71);
  EXPECT_FALSE(hero_obj->active_self());
}

TEST_F(GameManagerTest, GameOverWhileTheHeroWaitsStopsTheCountdown) {
  frame();
  fall();
  frame(kQuarter, 13);  // three seconds and a quarter
  // The label lags one frame, so after thirteen quarters it shows the value after twelve: 10 - 3 =
  // 7.
  EXPECT_EQ(rebirth_label(), "7s");
  crystal->current_crystal_hp = 0;
  frame(kQuarter);
  EXPECT_TRUE(over_panel->active_self());
  EXPECT_EQ(stored(), 3);
  frame(kQuarter, 80);
  EXPECT_EQ(rebirth_label(), "7s");
  EXPECT_FALSE(hero_obj->active_self());
}

TEST(GameManagerCreation, TurnsAnalyticsOffAndASecondManagerGoes) {
  // The switches are shared by the whole test program, so an earlier manager may have turned them
  // off; the defaults are restored first.
  engine::analytics_switches() = engine::AnalyticsSwitches{};
  ASSERT_TRUE(engine::analytics_switches().any_on());
  Scene s;
  auto& first = s.create("a")->add_component<游戏管理器>();
  EXPECT_FALSE(engine::analytics_switches().any_on());
  auto& second = s.create("b")->add_component<游戏管理器>();
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(游戏管理器::instance, &first);
  EXPECT_FALSE(first.无尽模式);
}

TEST(GameManagerButtons, ContinueReloadsAtFullSpeedAndExitQuits) {
  Scene s;
  s.load([](Scene& sc) { sc.create("游戏管理器")->add_component<游戏管理器>(); });
  s.frame(Scene::kFixedStep);
  s.time_scale = 0;
  // The reload is carried out in the next frame and runs the loader a second time. The manager is
  // looked up again through instance afterwards, since the reload builds a new one.
  游戏管理器::instance->contiune_game();
  s.frame(Scene::kFixedStep);
  EXPECT_EQ(s.load_count(), 2u);
  EXPECT_EQ(s.time_scale, 1);
  EXPECT_FALSE(s.quit_requested());
  游戏管理器::instance->exit_game();
  EXPECT_TRUE(s.quit_requested());
}

}  // namespace
}  // namespace ck
