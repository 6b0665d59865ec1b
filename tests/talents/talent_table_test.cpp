// The talent table's own check, and the descriptions it formats from the rows' numbers.
#include "talents/talent_table.hpp"

#include <gtest/gtest.h>

#include "talents/passive_table.hpp"

#include <string>

namespace ck {
namespace {

// A factory that does nothing. It gives the sample rows a valid pointer, so that the check reports
// just the fault planted in each.
void add_nothing(engine::GameObject&, const TalentWiring&) {}

// The sound row. Its key is the prerequisite of several rows below, which therefore raise no
// complaint about a missing one.
constexpr TalentRow kGood{"甲", "甲", "攻击力 +{0}。", {50}, nullptr, 100, {}, {}, 0, &add_nothing};
constexpr TalentRow kSameKey{"甲", "甲二", "无", {}, nullptr, 100, {}, {}, 0, &add_nothing};
// The last initializer is left out, so the factory pointer is null.
constexpr TalentRow kNoFactory{"乙", "乙", "无", {}, "甲", 100, {}, {}, 0};
// Places count from 0, so one number fills {0} and leaves {1} with nothing to show.
constexpr TalentRow kMissingNumber{"丙", "丙", "{0} 与 {1}", {1}, "甲",
                                   100,  {},   {},           0,   &add_nothing};
// The brace stands after two Chinese characters of three UTF-8 bytes each, which is why the report
// places it at byte 6.
constexpr TalentRow kOpenBrace{"丁", "丁", "回复{0点", {1}, "甲", 100, {}, {}, 0, &add_nothing};
constexpr TalentRow kNotANumber{"戊", "戊", "回复{x}点", {1}, "甲", 100, {}, {}, 0, &add_nothing};
// No row in the test's list has the key 庚.
constexpr TalentRow kLostPrerequisite{"己", "己", "无", {}, "庚", 100, {}, {}, 0, &add_nothing};

TEST(TalentTableTest, TheGamesTableIsSound) {
  EXPECT_EQ(check_talents(kTalentTree), "");
}

// A row's place in the array is the number in its message. Row 0 is sound and stays out of the
// report, and a fault in one row does not stop the check from reaching the next.
TEST(TalentTableTest, EachFaultIsReportedOnItsOwnLineNamingTheRow) {
  const TalentRow* rows[] = {&kGood,      &kSameKey,    &kNoFactory,       &kMissingNumber,
                             &kOpenBrace, &kNotANumber, &kLostPrerequisite};
  EXPECT_EQ(
      check_talents(rows),
      "kTalentTree row 1 (甲): the key of row 0 again\n"
      "kTalentTree row 2 (乙): no factory\n"
      "kTalentTree row 3 (丙): the description \"{0} 与 {1}\" cannot be formatted: {1} names "
      "no number of the 1 it is given\n"
      "kTalentTree row 4 (丁): the description \"回复{0点\" cannot be formatted: an unclosed { "
      "at byte 6\n"
      "kTalentTree row 5 (戊): the description \"回复{x}点\" cannot be formatted: {x} is no "
      "number's place\n"
      "kTalentTree row 6 (己): its prerequisite 庚 is not in the table\n");
}

// The second row names a prerequisite that is present, so the missing factory is its one fault.
// The build must end the process with the check's report, which is why this is a death test.
TEST(TalentTableTest, BuildingEffectsFromABadTableStopsWithTheCheckBeforeCreatingAnything) {
  const TalentRow* rows[] = {&kGood, &kNoFactory};
  engine::Scene scene;
  std::vector<std::function<void()>> links;
  engine::ObjectRef hero;
  const TalentWiring wiring{.links = links, .hero = hero};
  // The expected text is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(build_talent_effects(scene, scene.create("天赋效果"), rows, wiring),
               "the tables are inconsistent:\nkTalentTree row 1 \\(乙\\): no factory");
}

TEST(TalentTableTest, BuildingEffectsMakesOneHiddenObjectPerRowWithItsFactorysComponents) {
  engine::Scene scene;
  std::vector<std::function<void()>> links;
  engine::ObjectRef hero = scene.create("玩家");
  const TalentWiring wiring{.links = links, .hero = hero};
  // One talent that needs no hero and one that does, so the number of links tells the two apart:
  // two rows, one link.
  const TalentRow* rows[] = {&talents::体魄, &talents::锋利};
  const auto effects = build_talent_effects(scene, scene.create("天赋效果"), rows, wiring);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0]->name, "体魄");
  // Objects are built hidden because showing one is what learns the talent.
  EXPECT_FALSE(effects[0]->active_self());
  EXPECT_NE(effects[0]->get_component<体魄>(), nullptr);
  // Sharpness names its hero, bound by a link once the scene stands.
  ASSERT_EQ(links.size(), 1u);
  // Building only collects the links; the caller runs them. The player is bound by this call.
  links.front()();
  EXPECT_EQ(effects[1]->get_component<锋利>()->player, hero);
}

// The counterpart of add_nothing for passives: it makes the factory present so that another fault
// can be tested alone.
void add_no_passive(const PassiveParts&) {}

TEST(PassiveTableTest, TheGamesTableIsSoundAndAFaultyOneIsReportedByRow) {
  EXPECT_EQ(check_passives(kArtifactPassives), "");
  // Ends before the factory, which stays null; the burst has no template and so needs no size.
  constexpr PassiveRow kNoFactory{"甲",
                                  10,
                                  kBloodBurstRatio,
                                  &人物属性::p_maxhp,
                                  100,
                                  &TalentStaste::神器被动_血气爆炸,
                                  order::神器被动_血气爆炸_20,
                                  {},
                                  {}};
  // Names a burst template but gives it the size 0, while its factory is present.
  constexpr PassiveRow kShapelessBurst{"乙",
                                       10,
                                       kManaBurstRatio,
                                       &人物属性::p_maxmp,
                                       1,
                                       &TalentStaste::神器被动_魔力爆发,
                                       order::神器被动_魔力爆发_21,
                                       {},
                                       {"effect_mana_burst"},
                                       0,
                                       &add_no_passive};
  // Listing one row twice produces the repeated key. Row 2 then gets two lines, which shows that a
  // repeated key does not cut short the other checks on that row.
  const PassiveRow* rows[] = {&kNoFactory, &kShapelessBurst, &kShapelessBurst};
  EXPECT_EQ(check_passives(rows),
            "kArtifactPassives row 0 (甲): no factory\n"
            "kArtifactPassives row 1 (乙): its burst has no size\n"
            "kArtifactPassives row 2 (乙): the key of row 1 again\n"
            "kArtifactPassives row 2 (乙): its burst has no size\n");
}

// The numbers are written in their shortest form, fractions included.
TEST(TalentTableTest, DescriptionsShowTheRowsNumbers) {
  // The samples include whole numbers, fractions such as 4.5, a text that takes three numbers (25,
  // 3 and 30) and one that shows no number at all.
  const struct {
    const TalentRow& row;
    const char* text;
  } cases[] = {
      {talents::体魄, "生命值上限 +200。"},
      {talents::野性呼吸II, "生命回复提升至每秒最大生命值的4.5%。"},
      {talents::野蛮I, "每次升级，额外攻击力为基础生命值的0.5%。"},
      {talents::鹰眼, "暴击率 +2%，暴击伤害 +20%。"},
      {talents::绝对防御, "生命值降至25%以下时，3秒内生命值保持全满。冷却30秒。"},
      {talents::魔法之魂, "每隔一段时间，随机重置一个已解锁技能的冷却。"},
  };
  for (const auto& c : cases) EXPECT_EQ(description(c.row), c.text) << c.row.key;
}

}  // namespace
}  // namespace ck
