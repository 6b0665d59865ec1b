/*
 * Checks the opening of a run: the start hook pauses time, shows the start panel and resets the
 * item counts and passive skills. After that come the paging through the four help pages, and the
 * grant that hands out currencies, materials and a later wave. SetUp fills the records with
 * leftovers before it creates the component, then runs one frame, so every test begins just after
 * the reset.
 */
#include "defence/start_game.hpp"

#include <gtest/gtest.h>

#include <array>

#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;

class StartGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = scene.create("start_panle");
    // Hidden at first, so that a test can tell the start hook has shown it.
    panel->set_active(false);
    for (int i = 0; i < 4; ++i) pages[i] = scene.create("panle_" + std::to_string(i), {}, panel);
    ore = &scene.records().get<Item_SO>("魔矿石");
    stone = &scene.records().get<Item_SO>("传说星石");
    ore->itemCount = 7;
    stone->itemCount = 3;
    blood = &scene.records().get<PassiveSkill_SO>("血气爆炸");
    mana = &scene.records().get<PassiveSkill_SO>("魔力爆发");
    arrow = &scene.records().get<PassiveSkill_SO>("水晶箭");
    // Values as an earlier run might leave them, each different from what the reset should give;
    // otherwise a missing reset would go unnoticed.
    for (PassiveSkill_SO* p : {blood, mana, arrow}) {
      p->Lv = 6;
      p->layers = 9;
      p->伤害百分比 = 55;
    }
    start = &scene.create("StartGame")->add_component<StartGame>();
    start->start_panle = panel;
    start->panle_0 = pages[0];
    start->panle_1 = pages[1];
    start->panle_2 = pages[2];
    start->panle_3 = pages[3];
    start->血气爆炸 = blood;
    start->魔力爆发 = mana;
    start->水晶箭 = arrow;
    start->item_list = {ore, stone};
    scene.frame(Scene::kFixedStep);
  }
  // Which of the four pages are shown, as "0101".
  std::string shown() const {
    std::string s;
    // Reads each page's own flag, which does not depend on whether the parent panel is shown.
    for (const ObjectRef& p : pages) s += p->active_self() ? '1' : '0';
    return s;
  }
  void set_shown(const std::string& pattern) {
    for (int i = 0; i < 4; ++i) pages[i]->set_active(pattern[i] == '1');
  }
  Scene scene;
  ObjectRef panel;
  std::array<ObjectRef, 4> pages;
  Item_SO* ore = nullptr;
  Item_SO* stone = nullptr;
  PassiveSkill_SO *blood = nullptr, *mana = nullptr, *arrow = nullptr;
  StartGame* start = nullptr;
};

TEST_F(StartGameTest, RunStartsPausedOnThePanelWithFreshCountsAndPassives) {
  EXPECT_EQ(scene.time_scale, 0);
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(ore->itemCount, 0);
  EXPECT_EQ(stone->itemCount, 0);
  // Level and layers reset alike for the three passives, but each has its own starting percentage.
  const std::array<std::pair<PassiveSkill_SO*, float>, 3> expected = {
      {{blood, 20}, {mana, 2}, {arrow, 100}}};
  for (auto [record, percent] : expected) {
    EXPECT_EQ(record->Lv, 1);
    EXPECT_EQ(record->layers, 0);
    EXPECT_EQ(record->伤害百分比, percent);
  }
  start->start_game();
  EXPECT_EQ(scene.time_scale, 1);
  EXPECT_FALSE(panel->active_self());
}

TEST_F(StartGameTest, NextPageFollowsTheFirstShownPage) {
  struct Case {
    const char* before;
    const char* after;
  };
  // The first shown page decides, and every other page ends up hidden: from 1011 that is page 0,
  // so page 1 alone is shown. With no page shown nothing changes.
  const Case cases[] = {
      {"1000", "0100"}, {"0100", "0010"}, {"0010", "0001"},
      {"0001", "0100"},  // after the last page the second comes again, never the first
      {"1001", "0100"}, {"0110", "0010"}, {"0000", "0000"},
      {"1011", "0100"},
  };
  for (const Case& c : cases) {
    set_shown(c.before);
    start->next_panle();
    EXPECT_EQ(shown(), c.after) << "from " << c.before;
  }
}

TEST_F(StartGameTest, GrantAddsCurrenciesMaterialsAndMovesTheWaves) {
  auto& things = scene.create("ThingsManager")->add_component<ThingsManager>();
  things.coin = 5;
  things.skill_point = 1;
  auto& hero = scene.create("玩家")->add_component<人物属性>();
  auto& waves = scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
  waves.set_enabled(false);
  // Lets the start hooks of the new components run before the remaining amounts are set and the
  // grant is made.
  scene.frame(Scene::kFixedStep);
  hero.p_exp = 0.5f;
  // Like the 5 coins and the 0.5 experience, a starting amount other than zero shows that the
  // grant adds and does not overwrite: 4 + 50 = 54.
  stone->itemCount = 4;
  start->获得物品();
  EXPECT_EQ(things.coin, 30005);
  EXPECT_EQ(things.觉醒点数, 2000);
  EXPECT_EQ(things.skill_point, 2001);
  EXPECT_EQ(hero.p_extra_hp, 2000000);
  // Read with no frame after the grant, so this is the grant's own doing and not a later update of
  // the hero.
  EXPECT_EQ(hero.p_current_hp, 2000000);
  EXPECT_EQ(hero.p_exp, 5000.5f);
  EXPECT_EQ(waves.batchs, 25);
  EXPECT_EQ(waves.interval_time, 175);
  EXPECT_EQ(ore->itemCount, 50);
  EXPECT_EQ(stone->itemCount, 54);
}

}  // namespace
}  // namespace ck
