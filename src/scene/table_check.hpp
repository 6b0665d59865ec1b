// The checks every content table of the scene passes before the scene is built from it: each row
// has a key of its own and a factory, and each text it formats from its own numbers formats. A
// failed check names the table and the row; building stops on it, since a scene built from a bad
// table would play a different game than the one authored.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ck::content {

// A text a row formats from its own numbers: the "{0}" pattern and how many numbers it is given.
struct Description {
  const char* pattern = nullptr;  // none: the row has no such text
  std::size_t numbers = 0;
};

// Whether `pattern` formats with `numbers` arguments: every "{" opens a placeholder "{n}" whose
// n names one of them, and every placeholder is closed. (The format itself leaves a placeholder it
// cannot fill as written, which a player would then read.)
bool formats(std::string_view pattern, std::size_t numbers);

// How a problem of row `i` of `table` begins: "<table> row <i> (<key>): ".
std::string row_name(std::string_view table, std::size_t i, const char* key);

// The problems of one table, one line each ("<table> row <i> (<key>): ..."); empty when there
// are none. A row is anything with a `key` (const char*) and a `factory` (null: none); a row that
// has `descriptions()` has each of them checked too.
template <class Row>
std::string check_rows(std::string_view table, std::span<const Row> rows) {
  std::string problems;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const std::string_view key = row.key ? row.key : "";
    const std::string where = row_name(table, i, row.key);
    if (key.empty()) problems += where + "no key\n";
    for (std::size_t j = 0; j < i; ++j)
      if (!key.empty() && rows[j].key && key == rows[j].key)
        problems += where + "the key of row " + std::to_string(j) + " again\n";
    if (!row.factory) problems += where + "no factory\n";
    if constexpr (requires { row.descriptions(); }) {
      for (const Description& d : row.descriptions())
        if (d.pattern && !formats(d.pattern, d.numbers))
          problems += where + "the text \"" + d.pattern + "\" does not format with " +
                      std::to_string(d.numbers) + (d.numbers == 1 ? " number\n" : " numbers\n");
    }
  }
  return problems;
}

// Stops the program with `problems` when there are any: written to the standard error and the
// diagnostic log, then abort.
void stop_on_problems(std::string_view what, const std::string& problems);

}  // namespace ck::content
