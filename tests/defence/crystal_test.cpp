#include "defence/crystal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messages.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/ui.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;

// A crystal with its panel, a wallet and a toast manager whose two kinds of toast can be told
// apart: each toast is named "box" (ordinary) or "skill" (announcement).
class CrystalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = scene.create("toasts");
    auto& mes = scene.create("MesManager")->add_component<MesManager>();
    mes.mes_parent = area;
    mes.mes_prefab = &box_tpl;
    mes.mes_skill_prefab = &skill_tpl;
    wallet = &scene.create("ThingsManager")->add_component<ThingsManager>();

    panel = scene.create("魔法师协会面板");
    ObjectRef crystal_obj = scene.create("主水晶");
    crystal_obj->tag = "Tower";
    crystal = &crystal_obj->add_component<Crystal>();
    crystal->max_crystal_hp = 1000;
    crystal->current_crystal_hp = 1000;
    crystal->need_coin = 50;
    crystal->魔法师协会面板 = panel;
    crystal->hp_text = engine::ref_of(panel->add_component<engine::Text>());
    crystal->cost_text =
        engine::ref_of(scene.create("cost", {}, panel)->add_component<engine::Text>());
    crystal->slider = engine::ref_of(scene.create("bar")->add_component<engine::Slider>());
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  // The toasts shown so far, as "box: text" or "skill: text"; reading them clears them.
  std::vector<std::string> take_toasts() {
    std::vector<std::string> out;
    for (const ObjectRef& c : area->children()) {
      if (!c.alive()) continue;
      out.push_back(c->name + ": " + c->get_component<Text_Prefab>()->text->text());
      scene.destroy(c);
    }
    return out;
  }
  MonsterMangaer& director() {
    // Only its numbers are used: its clock never runs here.
    auto& d = scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
    d.set_enabled(false);
    d.interval_time = 135;
    return d;
  }

  static engine::Template toast_template(const char* kind) {
    return {kind,
            [](engine::GameObject& root) {
              auto& label = root.add_component<engine::Text>();
              root.add_component<Text_Prefab>().text = engine::ref_of(label);
            },
            {},
            true};
  }

  Scene scene{3};
  engine::Template box_tpl = toast_template("box");
  engine::Template skill_tpl = toast_template("skill");
  ObjectRef area;
  ObjectRef panel;
  ThingsManager* wallet = nullptr;
  Crystal* crystal = nullptr;
};

TEST_F(CrystalTest, ClimbFromLevelOneToTheTopPaysEachStoredPrice) {
  // Health after the upgrade from each level, 1 to 13, and the price of the next one.
  struct Row {
    float hp, next_cost;
  };
  const Row rows[] = {{2000, 100},   {3000, 100},   {4000, 100},   {5000, 100},   {10000, 1000},
                      {15000, 1000}, {20000, 1000}, {25000, 1000}, {30000, 1000}, {35000, 1000},
                      {40000, 1000}, {45000, 1000}, {50000, 1000}};
  // The first price is the scene's (50), then 4 x 100 and 8 x 1000.
  wallet->coin = 50 + 400 + 8000;
  for (int level = 1; level <= 13; ++level) {
    const float price = crystal->need_coin;
    const float coins = wallet->coin;
    crystal->current_crystal_hp = 1;  // an upgrade heals fully
    crystal->crytal_up();
    const Row& row = rows[level - 1];
    SCOPED_TRACE(level);
    EXPECT_EQ(wallet->coin, coins - price);
    EXPECT_EQ(crystal->crystal_lv, level + 1);
    EXPECT_EQ(crystal->current_crystal_hp, row.hp);
    EXPECT_EQ(crystal->max_crystal_hp, row.hp);
    EXPECT_EQ(crystal->need_coin, row.next_cost);
  }
  EXPECT_EQ(wallet->coin, 0);
  EXPECT_TRUE(take_toasts().empty());

  wallet->coin = 5000;
  crystal->crytal_up();
  EXPECT_EQ(take_toasts(), (std::vector<std::string>{"box: 已经提升到最大等级"}));
  EXPECT_EQ(crystal->crystal_lv, 14);
  EXPECT_EQ(wallet->coin, 5000);
  EXPECT_EQ(crystal->max_crystal_hp, 50000);
}

TEST_F(CrystalTest, LevelFourWithExactlyTheCoinsUpgrades) {
  crystal->crystal_lv = 4;
  crystal->need_coin = 100;
  wallet->coin = 100;
  crystal->crytal_up();
  EXPECT_EQ(wallet->coin, 0);
  EXPECT_EQ(crystal->crystal_lv, 5);
  EXPECT_EQ(crystal->current_crystal_hp, 5000);
  EXPECT_EQ(crystal->max_crystal_hp, 5000);
  EXPECT_EQ(crystal->need_coin, 100);
}

TEST_F(CrystalTest, RefusedOrUnknownUpgradesChangeNothing) {
  struct Case {
    float level, coins;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {5, 99, {"box: 金币不足哦！"}},
      {14, 1e6f, {"box: 已经提升到最大等级"}},
      {0, 1e6f, {}},
      {15, 1e6f, {}},
      {2.5f, 1e6f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    crystal->crystal_lv = c.level;
    crystal->need_coin = 100;
    crystal->current_crystal_hp = 700;
    wallet->coin = c.coins;
    crystal->crytal_up();
    EXPECT_EQ(take_toasts(), c.toasts);
    EXPECT_EQ(crystal->crystal_lv, c.level);
    EXPECT_EQ(wallet->coin, c.coins);
    EXPECT_EQ(crystal->current_crystal_hp, 700);
    EXPECT_EQ(crystal->max_crystal_hp, 1000);
    EXPECT_EQ(crystal->need_coin, 100);
  }
}

TEST_F(CrystalTest, WithoutAWalletOnlyAFreeUpgradeGoesThrough) {
  scene.destroy(wallet->object_ref());
  step();
  ASSERT_EQ(ThingsManager::instance, nullptr);
  crystal->crytal_up();
  EXPECT_EQ(take_toasts(), (std::vector<std::string>{"box: 金币不足哦！"}));
  EXPECT_EQ(crystal->crystal_lv, 1);
  crystal->need_coin = 0;
  crystal->crytal_up();
  EXPECT_EQ(crystal->crystal_lv, 2);
}

TEST_F(CrystalTest, RegenerationTicksOncePerSecondRoundedAndCapped) {
  struct Case {
    float max, current, after_tick;
  };
  const Case cases[] = {
      {1000, 0, 0},          // a destroyed crystal does not heal back
      {1000, -1, -1},        // (the self-destruct button sets -1)
      {10000, 9950, 10000},  // 100 added, then lowered to the maximum
      {250, 100, 102},       // round(2.5) = 2, ties to even
      {350, 100, 104},       // round(3.5) = 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    crystal->max_crystal_hp = c.max;
    crystal->current_crystal_hp = c.max;
    step(60);  // full health: the accumulator keeps growing past the second
    crystal->current_crystal_hp = c.current;
    step();  // so the first tick after the damage comes at once
    EXPECT_EQ(crystal->current_crystal_hp, c.after_tick);
  }
  // After a tick the next one waits a whole second.
  crystal->max_crystal_hp = 1000;
  crystal->current_crystal_hp = 500;
  step(45);
  EXPECT_EQ(crystal->current_crystal_hp, 500);
  step(10);
  EXPECT_EQ(crystal->current_crystal_hp, 510);
}

TEST_F(CrystalTest, WarningsFollowTheBandsAndTheirFlags) {
  // Each case: health shares (in % of the maximum) held for one step, and the announcements.
  struct Case {
    const char* name;
    std::vector<float> shares;
    std::vector<std::string> toasts;
  };
  const std::string w50 = "skill: 注意！！！魔法水晶损毁50%";
  const std::string w70 = "skill: 注意！！！魔法水晶损毁70%";
  const std::string w80 = "skill: 注意！！！魔法水晶损毁80%";
  const Case cases[] = {
      {"all three in turn", {45, 25, 15}, {w50, w70, w80}},
      {"skipping the 50 % band skips the 70 % warning", {60, 25, 15}, {w80}},
      {"each warning once while its flag is set", {45, 45, 52, 45, 25, 25}, {w50, w70}},
      {"above 55 % the warnings are given again", {45, 56, 45, 60, 45}, {w50, w50, w50}},
      {"54.9 % does not clear the flags", {45, 54.9f, 45}, {w50}},
      // The share is a single-precision number: 0.55f and 0.4f lie just above 0.55 and 0.4.
      {"55 % clears the flags", {45, 55, 45}, {w50, w50}},
      {"40 % is inside the 50 % band", {40}, {w50}},
      {"the 80 % warning sets the other flags", {15, 45, 25, 15}, {w80}},
      {"the outer edges and a fallen crystal give nothing", {50, 1, 0.5f, 0, -10}, {}},
      {"the 80 % flag clears above 55 % too", {15, 56, 15}, {w80, w80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crystal->current_crystal_hp = 1000;
    step();  // all flags clear
    take_toasts();
    std::vector<std::string> seen;
    for (float share : c.shares) {
      crystal->current_crystal_hp = share * 10;
      step();
      for (std::string& t : take_toasts()) seen.push_back(std::move(t));
    }
    EXPECT_EQ(seen, c.toasts);
  }
}

TEST_F(CrystalTest, PanelTextsOnlyWhileThePanelIsShownAndTheBarAlways) {
  crystal->max_crystal_hp = 35000;
  crystal->current_crystal_hp = 1234.5f;
  crystal->need_coin = 1000;
  step();
  EXPECT_EQ(crystal->hp_text->text(), "1234.5/35000");
  EXPECT_EQ(crystal->cost_text->text(), "需求金币：1000");
  EXPECT_FLOAT_EQ(crystal->slider->value(), 1234.5f / 35000);

  panel->set_active(false);
  crystal->current_crystal_hp = 17500;
  crystal->need_coin = 100;
  step();
  EXPECT_EQ(crystal->hp_text->text(), "1234.5/35000");
  EXPECT_EQ(crystal->cost_text->text(), "需求金币：1000");
  EXPECT_FLOAT_EQ(crystal->slider->value(), 0.5f);
}

TEST_F(CrystalTest, HurryBringsTheNextWaveFiveSecondsCloser) {
  MonsterMangaer& d = director();
  struct Case {
    std::int32_t batchs;
    float interval, time, time_after;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {1, 135, 10, 10, {"box: 第一波之后才能加速哦！"}},
      {0, 135, 10, 10, {}},
      {-3, 135, 10, 10, {}},
      {2, 135, 0, 130, {"box: 加速成功！"}},
      {7, 135, 129, 130, {"box: 加速成功！"}},
      {7, 135, 130, 130, {"box: 魔物马上来袭！"}},
      {7, 135, 134, 134, {"box: 魔物马上来袭！"}},
      // Endless acceleration: the wave is never more than 5 seconds away, and a clock moved past
      // the 5 s interval would never meet it again.
      {40, 5, 2, 2, {"box: 魔物马上来袭！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batchs);
    SCOPED_TRACE(c.time);
    d.batchs = c.batchs;
    d.interval_time = c.interval;
    d.time = c.time;
    crystal->加速进攻();
    EXPECT_EQ(d.time, c.time_after);
    EXPECT_EQ(d.interval_time, c.interval);
    EXPECT_EQ(d.batchs, c.batchs);
    EXPECT_EQ(take_toasts(), c.toasts);
  }
}

TEST_F(CrystalTest, HurryWithoutADirectorDoesNothing) {
  ASSERT_EQ(MonsterMangaer::instance, nullptr);
  crystal->加速进攻();
  EXPECT_TRUE(take_toasts().empty());
}

}  // namespace
}  // namespace ck
