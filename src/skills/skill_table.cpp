#include "skills/skill_table.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/numbers.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {

namespace {

// The names a description may hold in braces.
enum class Field {
  Lv,
  倍率,
  攻击百分比,
  cost_hp,
  cost_mp,
  cool_time,
  duration,
  cost_point,
  skill_point,
  cost_coin,
  coin,
  unknown
};
constexpr std::string_view kFieldNames[] = {"Lv",          "倍率",      "攻击百分比", "cost_hp",
                                            "cost_mp",     "cool_time", "duration",   "cost_point",
                                            "skill_point", "cost_coin", "coin"};
static_assert(std::size(kFieldNames) == static_cast<std::size_t>(Field::unknown));

Field field_named(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kFieldNames); ++i)
    if (kFieldNames[i] == name) return static_cast<Field>(i);
  return Field::unknown;
}

// Whether the row has a value for the field: the figures belong to the rows that show them.
bool row_has(const SkillRow& row, Field f) {
  if (f == Field::倍率) return row.figure == SkillFigure::multiplier;
  if (f == Field::攻击百分比) return row.figure == SkillFigure::attack_percent;
  return f != Field::unknown;
}

// Splits a pattern into plain text and placeholders, in order; a placeholder is any name in
// braces, known or not. Returns the pattern's syntax problem (an unclosed brace), after handing
// on the rest as plain text.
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
    placeholder(field_named(name), name);
    plain = close + 1;
  }
  text(pattern.substr(plain));
  return {};
}

std::string pattern_problem(const SkillRow& row, std::string_view pattern) {
  std::string problem;
  const std::string syntax = parse(
      pattern, [](std::string_view) {},
      [&](Field f, std::string_view name) {
        if (!problem.empty()) return;
        if (f == Field::unknown)
          problem = "{" + std::string(name) + "} names no field";
        else if (!row_has(row, f))
          problem = "{" + std::string(name) + "} is a figure this row does not show";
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
      pattern, [&out](std::string_view piece) { out += piece; }, [](Field, std::string_view) {});
  return out;
}

void append_skill_description(std::string& out, const SkillRow& row, const ActiveSkill_SO& s,
                              float skill_points, float coins) {
  auto append = [&out](std::string_view piece) { out += piece; };
  auto value = [&](Field f, std::string_view name) {
    // Each number as "{0}" prints it; the level and the percentage are whole numbers, the
    // multiplier is worked out in double precision as the panel has always shown it.
    switch (f) {
      case Field::Lv:
        out += engine::format_fixed("{0}", s.Lv).view();
        return;
      case Field::倍率:
        out += engine::format_fixed("{0}", row.figure_per_level * s.Lv + row.figure_base).view();
        return;
      case Field::攻击百分比: {
        const auto per_level = static_cast<int>(std::lround(row.figure_per_level * 100));
        const auto base = static_cast<int>(std::lround(row.figure_base * 100));
        out += engine::format_fixed("{0}", per_level * s.Lv + base).view();
        return;
      }
      case Field::cost_hp:
        out += engine::format_fixed("{0}", s.cost_hp).view();
        return;
      case Field::cost_mp:
        out += engine::format_fixed("{0}", s.cost_mp).view();
        return;
      case Field::cool_time:
        out += engine::format_fixed("{0}", s.cool_time).view();
        return;
      case Field::duration:
        out += engine::format_fixed("{0}", s.duration).view();
        return;
      case Field::cost_point:
        out += engine::format_fixed("{0}", s.cost_point).view();
        return;
      case Field::skill_point:
        out += engine::format_fixed("{0}", skill_points).view();
        return;
      case Field::cost_coin:
        out += engine::format_fixed("{0}", s.cost_coin).view();
        return;
      case Field::coin:
        out += engine::format_fixed("{0}", coins).view();
        return;
      case Field::unknown:
        break;
    }
    out += '{';
    out += name;
    out += '}';
  };
  if (row.description) parse(row.description, append, value);
  parse(kSkillPriceLines, append, value);
}

}  // namespace ck
