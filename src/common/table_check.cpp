/*
 * Collects what is wrong with a content table as lines of text and aborts the program when there
 * are any. Beginning a row sets the prefix its problems carry, so that call must come before the
 * row's other checks. A pattern check returns its finding as a string, empty for none, which
 * becomes one more line. Finding a problem does not end the walk, so one pass can report several.
 */
#include "common/table_check.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/diagnostics.hpp"

namespace ck {

std::string numbered_pattern_problem(std::string_view pattern, std::size_t numbers,
                                     EveryNumber every) {
  std::string problem;
  std::vector<bool> shown(numbers, false);
  const std::string syntax = parse_pattern(
      pattern, [](std::string_view) {},
      [&](std::string_view name) {
        // Only the first bad placeholder is kept; a syntax problem, returned once parsing ends,
        // takes precedence over it.
        if (!problem.empty()) return;
        // std::stoul would accept a sign or leading spaces and throws on text without a number, so
        // only digits pass; the limit of six keeps the value from overflowing.
        const bool digits = !name.empty() && name.size() <= 6 &&
                            name.find_first_not_of("0123456789") == std::string_view::npos;
        if (!digits) {
          problem = "{" + std::string(name) + "} is no number's place";
          return;
        }
        const std::size_t n = std::stoul(std::string(name));
        // Places count from 0: with 2 numbers, {1} passes and {2} is refused.
        if (n >= numbers) {
          problem = "{" + std::string(name) + "} names no number of the " +
                    std::to_string(numbers) + " it is given";
          return;
        }
        shown[n] = true;
      });
  if (!syntax.empty()) return syntax;
  if (!problem.empty()) return problem;
  if (every == EveryNumber::shown)
    for (std::size_t n = 0; n < numbers; ++n)
      if (!shown[n]) return "it never shows {" + std::to_string(n) + "}";
  return {};
}

void TableCheck::row(std::size_t index, std::string_view k) {
  current_ = index;
  where_ = table_ + " row " + std::to_string(index);
  if (!k.empty()) where_ += " (" + std::string(k) + ")";
  where_ += ": ";
  if (k.empty()) problem("no key");
  if (const std::optional<std::size_t> j = k.empty() ? std::nullopt : earlier_row(k))
    problem("the key of row " + std::to_string(*j) + " again");
  // Skipped indexes get empty keys, which earlier_row passes over. Only a view is stored, so the
  // key's characters must outlive later searches.
  if (keys_.size() <= index) keys_.resize(index + 1);
  keys_[index] = k;
}

void TableCheck::problem(std::string_view what) {
  problems_.append(where_).append(what).append("\n");
}

void TableCheck::require(bool present, std::string_view what) {
  if (!present) problem("no " + std::string(what));
}

void TableCheck::text(std::string_view what, std::string_view pattern, std::size_t numbers,
                      EveryNumber every) {
  text_problem(what, pattern, numbered_pattern_problem(pattern, numbers, every));
}

void TableCheck::text_problem(std::string_view what, std::string_view pattern,
                              const std::string& problem_found) {
  if (problem_found.empty()) return;
  problem(std::string(what) + " \"" + std::string(pattern) +
          "\" cannot be formatted: " + problem_found);
}

void TableCheck::table_problem(std::string_view what) {
  problems_.append(table_).append(": ").append(what).append("\n");
}

std::optional<std::size_t> TableCheck::earlier_row(std::string_view key) const {
  for (std::size_t j = 0; j < current_ && j < keys_.size(); ++j)
    if (!keys_[j].empty() && keys_[j] == key) return j;
  return std::nullopt;
}

void stop_on_table_problems(const std::string& problems) {
  if (problems.empty()) return;
  const std::string message = "crystalkeep: the tables are inconsistent:\n" + problems;
  engine::diagnostic_log().write(message);
  std::fputs(message.c_str(), stderr);
  // std::abort need not flush streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace ck
