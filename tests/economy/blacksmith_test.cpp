/*
 * Presses the blacksmith's buttons by calling their methods directly and checks the price taken,
 * the bonus given and the message shown. The wallet, hero and talent flags live in one scene,
 * while item counts sit in the fixture and the panels point to them, so a test sets the stock,
 * makes the call and reads the same objects back. No frames are run; the one test of panel texts
 * calls update itself.
 */
#include "economy/blacksmith.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/toast_recorder.hpp"
#include "economy/things_manager.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/talent_flags.hpp"

namespace ck {
namespace {

using engine::Scene;

class BlacksmithTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests hand the panels no pointer to wallet, hero or flags, so these must be in the scene
    // before a button is pressed.
    things = &scene.create("ThingsManager")->add_component<ThingsManager>();
    hero = &scene.create("hero")->add_component<人物属性>();
    flags = &scene.create("TalentStaste")->add_component<TalentStaste>();
  }
  std::string last() const { return toasts.texts().empty() ? "" : toasts.texts().back(); }

  Scene scene{7};
  // Built from the scene, so it has to stay declared after it: members are constructed in the
  // order of declaration.
  testing_support::ToastRecorder toasts{scene};
  ThingsManager* things = nullptr;
  人物属性* hero = nullptr;
  TalentStaste* flags = nullptr;
  Item_SO ore, legendary, marks;
};

class ForgeTest : public BlacksmithTest {
 protected:
  void SetUp() override {
    BlacksmithTest::SetUp();
    forge_obj = scene.create("锻造神器");
    forge = &forge_obj->add_component<锻造神器>();
    forge->魔矿石 = &ore;
    forge->传说星石 = &legendary;
    forge->need_coin = 3000;
    forge->神器升阶 = scene.create("升阶");
    forge->神器被动图标 = scene.create("图标");
    // Both start hidden so that a successful forging can be told from a refusal by their being
    // shown.
    forge->神器升阶->set_active(false);
    forge->神器被动图标->set_active(false);
  }
  engine::ObjectRef forge_obj;
  锻造神器* forge = nullptr;
};

TEST_F(ForgeTest, RefusalsInOrderTakeNothing) {
  const struct {
    std::int32_t ore, stones;
    float coin;
    const char* toast;
  } cases[] = {
      {5, 9, 9999, "材料不足哦!"},
      {4, 10, 9999, "材料不足哦!"},
      {4, 9, 0, "材料不足哦!"},  // the materials are named before the coins
      {5, 10, 2999, "金币不足哦！"},
  };
  for (const auto& c : cases) {
    ore.itemCount = c.ore;
    legendary.itemCount = c.stones;
    things->coin = c.coin;
    forge->开始锻造();
    EXPECT_EQ(last(), c.toast);
    EXPECT_EQ(ore.itemCount, c.ore);
    EXPECT_EQ(legendary.itemCount, c.stones);
    EXPECT_EQ(things->coin, c.coin);
    EXPECT_FALSE(forge->神器升阶->active_self());
    EXPECT_FALSE(flags->觉醒点);
  }
}

TEST_F(ForgeTest, ForgingGivesTheBonusAndSwitchesThePassiveOn) {
  const struct {
    锻造神器::神器 which;
    const char* announcement;
    // A pointer to member lets one loop check a different hero attribute for each artefact.
    float 人物属性::*bonus;
    float amount;
  } cases[] = {
      {锻造神器::神器::血气壁垒, "获得神器：红色壁垒！", &人物属性::p_extra_hp, 5000},
      {锻造神器::神器::贤者之石, "获得神器：贤者之石！", &人物属性::p_extra_mp, 200},
      {锻造神器::神器::屠龙者, "获得神器：屠龙者！", &人物属性::p_extra_atk, 500},
  };
  for (const auto& c : cases) {
    // A successful forging switches the forge's own object off, so it is shown again for the next
    // artefact.
    forge_obj->set_active(true);
    forge->神器名字 = c.which;
    ore.itemCount = 6;
    legendary.itemCount = 10;
    things->coin = 3000;
    const float before = hero->*c.bonus;
    forge->开始锻造();
    EXPECT_EQ(last(), c.announcement);
    EXPECT_EQ(hero->*c.bonus - before, c.amount);
    EXPECT_EQ(ore.itemCount, 1);
    EXPECT_EQ(legendary.itemCount, 0);
    EXPECT_EQ(things->coin, 0);
    EXPECT_TRUE(forge->神器升阶->active_self());
    EXPECT_TRUE(forge->神器被动图标->active_self());
    EXPECT_TRUE(flags->觉醒点);
    EXPECT_FALSE(forge_obj->active_self());  // once a run
  }
}

class AscensionTest : public BlacksmithTest {
 protected:
  // The ascension panels are separate types with the same field names, so one template can set up
  // whichever a test needs. The starting cost is 5 ore and 10 marks.
  template <class Panel>
  Panel& make() {
    Panel& p = scene.create("升阶面板")->add_component<Panel>();
    p.神器被动 = &passive;
    p.魔矿石 = &ore;
    p.星之痕 = &marks;
    p.所需魔矿石数量 = 5;
    p.所需星之痕数量 = 10;
    return p;
  }
  // Points and coins are set to exactly one ascension's price, 150 and 5000, so a success must
  // leave both at 0.
  void enough(std::int32_t o, std::int32_t m) {
    ore.itemCount = o;
    marks.itemCount = m;
    things->觉醒点数 = 150;
    things->coin = 5000;
  }
  PassiveSkill_SO passive{};
};

TEST_F(AscensionTest, ExactCostsSucceedAndLeaveNothing) {
  passive.Lv = 1;
  auto& panel = make<吞噬>();
  enough(5, 10);
  panel.吞噬升阶();
  EXPECT_EQ(last(), "恭喜！升阶成功！");
  EXPECT_EQ(passive.Lv, 2);
  EXPECT_EQ(passive.伤害百分比, 21);
  EXPECT_EQ(hero->p_extra_hp, 5000);
  // The total includes 5000 that this hero never received here, the same amount that forging
  // gives, plus the 5000 gained now.
  EXPECT_EQ(panel.allhp(), 10000);
  EXPECT_EQ(ore.itemCount, 0);
  EXPECT_EQ(marks.itemCount, 0);
  EXPECT_EQ(things->觉醒点数, 0);
  EXPECT_EQ(things->coin, 0);
  EXPECT_EQ(panel.所需魔矿石数量, 6);
  EXPECT_EQ(panel.所需星之痕数量, 20);
}

TEST_F(AscensionTest, RefusesWithAnythingShortAndTakesNothing) {
  passive.Lv = 3;
  auto& panel = make<升阶_屠龙者>();
  // Each round lowers one of the four holdings to one below its price and keeps the other three
  // sufficient, so every check is tested alone.
  for (int shortfall = 0; shortfall < 4; ++shortfall) {
    enough(5, 10);
    if (shortfall == 0) ore.itemCount = 4;
    if (shortfall == 1) marks.itemCount = 9;
    if (shortfall == 2) things->觉醒点数 = 149;
    if (shortfall == 3) things->coin = 4999;
    // Recorded after the shortfall is applied, so the comparison shows that a refusal takes
    // nothing, not even what was sufficient.
    const std::int32_t o = ore.itemCount, m = marks.itemCount;
    const float p = things->觉醒点数, coin = things->coin;
    panel.吞噬升阶();
    EXPECT_EQ(last(), "条件暂未满足哦！");
    EXPECT_EQ(passive.Lv, 3);
    EXPECT_EQ(ore.itemCount, o);
    EXPECT_EQ(marks.itemCount, m);
    EXPECT_EQ(things->觉醒点数, p);
    EXPECT_EQ(things->coin, coin);
    EXPECT_EQ(hero->p_extra_atk, 0);
  }
}

TEST_F(AscensionTest, NinthToTenthThenFullyReleased) {
  passive.Lv = 9;
  auto& panel = make<升阶_贤者之石>();
  panel.所需魔矿石数量 = 13;
  panel.所需星之痕数量 = 130;
  enough(13, 130);
  panel.吞噬升阶();
  EXPECT_EQ(passive.Lv, 10);
  EXPECT_EQ(passive.伤害百分比, 15);
  EXPECT_EQ(hero->p_extra_mp, 200);  // the ninth gain
  // Level 10 is the last, so no further cost is due. With costs of 0 the next press could be paid
  // for; it is the level that stops it.
  EXPECT_EQ(panel.所需魔矿石数量, 0);
  EXPECT_EQ(panel.所需星之痕数量, 0);
  enough(100, 1000);
  panel.吞噬升阶();
  EXPECT_EQ(last(), "神器已完全解放！");
  EXPECT_EQ(passive.Lv, 10);
  EXPECT_EQ(ore.itemCount, 100);

  // Out of range: nothing at all.
  const std::size_t shown = toasts.texts().size();
  // Level 0 lies below the range that can ascend, and the press is ignored without even a message.
  passive.Lv = 0;
  panel.吞噬升阶();
  EXPECT_EQ(toasts.texts().size(), shown);
}

TEST_F(AscensionTest, FullClimbMatchesTheTables) {
  const float ratios[10] = {100, 110, 120, 135, 150, 170, 190, 220, 260, 300};
  passive.Lv = 1;
  auto& panel = make<升阶_屠龙者>();
  float gained = 0;
  for (int level = 2; level <= 10; ++level) {
    // The cost rises with each level, so the stock is filled from the panel's current figures
    // before each press.
    enough(panel.所需魔矿石数量, panel.所需星之痕数量);
    panel.吞噬升阶();
    ASSERT_EQ(passive.Lv, level);
    // The table starts at level 1, so level 2 reads ratios[1], 110; the first entry is never
    // compared.
    EXPECT_EQ(passive.伤害百分比, ratios[level - 1]);
    gained = hero->p_extra_atk;
  }
  // The nine gains add up to 800 + 900 + 800 = 2500, and the panel's total adds the 500 of the
  // forging itself: 3000.
  EXPECT_EQ(gained, 200 * 4 + 300 * 3 + 400 * 2);
  EXPECT_EQ(panel.allatk(), 500 + gained);
}

TEST_F(AscensionTest, PanelTexts) {
  passive.Lv = 2;
  passive.伤害百分比 = 21;
  auto& panel = make<吞噬>();
  auto text = [&](const char* name) {
    return engine::ref_of(scene.create(name)->add_component<engine::Text>());
  };
  panel.lv = text("lv");
  panel.des = text("des");
  panel.材料 = text("材料");
  // With 3 ore against the 5 needed, the expected text keeps the same colour for a holding that
  // falls short as for one that suffices.
  enough(3, 12);
  things->觉醒点数 = 160;
  panel.update(0);
  EXPECT_EQ(panel.lv->text(), "Lv. 2");
  EXPECT_EQ(panel.des->text(),
            "-神器属性：额外生命值+5000\n-神器被动：被攻击时充能，到达25层时，会释放血气爆炸，"
            "对周围敌人造成伤害。\n-当前伤害 = 最大生命值 *21% <color=red>(50%) </color>");
  EXPECT_EQ(panel.材料->text(),
            "-升级所需：\n魔矿石：5<color=#17B412>(3)</color>\n星之痕：10<color=#17B412>(12)</"
            "color>\n觉醒点数：150<color=#17B412>(160)</color>\n金币：5000<color=#17B412>(5000)</"
            "color>");
  passive.Lv = 10;
  panel.update(0);
  EXPECT_EQ(panel.lv->text(), "完全解放");
}

TEST_F(BlacksmithTest, SmeltingTheLastStone) {
  Item_SO epic;
  epic.itemCount = 1;
  // One stone yields 5 marks. The second press finds no stone left and must leave the marks at 5.
  epic.产出星之痕 = 5;
  auto& smelt = scene.create("熔炼")->add_component<熔炼>();
  smelt.item = &epic;
  smelt.星之痕 = &marks;
  smelt.熔炼生成星之痕();
  EXPECT_EQ(last(), "熔炼成功！");
  EXPECT_EQ(epic.itemCount, 0);
  EXPECT_EQ(marks.itemCount, 5);
  smelt.熔炼生成星之痕();
  EXPECT_EQ(last(), "星石不足！");
  EXPECT_EQ(marks.itemCount, 5);
}

TEST_F(BlacksmithTest, TabsShowOneAtATime) {
  auto& tabs = scene.create("铁匠铺")->add_component<铁匠铺面板管理>();
  tabs.锻造 = scene.create("锻造");
  tabs.升阶 = scene.create("升阶");
  tabs.熔炼 = scene.create("熔炼");
  // Opening a tab hides the other two, whichever was shown before.
  tabs.打开升阶();
  EXPECT_FALSE(tabs.锻造->active_self());
  EXPECT_TRUE(tabs.升阶->active_self());
  EXPECT_FALSE(tabs.熔炼->active_self());
  tabs.打开熔炼();
  EXPECT_TRUE(tabs.熔炼->active_self());
  EXPECT_FALSE(tabs.升阶->active_self());
}

}  // namespace
}  // namespace ck
