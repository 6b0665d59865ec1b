#include "economy/economy_tables.hpp"

#include <set>
#include <stdexcept>

namespace ck {

namespace {

std::string row_fault(std::string_view table, std::string_view row, std::string_view fault) {
  return std::string(table) + " row " + std::string(row) + ": " + std::string(fault) + "\n";
}

// Adds a fault for a key met before.
void once(std::set<std::string_view>& seen, std::string_view table, std::string_view key,
          std::string& faults) {
  if (key.empty()) faults += row_fault(table, "(no key)", "an empty key");
  if (!seen.insert(key).second) faults += row_fault(table, key, "a duplicate key");
}

}  // namespace

bool formats_with(std::string_view pattern, std::size_t args) {
  std::set<std::size_t> used;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '}') {
      return false;  // a brace that closes nothing
    }
    if (pattern[i] != '{') continue;
    const std::size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos || close == i + 1) return false;
    std::size_t index = 0;
    for (std::size_t k = i + 1; k < close; ++k) {
      const char c = pattern[k];
      if (c < '0' || c > '9' || index > 1000) return false;
      index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    if (index >= args) return false;
    used.insert(index);
    i = close;
  }
  return used.size() == args;
}

std::string check_item_rows(std::span<const ItemRow> rows) {
  std::string faults;
  std::set<std::string_view> keys;
  std::set<int> places;
  for (const ItemRow& row : rows) {
    once(keys, "items", row.key, faults);
    if (row.panel_place >= 0 && !places.insert(row.panel_place).second)
      faults += row_fault("items", row.key, "a panel place another item has");
    if (row.icon.empty()) faults += row_fault("items", row.key, "no pickup sprite");
  }
  return faults;
}

std::string check_potion_rows(std::span<const PotionRow* const> rows) {
  std::string faults;
  std::set<std::string_view> keys;
  for (const PotionRow* row : rows) {
    once(keys, "potions", row->key, faults);
    if (!row->add_user) faults += row_fault("potions", row->key, "no factory for its user");
    if (!row->buy) faults += row_fault("potions", row->key, "no shop method");
    if (!row->count || !row->pool.current)
      faults += row_fault("potions", row->key, "no count or no pool");
    if (!formats_with(row->restored, 1))
      faults += row_fault("potions", row->key,
                          "its toast \"" + std::string(row->restored) + "\" cannot be formatted");
  }
  return faults;
}

std::string check_item_exchange_offers(std::span<const ItemExchangeOffer> offers) {
  std::string faults;
  std::set<std::string_view> keys;
  for (const ItemExchangeOffer& offer : offers) {
    once(keys, "item exchange", offer.method_name, faults);
    if (!offer.method) faults += row_fault("item exchange", offer.method_name, "no method");
    if (!formats_with(offer.caption, 1))
      faults += row_fault("item exchange", offer.method_name,
                          "its caption \"" + std::string(offer.caption) + "\" cannot be formatted");
  }
  return faults;
}

std::string check_artifact_rows(std::span<const ArtifactRow> rows) {
  std::string faults;
  std::set<std::string_view> keys;
  for (const ArtifactRow& row : rows) {
    once(keys, "artifacts", row.name, faults);
    if (!row.attribute) faults += row_fault("artifacts", row.name, "no attribute to add to");
    for (std::string_view line : {row.gain_line, row.ratio_line})
      if (!formats_with(line, 1))
        faults += row_fault("artifacts", row.name,
                            "its line \"" + std::string(line) + "\" cannot be formatted");
  }
  return faults;
}

std::string check_blessing_kinds(std::span<const BlessingKindRow> kinds) {
  std::string faults;
  std::set<std::string_view> keys;
  for (const BlessingKindRow& kind : kinds) {
    once(keys, "blessing kinds", kind.method_name, faults);
    if (!kind.choose) faults += row_fault("blessing kinds", kind.method_name, "no method");
    if (!kind.value || (!kind.hero && !kind.base))
      faults += row_fault("blessing kinds", kind.method_name, "no value or nowhere to add it");
    if (!formats_with(kind.text, 1))
      faults += row_fault("blessing kinds", kind.method_name,
                          "its text \"" + std::string(kind.text) + "\" cannot be formatted");
  }
  return faults;
}

std::string check_blessing_tiers(std::span<const BlessingTierRow* const> tiers) {
  std::string faults;
  std::set<std::string_view> keys;
  for (const BlessingTierRow* tier : tiers) {
    once(keys, "blessing tiers", tier->key, faults);
    if (!tier->add) faults += row_fault("blessing tiers", tier->key, "no factory");
  }
  return faults;
}

std::string check_economy_tables() {
  return check_item_rows(kItems) + check_potion_rows(kPotions) +
         check_item_exchange_offers(kItemExchangeOffers) + check_artifact_rows(kArtifacts) +
         check_blessing_kinds(kBlessingKinds) + check_blessing_tiers(kBlessingTiers);
}

void require_sound_economy_tables() {
  const std::string faults = check_economy_tables();
  if (!faults.empty()) throw std::logic_error("the economy's tables are not sound:\n" + faults);
}

}  // namespace ck
