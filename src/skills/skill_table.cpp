#include "skills/skill_table.hpp"

#include <cmath>
#include <optional>
#include <variant>

#include "common/table_check.hpp"
#include "engine/numbers.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {

namespace {

// The record's reals a description may name in braces, by their own names.
struct RecordField {
  std::string_view name;
  float ActiveSkill_SO::*member;
};
constexpr RecordField kRecordFields[] = {
    {"cost_hp", &ActiveSkill_SO::cost_hp},       {"cost_mp", &ActiveSkill_SO::cost_mp},
    {"cool_time", &ActiveSkill_SO::cool_time},   {"duration", &ActiveSkill_SO::duration},
    {"cost_point", &ActiveSkill_SO::cost_point}, {"cost_coin", &ActiveSkill_SO::cost_coin}};

// A number a description shows: the level and the percentage are whole numbers; the reals, and
// the multiplier worked out in double precision as the panel has always shown it, print as "{0}"
// prints a real.
using Value = std::variant<int, double>;

// What {name} stands for in the row's description, or none when the row shows no such thing:
// {Lv}, the record's reals, the hero's {skill_point} and {coin}, and the row's own figure
// ({倍率} or {攻击百分比}).
std::optional<Value> field_value(std::string_view name, const SkillRow& row,
                                 const ActiveSkill_SO& s, float skill_points, float coins) {
  if (name == "Lv") return s.Lv;
  if (name == "skill_point") return skill_points;
  if (name == "coin") return coins;
  if (name == "倍率" && row.figure == SkillFigure::multiplier)
    return row.figure_per_level * s.Lv + row.figure_base;
  if (name == "攻击百分比" && row.figure == SkillFigure::attack_percent)
    return static_cast<int>(std::lround(row.figure_per_level * 100)) * s.Lv +
           static_cast<int>(std::lround(row.figure_base * 100));
  for (const RecordField& f : kRecordFields)
    if (f.name == name) return s.*f.member;
  return std::nullopt;
}

std::string pattern_problem(const SkillRow& row, std::string_view pattern) {
  std::string problem;
  const std::string syntax = parse_pattern(
      pattern, [](std::string_view) {},
      [&](std::string_view name) {
        if (problem.empty() && !field_value(name, row, ActiveSkill_SO{}, 0, 0))
          problem = "{" + std::string(name) + "} names nothing this row shows";
      });
  return syntax.empty() ? problem : syntax;
}

}  // namespace

std::string check_skill_table(std::span<const SkillRow> table) {
  TableCheck check("kSkillTable");
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SkillRow& row = table[i];
    check.row(i, row.key);
    check.require(row.button && *row.button, "button");
    for (std::size_t j = 0; j < i; ++j) {
      const SkillRow& earlier = table[j];
      const std::string of_row = " of row " + std::to_string(j) + " again";
      if (row.button && earlier.button && std::string_view(row.button) == earlier.button)
        check.problem("the button" + of_row);
      if (row.bar_place == earlier.bar_place) check.problem("the place on the bar" + of_row);
      if (row.has_upgrade() && earlier.has_upgrade() && row.master_place == earlier.master_place)
        check.problem("the place on the skill master's panel" + of_row);
    }
    check.require(row.add_caster != nullptr, "caster factory");
    check.require(row.add_effect != nullptr, "effect factory");
    if (!row.has_upgrade()) continue;
    check.require(row.add_upgrade != nullptr, "upgrade factory");
    check.require(row.description != nullptr, "description for its upgrade");
    if (row.description)
      check.text_problem("the description", row.description, pattern_problem(row, row.description));
    check.text_problem("the price lines", kSkillPriceLines, pattern_problem(row, kSkillPriceLines));
  }
  return check.problems();
}

std::string skill_pattern_text(std::string_view pattern) {
  std::string out;
  parse_pattern(
      pattern, [&out](std::string_view piece) { out += piece; }, [](std::string_view) {});
  return out;
}

void append_skill_description(std::string& out, const SkillRow& row, const ActiveSkill_SO& s,
                              float skill_points, float coins) {
  auto append = [&out](std::string_view piece) { out += piece; };
  auto value = [&](std::string_view name) {
    if (const std::optional<Value> v = field_value(name, row, s, skill_points, coins))
      std::visit([&out](auto n) { out += engine::format_fixed("{0}", n).view(); }, *v);
    else
      out.append("{").append(name).append("}");
  };
  if (row.description) parse_pattern(row.description, append, value);
  parse_pattern(kSkillPriceLines, append, value);
}

}  // namespace ck
