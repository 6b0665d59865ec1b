// The check of the economy's and the blessings' tables: the items, the potion crystals, the item
// exchange's offers, the artifacts, the blessing kinds and the Courage-and-Faith tiers. Each
// problem is one line naming its table and its row (common/table_check.hpp): a duplicate key, a row
// without its factory (or the method its button calls), a text that does not show the one value
// its row fills it with.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "allies/blessings.hpp"
#include "economy/blacksmith.hpp"
#include "economy/exchanges.hpp"
#include "economy/item_table.hpp"
#include "economy/potions.hpp"

namespace ck {

std::string check_item_rows(std::span<const ItemRow> rows);
std::string check_potion_rows(std::span<const PotionRow* const> rows);
std::string check_item_exchange_offers(std::span<const ItemExchangeOffer> offers);
std::string check_artifact_rows(std::span<const ArtifactRow> rows);
std::string check_blessing_kinds(std::span<const BlessingKindRow> kinds);
std::string check_blessing_tiers(std::span<const BlessingTierRow* const> tiers);

// All of the game's economy and blessing tables; empty when they are sound. Building the town
// stops on any problem (stop_on_table_problems).
std::string check_economy_tables();

}  // namespace ck
