// The one check every content table of the game passes before anything is built from it, and the
// one way loading stops on a bad table.
//
// A table's check walks its rows with a TableCheck: each row begins with its index and key (a row
// without a key, or with the key of an earlier row, is a problem), and the table adds its own
// rules (a factory, a text that must format, a place that must be free). Every problem is one
// line, "<table> row <index> (<key>): <what>", the table named as in the code and the index
// counted from 0. A table whose check finds anything stops the program (stop_on_table_problems):
// a game built from a bad table would play a different game than the one authored, so there is
// nothing to recover.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

// Splits a "{name}" pattern into its plain text and the names of its placeholders, in order,
// handing each to `text` and `placeholder`. Returns the pattern's syntax problem (a brace left
// open, a brace that closes nothing), after handing on the rest as plain text; empty when none.
template <class Text, class Placeholder>
std::string parse_pattern(std::string_view pattern, Text&& text, Placeholder&& placeholder) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '}') {
      text(pattern.substr(plain));
      return "a } at byte " + std::to_string(i) + " closes nothing";
    }
    if (pattern[i] != '{') continue;
    const std::size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) {
      text(pattern.substr(plain));
      return "an unclosed { at byte " + std::to_string(i);
    }
    text(pattern.substr(plain, i - plain));
    placeholder(pattern.substr(i + 1, close - i - 1));
    plain = close + 1;
    i = close;
  }
  text(pattern.substr(plain));
  return {};
}

// Whether a numbered pattern must show every one of its numbers.
enum class EveryNumber { may_be_left_out, shown };

// Why the numbered pattern ("{0}", "{1}", ...) cannot be formatted with `numbers` values, or
// empty when it can: a syntax problem, a placeholder that is no number or names a number beyond
// them, or (with EveryNumber::shown) a number it never shows.
std::string numbered_pattern_problem(std::string_view pattern, std::size_t numbers,
                                     EveryNumber every = EveryNumber::may_be_left_out);

// The problems of one table, row by row.
class TableCheck {
 public:
  explicit TableCheck(std::string_view table) : table_(table) {}

  // Begins the row at `index` (counted from 0): a row without a key, or with an earlier row's.
  void row(std::size_t index, std::string_view key);
  void row(std::size_t index, const char* key) { row(index, key ? key : std::string_view()); }
  // A problem of the current row.
  void problem(std::string_view what);
  // "no <what>" when `present` is false: a factory, a method, a panel.
  void require(bool present, std::string_view what);
  // A numbered text of the current row, named `what` ("the status line"), that must format with
  // `numbers` values; a row without the text (null) has nothing to check.
  void text(std::string_view what, std::string_view pattern, std::size_t numbers,
            EveryNumber every = EveryNumber::may_be_left_out);
  void text(std::string_view what, const char* pattern, std::size_t numbers,
            EveryNumber every = EveryNumber::may_be_left_out) {
    if (pattern) text(what, std::string_view(pattern), numbers, every);
  }
  // As text(), for a problem the table's own pattern rules found (empty: none).
  void text_problem(std::string_view what, std::string_view pattern, const std::string& problem);

  // A problem of the table as a whole: "<table>: <what>".
  void table_problem(std::string_view what);

  // The index of a row before the current one whose key is `key`, if any.
  std::optional<std::size_t> earlier_row(std::string_view key) const;

  // Every problem found, one line each; empty when the table is sound.
  const std::string& problems() const { return problems_; }

 private:
  std::string table_;
  std::size_t current_ = 0;
  std::string where_;                   // how the current row's lines begin
  std::vector<std::string_view> keys_;  // the keys of the rows begun, by index
  std::string problems_;
};

// A text a row formats from its own numbers, for check_rows: the "{0}" pattern, how many numbers
// it is given, and what the problem's line calls it.
struct Description {
  const char* pattern = nullptr;  // none: the row has no such text
  std::size_t numbers = 0;
  const char* what = "the text";
};

// A table with no rules of its own beyond the common ones.
struct NoOwnRules {
  template <class Row>
  void operator()(TableCheck&, const Row&) const {}
};

// Checks the rows of a table: each row has a `key` (const char*) and a `factory` (null: none); a
// row with `descriptions()` (a range of Description) has each of its texts checked too; then
// `own(check, row)` adds the table's own rules for the row.
template <class Row, class Own = NoOwnRules>
TableCheck check_rows(std::string_view table, std::span<const Row> rows, Own own = {}) {
  TableCheck check(table);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    check.row(i, row.key);
    check.require(row.factory != nullptr, "factory");
    if constexpr (requires { row.descriptions(); }) {
      for (const Description& d : row.descriptions()) check.text(d.what, d.pattern, d.numbers);
    }
    own(check, row);
  }
  return check;
}

// Stops the program when `problems` holds any: the lines go to the standard error and the
// diagnostic log under "crystalkeep: the tables are inconsistent:", then the program aborts.
// Nothing happens when there are none.
void stop_on_table_problems(const std::string& problems);

}  // namespace ck
