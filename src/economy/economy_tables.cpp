#include "economy/economy_tables.hpp"

#include <set>
#include <stdexcept>

namespace ck {

namespace {

// The faults of a table: a row whose key is empty or met before, and what `check` finds in each
// row. `check(row, fault)` calls `fault(text)` for each fault of the row, or
// `format(text, pattern, args)` for a text that must format with that many values.
template <class Rows, class Key, class Check>
std::string check_table(std::string_view table, const Rows& rows, Key key, Check check) {
  std::string faults;
  std::set<std::string_view> seen;
  for (const auto& row : rows) {
    const std::string_view k = key(row);
    auto fault = [&](std::string_view text) {
      faults += std::string(table) + " row " + std::string(k.empty() ? "(no key)" : k) + ": " +
                std::string(text) + "\n";
    };
    auto format = [&](std::string_view what, std::string_view pattern, std::size_t args) {
      if (!formats_with(pattern, args))
        fault(std::string(what) + " \"" + std::string(pattern) + "\" cannot be formatted");
    };
    if (k.empty()) fault("an empty key");
    if (!seen.insert(k).second) fault("a duplicate key");
    check(row, fault, format);
  }
  return faults;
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
  std::set<int> places;
  return check_table(
      "items", rows, [](const ItemRow& r) { return r.key; },
      [&](const ItemRow& r, auto fault, auto) {
        if (r.panel_place >= 0 && !places.insert(r.panel_place).second)
          fault("a panel place another item has");
        if (r.icon.empty()) fault("no pickup sprite");
      });
}

std::string check_potion_rows(std::span<const PotionRow* const> rows) {
  return check_table(
      "potions", rows, [](const PotionRow* r) { return r->key; },
      [](const PotionRow* r, auto fault, auto format) {
        if (!r->add_user) fault("no factory for its user");
        if (!r->buy) fault("no shop method");
        if (!r->count || !r->pool.current) fault("no count or no pool");
        format("its toast", r->restored, 1);
      });
}

std::string check_item_exchange_offers(std::span<const ItemExchangeOffer> offers) {
  return check_table(
      "item exchange", offers, [](const ItemExchangeOffer& o) { return o.method_name; },
      [](const ItemExchangeOffer& o, auto fault, auto format) {
        if (!o.method) fault("no method");
        format("its caption", o.caption, 1);
      });
}

std::string check_artifact_rows(std::span<const ArtifactRow> rows) {
  return check_table(
      "artifacts", rows, [](const ArtifactRow& r) { return r.name; },
      [](const ArtifactRow& r, auto fault, auto format) {
        if (!r.attribute) fault("no attribute to add to");
        format("its line", r.gain_line, 1);
        format("its line", r.ratio_line, 1);
      });
}

std::string check_blessing_kinds(std::span<const BlessingKindRow> kinds) {
  return check_table(
      "blessing kinds", kinds, [](const BlessingKindRow& k) { return k.method_name; },
      [](const BlessingKindRow& k, auto fault, auto format) {
        if (!k.choose) fault("no method");
        if (!k.value || (!k.hero && !k.base)) fault("no value or nowhere to add it");
        format("its text", k.text, 1);
      });
}

std::string check_blessing_tiers(std::span<const BlessingTierRow* const> tiers) {
  return check_table(
      "blessing tiers", tiers, [](const BlessingTierRow* t) { return t->key; },
      [](const BlessingTierRow* t, auto fault, auto) {
        if (!t->add) fault("no factory");
      });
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
