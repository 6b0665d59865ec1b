#include "skills/skill_table.hpp"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <variant>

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

// Splits a pattern into plain text and the names of its placeholders, in order; a placeholder
// is any name in braces, known or not. Returns the pattern's syntax problem (an unclosed brace),
// after handing on the rest as plain text.
template <class Text, class Placeholder>
std::string parse(std::string_view pattern, Text&& text, Placeholder&& placeholder) {
  std::size_t plain = 0;
  for (std::size_t open = pattern.find('{'); open != std::string_view::npos;
       open = pattern.find('{', plain)) {
    const std::size_t close = pattern.find('}', open + 1);
    if (close == std::string_view::npos) {
      text(pattern.substr(plain));
      return "an unclosed { at byte " + std::to_string(open);
    }
    text(pattern.substr(plain, open - plain));
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    placeholder(name);
    plain = close + 1;
  }
  text(pattern.substr(plain));
  return {};
}

std::string pattern_problem(const SkillRow& row, std::string_view pattern) {
  std::string problem;
  const std::string syntax = parse(
      pattern, [](std::string_view) {},
      [&](std::string_view name) {
        if (problem.empty() && !field_value(name, row, ActiveSkill_SO{}, 0, 0))
          problem = "{" + std::string(name) + "} names nothing this row shows";
      });
  return syntax.empty() ? problem : syntax;
}

}  // namespace

std::string check_skill_table(std::span<const SkillRow> table) {
  std::string problems;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SkillRow& row = table[i];
    const std::string name =
        "skill table row " + std::to_string(i) + " (" + (row.key ? row.key : "no key") + "): ";
    auto problem = [&](const std::string& what) { problems += name + what + "\n"; };
    if (!row.key || !*row.key) problem("no key");
    if (!row.button || !*row.button) problem("no button");
    for (std::size_t j = 0; j < i; ++j) {
      const SkillRow& earlier = table[j];
      const std::string of_row = " as row " + std::to_string(j);
      if (row.key && earlier.key && std::string_view(row.key) == earlier.key)
        problem("the same key" + of_row);
      if (row.button && earlier.button && std::string_view(row.button) == earlier.button)
        problem("the same button" + of_row);
      if (row.bar_place == earlier.bar_place) problem("the same place on the bar" + of_row);
      if (row.has_upgrade() && earlier.has_upgrade() && row.master_place == earlier.master_place)
        problem("the same place on the skill master's panel" + of_row);
    }
    if (!row.add_caster) problem("no caster factory");
    if (!row.add_effect) problem("no effect factory");
    if (!row.has_upgrade()) continue;
    if (!row.add_upgrade) problem("no upgrade factory");
    if (!row.description) {
      problem("an upgrade without a description");
      continue;
    }
    if (std::string p = pattern_problem(row, row.description); !p.empty())
      problem("its description cannot be formatted: " + p);
    if (std::string p = pattern_problem(row, kSkillPriceLines); !p.empty())
      problem("the price lines cannot be formatted: " + p);
  }
  return problems;
}

void require_valid_skill_table(std::span<const SkillRow> table) {
  if (std::string problems = check_skill_table(table); !problems.empty())
    throw std::invalid_argument(problems);
}

std::string skill_pattern_text(std::string_view pattern) {
  std::string out;
  parse(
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
  if (row.description) parse(row.description, append, value);
  parse(kSkillPriceLines, append, value);
}

}  // namespace ck
