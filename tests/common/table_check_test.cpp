// The one check of the content tables: the lines it writes for a bad row, the rules of a text
// formatted from a row's numbers, and the stop of the program on a bad table.
#include "common/table_check.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/diagnostics.hpp"

namespace ck {
namespace {

TEST(TableCheckTest, ANumberedTextFormatsWhenEachPlaceholderNamesOneOfItsNumbers) {
  struct Case {
    const char* pattern;
    std::size_t numbers;
    EveryNumber every;
    const char* problem;  // empty: it formats
  };
  constexpr EveryNumber any = EveryNumber::may_be_left_out;
  constexpr EveryNumber all = EveryNumber::shown;
  const Case cases[] = {
      {"门票：{0}金币+1神话星石", 1, any, ""},
      {"免费 · 每10层恶魔之门强度倍增", 0, any, ""},
      {"免费 · 每10层恶魔之门强度倍增", 1, any, ""},  // a number it need not show
      {"<color=#17B412>({0})</color>", 1, all, ""},
      {"{1}{0}{0}", 2, all, ""},
      {"plain", 0, all, ""},
      {"回复200点生命值!", 1, all, "it never shows {0}"},
      {"{0} {2}", 3, all, "it never shows {1}"},
      {"每{1}层", 1, any, "{1} names no number of the 1 it is given"},
      {"{0}秒后重生", 0, any, "{0} names no number of the 0 it is given"},
      {"第{0层", 1, any, "an unclosed { at byte 3"},
      {"第0}层", 1, any, "a } at byte 4 closes nothing"},
      {"第{}层", 1, any, "{} is no number's place"},
      {"第{a}层", 1, any, "{a} is no number's place"},
      {"第{12345678901234567890}层", 1, any, "{12345678901234567890} is no number's place"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numbered_pattern_problem(c.pattern, c.numbers, c.every), c.problem)
        << c.pattern << " " << c.numbers;
}

// A table of the smallest rows the common check takes.
struct TestRow {
  const char* key;
  void (*factory)();
  Description des;
  bool own_rule_holds = true;
  std::array<Description, 1> descriptions() const { return {des}; }
};
void make() {}
constexpr TestRow kBadTable[] = {
    {"甲", make, {"{0}层", 1}},    // well
    {"乙", nullptr, {}},           // no factory
    {"甲", make, {}},              // the key again
    {"丙", make, {"每{1}层", 1}},  // a text that does not format
    {"", make, {}},                // no key
    {nullptr, make, {}, false},    // no key, and its own rule broken
};

std::string bad_table_problems() {
  TableCheck check =
      check_rows("kTest", std::span<const TestRow>(kBadTable), [](TableCheck& c, const TestRow& r) {
        if (!r.own_rule_holds) c.problem("its own rule is broken");
      });
  check.table_problem("too short");
  return check.problems();
}

TEST(TableCheckTest, EachBadRowIsOneLineNamingTheTableTheRowAndWhatIsWrong) {
  EXPECT_EQ(bad_table_problems(),
            "kTest row 1 (乙): no factory\n"
            "kTest row 2 (甲): the key of row 0 again\n"
            "kTest row 3 (丙): the text \"每{1}层\" cannot be formatted: {1} names no number of "
            "the 1 it is given\n"
            "kTest row 4: no key\n"
            "kTest row 5: no key\n"
            "kTest row 5: its own rule is broken\n"
            "kTest: too short\n");
}

TEST(TableCheckTest, AKeyIsTheSameAsAnEarlierRowsOnlyWhenBothHaveOne) {
  TableCheck check("kTest");
  check.row(0, "甲");
  check.row(1, std::string_view());
  EXPECT_EQ(check.earlier_row("甲"), 0u);
  EXPECT_EQ(check.earlier_row(""), std::nullopt);
  check.row(2, "乙");
  EXPECT_EQ(check.earlier_row("乙"), std::nullopt);  // the current row is not an earlier one
  EXPECT_EQ(check.problems(), "kTest row 1: no key\n");
}

TEST(TableCheckDeathTest, ABadTableStopsTheProgramWithTheMessageNamingTheRow) {
  engine::diagnostic_log().enabled = true;
  EXPECT_DEATH(stop_on_table_problems(bad_table_problems()),
               "crystalkeep: the tables are inconsistent:\nkTest row 1 .*: no factory");
  engine::diagnostic_log().enabled = false;
}

TEST(TableCheckTest, ASoundTableLetsTheProgramGoOn) {
  engine::DiagnosticLog& log = engine::diagnostic_log();
  log.clear();
  log.enabled = true;
  stop_on_table_problems("");
  EXPECT_TRUE(log.lines().empty());
  log.enabled = false;
}

}  // namespace
}  // namespace ck
