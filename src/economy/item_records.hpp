// Item_SO: the record of one kind of crafting material (magic ore, star marks, the star stones).
// The record is the inventory slot itself: every component that names the same record sees and
// changes the same count. Records live in the scene's records, so their counts survive a reload;
// the start of each run sets them back to 0.
#pragma once

#include <cstdint>
#include <string>

namespace ck {

struct Item_SO {
  std::int32_t itemId = 0;      // authored; no rule reads it
  std::string itemName;         // authored; no rule reads it
  std::int32_t itemCount = 0;   // how many the hero holds in this run
  std::int32_t 产出星之痕 = 0;  // star marks gained by smelting one unit
};

}  // namespace ck
