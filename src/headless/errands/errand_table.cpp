#include "headless/errands/errand_table.hpp"

#include <algorithm>
#include <set>
#include <string_view>

#include "scene/npc_table.hpp"

namespace ck::autoplay {

std::vector<const ErrandRow*> in_decision_order(std::span<const ErrandRow> rows) {
  std::vector<const ErrandRow*> order;
  for (const ErrandRow& row : rows) order.push_back(&row);
  std::ranges::stable_sort(order, {}, &ErrandRow::place);
  return order;
}

std::string check_errands(std::span<const ErrandRow> rows) {
  std::string problems;
  auto fault = [&](const ErrandRow& row, std::string_view what) {
    problems +=
        std::string("errand ") + (row.key ? row.key : "(no key)") + ": " + std::string(what) + "\n";
  };
  std::set<std::string_view> keys;
  std::set<int> places;
  for (const ErrandRow& row : rows) {
    if (!row.key || !*row.key) fault(row, "no key");
    if (row.key && !keys.insert(row.key).second) fault(row, "its key is used twice");
    if (!row.name || !*row.name) fault(row, "no name");
    if (!places.insert(row.place).second) fault(row, "its place is used twice");
    const bool town = row.wanted || row.npc || row.at_panel;
    if (!row.new_run && !row.each_frame && !row.away && !row.guard && !row.claims_coins &&
        !row.spend_anywhere && !town)
      fault(row, "no function");
    if (town && !(row.wanted && row.npc && row.at_panel))
      fault(row, "a town errand needs its test, its NPC and its work at the panel");
    if (row.npc && !town::npc(row.npc)) fault(row, "its NPC is not in the town");
  }
  return problems;
}

void spend_spare(Pilot& p, bool fighting) {
  for (const ErrandRow* row : p.errands()) {
    if (row->claims_coins && row->claims_coins(p, fighting)) return;
    if (row->spend_anywhere) row->spend_anywhere(p);
  }
}

}  // namespace ck::autoplay
