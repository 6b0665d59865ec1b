// The exchanges: at the flower spirit's it spends the memory fragments (the next forge's materials
// first, coins with the rest), at the paladin's the trial souls.
#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "allies/blessings.hpp"
#include "defence/save_load_manager.hpp"
#include "economy/blacksmith.hpp"
#include "economy/exchanges.hpp"
#include "economy/things_manager.hpp"
#include "engine/ui.hpp"
#include "headless/errands/errand_table.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

using engine::GameObject;

namespace {

// ---- the fragments ----
std::int32_t fragments() {
  return SaveLoadManager::instance ? SaveLoadManager::instance->current_memory : 0;
}

// Not constexpr: reaching it in a constant expression stops the compile.
inline void no_such_offer() {}

// The item exchange's offer of `item`, and its offer of coins; one it lacks does not compile.
// An offer is known by its name ("兑换" and the item's key): under the sanitizers a constant
// expression may not test its row's address against null.
consteval const ItemExchangeOffer& offer_of(std::string_view item) {
  constexpr std::string_view kExchange = "兑换";
  for (const ItemExchangeOffer& offer : kItemExchangeOffers)
    if (offer.method_name.starts_with(kExchange) &&
        offer.method_name.substr(kExchange.size()) == item)
      return offer;
  no_such_offer();
  return kItemExchangeOffers[0];
}
consteval const ItemExchangeOffer& coins_offer() {
  for (const ItemExchangeOffer& offer : kItemExchangeOffers)
    if (offer.method == &兑换物品::兑换金币) return offer;
  no_such_offer();
  return kItemExchangeOffers[0];
}
constexpr const ItemExchangeOffer& kOreOffer = offer_of(kOre);
constexpr const ItemExchangeOffer& kLegendaryStoneOffer = offer_of(kLegendaryStone);
constexpr const ItemExchangeOffer& kCoinsOffer = coins_offer();

// Buys up to `units` of `offer` with the fragments held: writes the number into the offer's box
// and presses its button (each named after the offer's method).
void buy(engine::Scene& scene, const ItemExchangeOffer& offer, std::int32_t units) {
  const std::string method(offer.method_name);
  GameObject* b = scene.find(method + "按钮");
  兑换物品* exchange = b && b->parent() ? b->parent()->get_component<兑换物品>() : nullptr;
  if (!exchange || exchange->price <= 0) return;
  units = std::min(units, fragments() / exchange->price);
  if (units <= 0) return;
  GameObject* box = scene.find(method + "数量框");
  auto* field = box ? box->get_component<engine::InputField>() : nullptr;
  if (!field) return;
  field->set_text(std::to_string(units));
  click_button(scene, (method + "按钮").c_str());
}
// Enough for what it buys: a forge's materials one by one, or any coins.
bool wants_fragments_spent(Pilot& p) {
  if (p.profile.uses(System::artifacts) && any_unforged(p.scene()))
    return fragments() >= std::min(kOreOffer.price, kLegendaryStoneOffer.price) &&
           (held(p, kOre) < kForgeOre ? fragments() >= kOreOffer.price
                                      : held(p, kLegendaryStone) < kForgeLegendaryStones &&
                                            fragments() >= kLegendaryStoneOffer.price);
  return fragments() > 0;
}

After spend_fragments(Pilot& p) {
  engine::Scene& scene = p.scene();
  // While an artifact waits to be forged (and he forges), the fragments are saved for its
  // materials; coins take them otherwise.
  if (p.profile.uses(System::artifacts) && any_unforged(scene)) {
    buy(scene, kOreOffer, kForgeOre - held(p, kOre));
    buy(scene, kLegendaryStoneOffer, kForgeLegendaryStones - held(p, kLegendaryStone));
    return After::walk_away;
  }
  buy(scene, kCoinsOffer, std::numeric_limits<std::int32_t>::max());
  return After::walk_away;
}

// ---- the trial souls ----
// The offers it takes, turn about: the divine blessing (more blessings from the same kills) while
// it picks blessings, and the critical bonuses.
constexpr const char* kBlessingSoulOffers[] = {"兑换神之祝福按钮", "兑换碎甲按钮", "兑换锐利按钮"};
constexpr const char* kCriticalSoulOffers[] = {"兑换碎甲按钮", "兑换锐利按钮"};
// It stops after this many exchanges in one visit, whatever is left.
constexpr int kMostPerVisit = 64;

试炼之魂兑换* soul_exchange(engine::Scene& scene) {
  GameObject* o = scene.find(scene_names::kPaladinPanel);
  return o ? o->get_component<试炼之魂兑换>() : nullptr;
}

bool souls_to_spend(engine::Scene& scene) {
  const 试炼之魂兑换* exchange = soul_exchange(scene);
  return exchange && exchange->可兑换 > 0 && ThingsManager::instance &&
         ThingsManager::instance->试炼之魂 > 0;
}
bool wants_souls_spent(Pilot& p) {
  return souls_to_spend(p.scene());
}

After spend_souls(Pilot& p) {
  engine::Scene& scene = p.scene();
  const bool blessings = p.profile.uses(System::blessings) && 勇气与信念管理器::instance &&
                         勇气与信念管理器::instance->勇气与信念;
  const std::span<const char* const> offers =
      blessings ? std::span<const char* const>(kBlessingSoulOffers) : kCriticalSoulOffers;
  for (int i = 0; i < kMostPerVisit && souls_to_spend(scene); ++i) {
    const 试炼之魂兑换* exchange = soul_exchange(scene);
    const std::int32_t before = exchange->已兑换;
    click_button(scene, offers[static_cast<std::size_t>(before) % offers.size()]);
    if (exchange->已兑换 == before) break;
  }
  return After::walk_away;
}

}  // namespace

constinit const ErrandHooks kFragmentErrand{.wanted = wants_fragments_spent,
                                            .npc = scene_names::kFlowerSpirit,
                                            .at_panel = spend_fragments};
constinit const ErrandHooks kSoulErrand{
    .wanted = wants_souls_spent, .npc = scene_names::kPaladin, .at_panel = spend_souls};

}  // namespace ck::autoplay
