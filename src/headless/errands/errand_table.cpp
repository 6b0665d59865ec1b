/*
 * Sorts and filters errand rows, checks a table of them, and shares out spare coins. The sorted
 * lists hold pointers into the caller's rows, so those must outlive them. spend_spare() reads each
 * row's hooks without a null test and so relies on `does` being set, which check_errands() reports
 * on.
 */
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

std::vector<const ErrandRow*> in_decision_order(std::span<const ErrandRow> rows,
                                                const Profile& profile) {
  std::vector<const ErrandRow*> order = in_decision_order(rows);
  // A row without a `runs` test stays for every profile.
  std::erase_if(order, [&](const ErrandRow* row) { return row->runs && !row->runs(profile); });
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
    // The later row is the one reported, so three rows sharing a key give two lines.
    if (row.key && !keys.insert(row.key).second) fault(row, "its key is used twice");
    if (!row.name || !*row.name) fault(row, "no name");
    if (!places.insert(row.place).second) fault(row, "its place is used twice");
    if (!row.does) {
      fault(row, "no hooks");
      continue;
    }
    const ErrandHooks& h = *row.does;
    // One of the three is enough to count as a town errand, so a half-filled row gets the fault
    // about its missing parts and not "no function".
    const bool town = h.wanted || h.npc || h.at_panel;
    if (!h.new_run && !h.each_frame && !h.away && !h.guard && !h.claims_coins &&
        !h.spend_anywhere && !town)
      fault(row, "no function");
    if (town && !(h.wanted && h.npc && h.at_panel))
      fault(row, "a town errand needs its test, its NPC and its work at the panel");
    if (h.npc && !town::npc(h.npc)) fault(row, "its NPC is not in the town");
  }
  return problems;
}

void spend_spare(Pilot& p, bool fighting) {
  for (const ErrandRow* row : p.errands()) {
    const ErrandHooks& h = *row->does;
    // The claim is asked before the row's own spending. If the row at place 4 claims, place 3 has
    // had its turn, while 4 and those after it spend nothing.
    if (h.claims_coins && h.claims_coins(p, fighting)) return;
    if (h.spend_anywhere) h.spend_anywhere(p);
  }
}

}  // namespace ck::autoplay
