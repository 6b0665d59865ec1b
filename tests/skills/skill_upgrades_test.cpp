/*
 * Tests how skills are upgraded, described and unlocked. The first fixture puts four upgrade
 * entries on one panel beside a wallet: a test sets level and money, calls skill_up directly, then
 * reads the toast, the wallet and the skill record the entry writes to. Tests of the descriptions
 * run a frame before they read the labels. The second fixture raises the hero's level and runs a
 * frame per step to see which buttons and entries show, and the last test does the same for the
 * skill point label.
 */
#include "skills/skill_upgrades.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/toast_recorder.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "hero/hero_attributes.hpp"
#include "skills/skill_unlock.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;
using Toasts = std::vector<std::string>;

// The four upgrade entries with their records and description labels, and a wallet.
class SkillUpgradeTest : public ::testing::Test {
 protected:
  // Later tests lean on these prices: 100 for the storm and 300 for the rage decide who can pay
  // from a small wallet.
  void SetUp() override {
    things = &scene.create("ThingsManager")->add_component<ThingsManager>();
    things->set_enabled(false);  // only the wallet is read
    ObjectRef o = scene.create("技能大师面板");
    storm = &entry<雷暴技能升级>(o, "雷暴");
    meteor = &entry<紫流星技能升级>(o, "紫流星");
    wave = &entry<冲击波技能升级>(o, "冲击波");
    rage = &entry<狂怒技能升级>(o, "狂怒");
    // The start values, as the casters reset them.
    set(*storm->activeSkill, 8, 0, 25, 100);
    set(*meteor->activeSkill, 10, 0, 50, 100);
    set(*wave->activeSkill, 12, 0, 70, 200);
    set(*rage->activeSkill, 60, 1000, 200, 300);
    // set() does not touch the duration, so it is given here. A refused upgrade must leave this
    // 10, while the first paid one turns it into 11.
    rage->activeSkill->duration = 10;
  }
  // The record is looked up by name in the scene's store, so a test that asks for the same name
  // sees the very object the entry writes to. Each entry gets a label of its own, otherwise the
  // four descriptions would overwrite one another.
  template <class U>
  U& entry(ObjectRef panel, const char* record) {
    auto& u = panel->add_component<U>();
    u.activeSkill = &scene.records().get<ActiveSkill_SO>(record);
    u.skill_des = engine::ref_of(scene.create("说明")->add_component<engine::Text>());
    return u;
  }
  // One price goes into both currencies. Level, running cooldown, mana surcharge and duration keep
  // whatever they held.
  static void set(ActiveSkill_SO& s, float cool, float hp, float mp, float price) {
    s.cool_time = cool;
    s.cost_hp = hp;
    s.cost_mp = mp;
    s.cost_point = s.cost_coin = price;
  }
  // Sets the balance instead of adding to it, so what an earlier upgrade spent does not carry
  // over.
  void pay(float points, float coins) {
    things->skill_point = points;
    things->coin = coins;
  }

  Scene scene;
  // Must stay declared after the scene: members are built in order of declaration, and the
  // recorder is built from it.
  testing_support::ToastRecorder toasts{scene};
  ThingsManager* things = nullptr;
  雷暴技能升级* storm = nullptr;
  紫流星技能升级* meteor = nullptr;
  冲击波技能升级* wave = nullptr;
  狂怒技能升级* rage = nullptr;
};

// Rows of each price table, chosen by the level before the upgrade: the price paid in points and
// coins alike, then the record's new cooldown, costs, next price and (rage) duration.
TEST_F(SkillUpgradeTest, AnUpgradePaysTheRowOfItsLevelAndWritesTheNewValues) {
  struct Row {
    const char* skill;
    int lv;
    float price, cool_time, cost_hp, cost_mp, next_price, duration;
  };
  // Only level and duration are reset between rows; the rest is left over from the row before. The
  // second storm row thus finds a price of 200 in the record but must pay 300, which shows that
  // the price follows the level and not the stored figure.
  const Row rows[] = {
      {"雷暴", 0, 100, 8, 0, 25, 200, 0},       {"雷暴", 2, 300, 7, 0, 75, 400, 0},
      {"雷暴", 9, 1000, 5, 0, 250, 1100, 0},    {"紫流星", 0, 100, 10, 0, 50, 200, 0},
      {"紫流星", 6, 700, 8, 0, 300, 800, 0},    {"紫流星", 9, 1000, 6, 0, 300, 1100, 0},
      {"冲击波", 0, 200, 12, 0, 70, 300, 0},    {"冲击波", 8, 1000, 8, 0, 300, 1100, 0},
      {"冲击波", 9, 1000, 6, 0, 300, 1100, 0},  {"狂怒", 0, 300, 60, 1000, 200, 400, 11},
      {"狂怒", 5, 800, 55, 1500, 300, 900, 16}, {"狂怒", 9, 1200, 51, 1900, 380, 1300, 20},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.skill) + " Lv " + std::to_string(r.lv));
    ActiveSkill_SO& s = scene.records().get<ActiveSkill_SO>(r.skill);
    s.Lv = r.lv;
    s.duration = 10;
    // The two balances differ so that a mix-up of points and coins would show: a price of 300 must
    // leave 4700 points and 5700 coins.
    pay(5000, 6000);
    const std::string skill = r.skill;
    if (skill == "雷暴") storm->skill_up();
    if (skill == "紫流星") meteor->skill_up();
    if (skill == "冲击波") wave->skill_up();
    if (skill == "狂怒") rage->skill_up();
    EXPECT_EQ(toasts.texts().back(), "升级成功");
    EXPECT_EQ(things->skill_point, 5000 - r.price);
    EXPECT_EQ(things->coin, 6000 - r.price);
    EXPECT_EQ(s.Lv, r.lv + 1);
    EXPECT_EQ(s.cool_time, r.cool_time);
    EXPECT_EQ(s.cost_hp, r.cost_hp);
    EXPECT_EQ(s.cost_mp, r.cost_mp);
    EXPECT_EQ(s.cost_point, r.next_price);
    EXPECT_EQ(s.cost_coin, r.next_price);
    // The 0 in the duration column of the other three skills is not compared; their upgrades must
    // leave the 10 set above.
    EXPECT_EQ(s.duration, skill == "狂怒" ? r.duration : 10);
  }
}

// The storm costs 100 of each, so 150 points would do but 90 coins do not; points taken before the
// coins are checked would show up here. The rage, at 300, lacks both.
TEST_F(SkillUpgradeTest, WithoutBothCurrenciesNothingChanges) {
  pay(150, 90);
  storm->skill_up();
  rage->skill_up();
  EXPECT_EQ(toasts.texts(), (Toasts{"条件不足哦", "条件不足哦"}));
  EXPECT_EQ(storm->activeSkill->Lv, 0);
  EXPECT_EQ(rage->activeSkill->Lv, 0);
  EXPECT_EQ(rage->activeSkill->duration, 10);
  EXPECT_EQ(things->skill_point, 150);
  EXPECT_EQ(things->coin, 90);
}

// The wallet could pay for the storm, so only the level can be the reason for its refusal. The
// meteor then goes from level 2 to 3: its full cooldown drops from 10 to 9, while the 5 seconds
// still running and the surcharge of 50 stay.
TEST_F(SkillUpgradeTest, TheTopLevelRefusesAndAnUpgradeLeavesTheRunningCooldown) {
  storm->activeSkill->Lv = 10;
  pay(5000, 5000);
  storm->skill_up();
  EXPECT_EQ(toasts.texts(), Toasts{"技能已经满级"});
  EXPECT_EQ(things->coin, 5000);

  meteor->activeSkill->cool_remain = 5;
  meteor->activeSkill->extra_cost_mp = 50;
  meteor->activeSkill->Lv = 2;
  meteor->skill_up();
  EXPECT_EQ(meteor->activeSkill->cool_time, 9);
  EXPECT_EQ(meteor->activeSkill->cool_remain, 5);
  EXPECT_EQ(meteor->activeSkill->extra_cost_mp, 50);
}

TEST_F(SkillUpgradeTest, TheDescriptionShowsTheRecordAndWhatTheHeroOwnsInGreen) {
  pay(150, 90);
  storm->activeSkill->extra_cost_mp = 50;  // the surcharge is not shown
  scene.frame(1.0 / 60);
  // The mana line reads 25, not 75. Before the bracket stands the price, inside it what the hero
  // owns, in the same green even where 90 coins fall short of 100.
  EXPECT_EQ(storm->skill_des->text(),
            "说明：释放圆形雷暴，对范围内敌人造成伤害。\n当前技能等级:0\n技能倍率:0.5"
            "\n生命值消耗:0\n魔法值消耗:25\n冷却时间:8"
            "\n升级所需技能点:100<color=#17B412>(150)</color>"
            "\n升级所需金币:100<color=#17B412>(90)</color>\n");
  EXPECT_EQ(rage->skill_des->text(),
            "说明：狂怒时刻，攻击力速度暴击率爆伤提升。\n当前技能等级:0\n攻击百分比:50%"
            "\n生命值消耗:1000\n魔法值消耗:200\n冷却时间:60\n持续时间时间:10"
            "\n升级所需技能点:300<color=#17B412>(150)</color>"
            "\n升级所需金币:300<color=#17B412>(90)</color>\n");
}

TEST_F(SkillUpgradeTest, TheMultiplierFollowsTheLevel) {
  struct Row {
    int lv;
    const char *storm, *meteor, *wave, *rage;
  };
  // The storm's figures fit 0.5 plus 0.2 a level: 1.1 at level 3 and 2.5 at level 10. The rage
  // shows whole percent, 50 plus 5 a level.
  for (const Row& r : {Row{3, "1.1", "0.51", "5.1", "65%"}, Row{10, "2.5", "1", "10", "100%"}}) {
    storm->activeSkill->Lv = meteor->activeSkill->Lv = wave->activeSkill->Lv =
        rage->activeSkill->Lv = r.lv;
    scene.frame(1.0 / 60);
    const std::string level = "\n当前技能等级:" + std::to_string(r.lv);
    // The search spans the level line before and the line break after the figure, so a bare 1
    // cannot match the start of a longer number such as 1.1.
    EXPECT_NE(storm->skill_des->text().find(level + "\n技能倍率:" + r.storm + "\n"),
              std::string::npos);
    EXPECT_NE(meteor->skill_des->text().find(level + "\n技能倍率:" + r.meteor + "\n"),
              std::string::npos);
    EXPECT_NE(wave->skill_des->text().find(level + "\n技能倍率:" + r.wave + "\n"),
              std::string::npos);
    EXPECT_NE(rage->skill_des->text().find(level + "\n攻击百分比:" + r.rage + "\n"),
              std::string::npos);
  }
}

// The buttons and entries show once the hero has reached their row's level, and stay shown; the
// void flame, which is bought, is left alone.
class UnlockSkillTest : public ::testing::Test {
 protected:
  // The hero's component is off, so the level stays as the test writes it. All buttons and entries
  // start hidden, which leaves the unlocking component to show them.
  void SetUp() override {
    hero = &scene.create("玩家")->add_component<人物属性>();
    hero->set_enabled(false);
    hero->p_lv = 1;
    unlock = &scene.create("技能栏")->add_component<UnlockSkill>();
    for (std::size_t i = 0; i < kSkillCount; ++i)
      for (ObjectRef* o : {&unlock->buttons[i], &unlock->entries[i]}) {
        *o = scene.create("hidden");
        (*o)->set_active(false);
      }
  }
  // Which of the five skills show, button and entry alike.
  std::string shown() {
    // The frame comes first, so each call gives the unlocking one update before the digits are
    // read, one per skill in index order.
    frame();
    std::string s;
    for (std::size_t i = 0; i < kSkillCount; ++i) {
      EXPECT_EQ(unlock->buttons[i]->active_self(), unlock->entries[i]->active_self());
      s += unlock->buttons[i]->active_self() ? '1' : '0';
    }
    return s;
  }
  void frame() { scene.frame(1.0 / 60); }
  Scene scene;
  人物属性* hero = nullptr;
  UnlockSkill* unlock = nullptr;
};

TEST_F(UnlockSkillTest, EachSkillShowsAtItsLevelAndStays) {
  // Levels just below and at 5, 10, 25 and 50 pin each threshold. The order matters, since all
  // steps share one scene: the last drops back to level 1 and nothing may hide again. The fifth
  // digit, the void flame, stays 0 even at 999.
  const std::pair<float, const char*> steps[] = {
      {4, "00000"},  {5, "10000"},  {9, "10000"},  {10, "11000"},  {24, "11000"},
      {25, "11100"}, {49, "11100"}, {50, "11110"}, {999, "11110"}, {1, "11110"}};
  for (const auto& [level, expected] : steps) {
    hero->p_lv = level;
    EXPECT_EQ(shown(), expected) << "level " << level;
  }
}

// Two levels within one frame skip the exact unlock level; the skill must not stay locked.
TEST_F(UnlockSkillTest, ALevelSkippedWithinAFrameStillUnlocks) {
  hero->p_lv = 4;
  EXPECT_EQ(shown(), "00000");
  hero->p_lv = 6;
  EXPECT_EQ(shown(), "10000");
}

// The label follows the wallet frame by frame; a fraction is kept, and a whole number shows
// without decimals.
TEST(SkillUiTest, ShowsTheHerosSkillPoints) {
  Scene scene;
  auto& things = scene.create("ThingsManager")->add_component<ThingsManager>();
  auto& ui = scene.create("技能点")->add_component<Skill_Ui>();
  ui.skill = engine::ref_of(scene.create("label")->add_component<engine::Text>());
  things.skill_point = 2.5f;
  scene.frame(1.0 / 60);
  EXPECT_EQ(ui.skill->text(), "2.5");
  things.skill_point = 150;
  scene.frame(1.0 / 60);
  EXPECT_EQ(ui.skill->text(), "150");
}

}  // namespace
}  // namespace ck
