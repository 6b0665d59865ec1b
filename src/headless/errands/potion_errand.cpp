// Potions: the hero drinks a small red crystal when he is hurt, and buys them at the merchant's
// when he has too few and coins to spare.
#include "economy/potions.hpp"
#include "economy/things_manager.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

namespace {

// The crystal it drinks and buys: the small red one, the first of the potions' rows, whose shop
// and drink buttons are the first of theirs.
constexpr const PotionRow& kSmallRed = *kPotions[0];
static_assert(&kSmallRed == &potions::初级红);
// Keeps this many in the bag, and buys one only with the price of this many in the purse.
constexpr float kKept = 2;
constexpr float kBuyWithPrices = 3;

float carried(const ThingsManager& things) {
  return things.*kSmallRed.count;
}

void each_frame(Pilot& p) {
  const ThingsManager* things = ThingsManager::instance;
  const 人物属性* hero = 人物属性::instance;
  if (things && hero && hero->p_maxhp > 0 && hero->p_current_hp < hero->p_maxhp * kDrinkBelow &&
      carried(*things) > 0)
    click_button(p.scene(), scene_names::kDrinkPotionButtons[0]);
}

bool wanted(Pilot&) {
  const ThingsManager& things = *ThingsManager::instance;
  return carried(things) < kKept && things.coin >= kSmallRed.price * kBuyWithPrices;
}

After at_panel(Pilot& p) {
  click_button(p.scene(), scene_names::kBuyPotionButtons[0]);
  return After::walk_away;
}

}  // namespace

constinit const ErrandHooks kPotionErrand{.each_frame = each_frame,
                                          .wanted = wanted,
                                          .npc = scene_names::kMerchant,
                                          .at_panel = at_panel};

}  // namespace ck::autoplay
