// The crafting materials of a run, one row each: magic ore, star marks and the five star stones.
// A row is the one definition of its item: the key its record is kept under (also its name on
// every panel), the star marks smelting one unit yields, its place on the merchants' panels, and
// the sprite and tint of the pickup that lies in the world.
//
// The table's own order is the run's item list (common to mythic by rarity); the blacksmith's
// smelting tab and the item exchange show the stones in their panel order, where the legendary
// stone comes before the epic one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/math.hpp"

namespace ck {

struct ItemRow {
  std::string_view key;     // the record's key and the item's name
  std::int32_t star_marks;  // 产出星之痕: star marks for smelting one unit (0: not smelted)
  int panel_place;          // place on the smelting tab and the item exchange; -1: on neither
  std::string_view icon;    // the pickup's sprite
  engine::Color tint;       // the pickup's tint

  // The record's itemId: the place in the run's item list, from 1.
  constexpr std::int32_t id() const;
};

// Ore teal; the star stones white, blue, purple, orange and red from common to mythic; the star
// mark pink.
inline constexpr ItemRow kItems[] = {
    {"魔矿石", 0, 0, "pickup_魔矿石", {0.3f, 0.85f, 0.8f, 1}},
    {"星之痕", 0, -1, "pickup_星之痕", {1, 0.6f, 0.85f, 1}},
    {"普通星石", 1, 1, "pickup_普通星石", {0.92f, 0.92f, 0.9f, 1}},
    {"稀有星石", 2, 2, "pickup_稀有星石", {0.35f, 0.6f, 1, 1}},
    {"史诗星石", 5, 4, "pickup_史诗星石", {0.75f, 0.4f, 1, 1}},
    {"传说星石", 10, 3, "pickup_传说星石", {1, 0.65f, 0.2f, 1}},
    {"神话星石", 25, 5, "pickup_神话星石", {1, 0.3f, 0.3f, 1}},
};

constexpr std::int32_t ItemRow::id() const {
  for (std::size_t i = 0; i < std::size(kItems); ++i)
    if (kItems[i].key == key) return static_cast<std::int32_t>(i + 1);
  return 0;
}

namespace detail {
// Not constexpr: reaching it in a constant expression stops the compile.
inline void no_item_with_that_key() {}
}  // namespace detail

// The row of `key`; a key that names no item does not compile.
consteval const ItemRow& item_row(std::string_view key) {
  for (const ItemRow& row : kItems)
    if (row.key == key) return row;
  detail::no_item_with_that_key();
  return kItems[0];
}

// The items on the merchants' panels, in their panel order.
consteval auto items_on_panels() {
  constexpr std::size_t n = static_cast<std::size_t>(std::count_if(
      std::begin(kItems), std::end(kItems), [](const ItemRow& r) { return r.panel_place >= 0; }));
  std::array<const ItemRow*, n> out{};
  std::size_t k = 0;
  for (const ItemRow& row : kItems)
    if (row.panel_place >= 0) out[k++] = &row;
  std::sort(out.begin(), out.end(),
            [](const ItemRow* a, const ItemRow* b) { return a->panel_place < b->panel_place; });
  return out;
}
inline constexpr auto kItemsOnPanels = items_on_panels();

// The stones of the smelting tab: those that yield star marks, in their panel order.
consteval auto smelted_stones() {
  constexpr std::size_t n =
      static_cast<std::size_t>(std::count_if(kItemsOnPanels.begin(), kItemsOnPanels.end(),
                                             [](const ItemRow* r) { return r->star_marks > 0; }));
  std::array<const ItemRow*, n> out{};
  std::size_t k = 0;
  for (const ItemRow* row : kItemsOnPanels)
    if (row->star_marks > 0) out[k++] = row;
  return out;
}
inline constexpr auto kSmeltedStones = smelted_stones();

}  // namespace ck
