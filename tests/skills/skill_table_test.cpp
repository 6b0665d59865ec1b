#include "skills/skill_table.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "skills/active_skill_record.hpp"

namespace ck {
namespace {

TEST(SkillTableTest, TheGamesTableHasNoProblems) {
  EXPECT_EQ(check_skill_table(kSkillTable), "");
}

// A small table made from the game's first rows, spoiled one way at a time; the check names the
// spoiled row and what is wrong with it.
TEST(SkillTableTest, EachFlawIsReportedWithItsRow) {
  using Table = std::array<SkillRow, 3>;
  struct Case {
    const char* what;
    std::function<void(Table&)> spoil;
    const char* expected;
  };
  const Case cases[] = {
      {"duplicate key", [](Table& t) { t[2].key = "雷暴"; },
       "kSkillTable row 2 (雷暴): the key of row 0 again\n"},
      {"no caster factory", [](Table& t) { t[1].add_caster = nullptr; },
       "kSkillTable row 1 (紫流星): no caster factory\n"},
      {"no effect factory", [](Table& t) { t[0].add_effect = nullptr; },
       "kSkillTable row 0 (雷暴): no effect factory\n"},
      {"no upgrade factory", [](Table& t) { t[2].add_upgrade = nullptr; },
       "kSkillTable row 2 (冲击波): no upgrade factory\n"},
      {"an unknown placeholder", [](Table& t) { t[1].description = "说明：{Lv} {伤害}"; },
       "kSkillTable row 1 (紫流星): the description \"说明：{Lv} {伤害}\" cannot be formatted: "
       "{伤害} names nothing this row shows\n"},
      {"an unclosed brace", [](Table& t) { t[0].description = "当前技能等级:{Lv"; },
       "kSkillTable row 0 (雷暴): the description \"当前技能等级:{Lv\" cannot be formatted: an "
       "unclosed { at byte 19\n"},
      {"another row's figure", [](Table& t) { t[2].description = "攻击百分比:{攻击百分比}%"; },
       "kSkillTable row 2 (冲击波): the description \"攻击百分比:{攻击百分比}%\" cannot be "
       "formatted: {攻击百分比} names nothing this row shows\n"},
      {"an upgrade without a description", [](Table& t) { t[0].description = nullptr; },
       "kSkillTable row 0 (雷暴): no description for its upgrade\n"},
      {"two buttons in one place", [](Table& t) { t[1].bar_place = 0; },
       "kSkillTable row 1 (紫流星): the place on the bar of row 0 again\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table table = {kSkillTable[0], kSkillTable[1], kSkillTable[2]};
    ASSERT_EQ(check_skill_table(table), "");
    c.spoil(table);
    EXPECT_EQ(check_skill_table(table), c.expected);
  }
}

// A row's pattern filled from its record: whole numbers plainly, reals in their shortest form,
// the multiplier worked out in double precision.
TEST(SkillTableTest, ADescriptionIsTheRowsPatternFilledFromTheRecord) {
  SkillRow row = skill_row(SkillId::冲击波);
  row.description =
      "等级{Lv} 倍率{倍率} 生命{cost_hp} 魔法{cost_mp} 冷却{cool_time} 持续{duration}";
  ActiveSkill_SO record;
  record.Lv = 3;
  record.cost_hp = 0.5f;
  record.cost_mp = 220;
  record.cool_time = 11;
  record.duration = 12.25f;
  record.cost_point = record.cost_coin = 600;
  std::string text;
  append_skill_description(text, row, record, 1234.5f, 80);
  EXPECT_EQ(text,
            "等级3 倍率5.1 生命0.5 魔法220 冷却11 持续12.25"
            "\n升级所需技能点:600<color=#17B412>(1234.5)</color>"
            "\n升级所需金币:600<color=#17B412>(80)</color>\n");

  // The rage's figure is its share of the attack in whole percent.
  text.clear();
  append_skill_description(text, skill_row(SkillId::狂怒), record, 0, 0);
  EXPECT_EQ(text.find("\n攻击百分比:65%\n") != std::string::npos, true) << text;
}

TEST(SkillTableTest, APatternsOwnTextLeavesOutItsPlaceholders) {
  EXPECT_EQ(skill_pattern_text("当前技能等级:{Lv}\n冷却时间:{cool_time}S"),
            "当前技能等级:\n冷却时间:S");
}

}  // namespace
}  // namespace ck
