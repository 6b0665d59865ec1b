/*
 * Validates the economy's constant tables and returns the findings as text. Each table's check
 * hands its rows to check_table with two callables, one giving a row's key and one testing its
 * other columns, while a TableCheck gathers the problems. check_economy_tables runs these checks
 * over the game's own tables and joins the strings, so an empty result means that none of them
 * found a problem.
 */
#include "economy/economy_tables.hpp"

#include "common/table_check.hpp"

#include <iterator>
#include <set>

namespace ck {

namespace {

// The problems of one of the economy's tables: each row's key, and what `own(check, row)` finds.
template <class Rows, class Key, class Own>
std::string check_table(std::string_view table, const Rows& rows, Key key, Own own) {
  TableCheck check(table);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // Each row is announced to check before own runs, because own is given no index and its
    // problems must be tied to the row at hand.
    check.row(i, key(rows[i]));
    own(check, rows[i]);
  }
  return check.problems();
}

// A text that shows the one value its row fills it with.
void one_value_text(TableCheck& check, std::string_view what, std::string_view pattern) {
  check.text(what, pattern, 1, EveryNumber::shown);
}

}  // namespace

std::string check_item_rows(std::span<const ItemRow> rows) {
  // Lives outside the row callback, which captures it by reference, so that a place taken by one
  // row is remembered for the later ones.
  std::set<int> places;
  return check_table(
      "kItems", rows, [](const ItemRow& r) { return r.key; },
      [&](TableCheck& check, const ItemRow& r) {
        // A negative panel_place is exempt, so several items may share -1. With places 3, 5, 3 the
        // third row is the one reported, since insert finds its place taken.
        if (r.panel_place >= 0 && !places.insert(r.panel_place).second)
          check.problem("a panel place another item has");
        check.require(!r.icon.empty(), "pickup sprite");
      });
}

std::string check_potion_rows(std::span<const PotionRow* const> rows) {
  return check_table(
      "kPotions", rows, [](const PotionRow* r) { return r->key; },
      [](TableCheck& check, const PotionRow* r) {
        check.require(r->add_user != nullptr, "factory for its user");
        check.require(r->buy != nullptr, "shop method");
        check.require(r->count && r->pool.current, "count or no pool");
        one_value_text(check, "the toast", r->restored);
      });
}

std::string check_item_exchange_offers(std::span<const ItemExchangeOffer> offers) {
  return check_table(
      "kItemExchangeOffers", offers, [](const ItemExchangeOffer& o) { return o.method_name; },
      [](TableCheck& check, const ItemExchangeOffer& o) {
        check.require(o.method != nullptr, "method");
        one_value_text(check, "the caption", o.caption);
      });
}

std::string check_artifact_rows(std::span<const ArtifactRow> rows) {
  return check_table(
      "kArtifacts", rows, [](const ArtifactRow& r) { return r.name; },
      [](TableCheck& check, const ArtifactRow& r) {
        check.require(r.attribute != nullptr, "attribute to add to");
        one_value_text(check, "the gain line", r.gain_line);
        // Takes two values, the layers and the window, without EveryNumber::shown: the lines of
        // 血气壁垒 and 贤者之石 print only {0}, while 屠龙者 prints both.
        check.text("the passive line", r.passive_line, 2);
        one_value_text(check, "the ratio line", r.ratio_line);
      });
}

std::string check_blessing_kinds(std::span<const BlessingKindRow> kinds) {
  return check_table(
      "kBlessingKinds", kinds, [](const BlessingKindRow& k) { return k.method_name; },
      [](TableCheck& check, const BlessingKindRow& k) {
        check.require(k.choose != nullptr, "method");
        check.require(k.value && (k.hero || k.base), "value or nowhere to add it");
        one_value_text(check, "the text", k.text);
      });
}

std::string check_blessing_tiers(std::span<const BlessingTierRow* const> tiers) {
  return check_table(
      "kBlessingTiers", tiers, [](const BlessingTierRow* t) { return t->key; },
      [](TableCheck& check, const BlessingTierRow* t) {
        check.require(t->add != nullptr, "factory");
      });
}

std::string check_economy_tables() {
  return check_item_rows(kItems) + check_potion_rows(kPotions) +
         check_item_exchange_offers(kItemExchangeOffers) + check_artifact_rows(kArtifacts) +
         check_blessing_kinds(kBlessingKinds) + check_blessing_tiers(kBlessingTiers);
}

}  // namespace ck
