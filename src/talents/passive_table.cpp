#include "talents/passive_table.hpp"

#include <string_view>

namespace ck {

std::string check_passives(std::span<const PassiveRow* const> rows) {
  std::string problems;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PassiveRow* row = rows[i];
    const std::string at = "passive table, row " + std::to_string(i + 1);
    if (!row || !row->key) {
      problems += at + ": has no key\n";
      continue;
    }
    const std::string named = at + " (" + row->key + "): ";
    for (std::size_t j = 0; j < i; ++j)
      if (rows[j] && rows[j]->key && std::string_view(rows[j]->key) == row->key)
        problems += named + "its key is row " + std::to_string(j + 1) + "'s too\n";
    if (!row->add) problems += named + "no factory adds its components\n";
    if (row->burst.sprite && row->burst.radius <= 0) problems += named + "its burst has no size\n";
  }
  return problems;
}

}  // namespace ck
