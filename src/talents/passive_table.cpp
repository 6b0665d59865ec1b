/*
 * Checks the rows in order and gathers the problems of all of them; a null row or key ends that
 * row's checks early, as the later ones read the row.
 */
#include "talents/passive_table.hpp"

#include "common/table_check.hpp"

namespace ck {

std::string check_passives(std::span<const PassiveRow* const> rows) {
  TableCheck check("kArtifactPassives");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PassiveRow* row = rows[i];
    check.row(i, row ? row->key : nullptr);
    if (!row || !row->key) continue;
    check.require(row->add != nullptr, "factory");
    if (row->burst.sprite && row->burst.radius <= 0) check.problem("its burst has no size");
  }
  return check.problems();
}

}  // namespace ck
