/*
 * Moves crystals between the shop, the wallet in ThingsManager and the hero, with the given
 * PotionRow selecting the count, price and pool through member pointers.
 */
#include "economy/potions.hpp"

#include "common/messages.hpp"
#include "engine/numbers.hpp"

namespace ck {

float PotionRow::restores(const 人物属性& hero) const {
  // A share of the maximum is rounded: 0.3 of 1234 is 370.2, so 370 is restored.
  return pool.maximum ? engine::round_even(hero.*pool.maximum * amount) : amount;
}

void show_potion_count(engine::Ref<engine::Text>& label, const PotionRow& row) {
  if (!ThingsManager::instance) return;
  if (engine::Text* text = label.try_get())
    text->set_text(engine::format_fixed("{0}", ThingsManager::instance->*row.count));
}

void drink_potion(const PotionRow& row) {
  ThingsManager* things = ThingsManager::instance;
  人物属性* hero = 人物属性::instance;
  if (!things || !hero) return;
  float& carried = things->*row.count;
  if (carried < 1) return;
  carried -= 1;
  // Computed once, so the toast names the same amount that is added, before any clamp.
  const float restored = row.restores(*hero);
  hero->*row.pool.current += restored;
  toast(engine::format(row.restored, restored));
}

void 红蓝水晶::购买(const PotionRow& row) {
  ThingsManager* things = ThingsManager::instance;
  if (!things) return;
  if (things->coin < row.price) {
    toast(std::string(kPotionShortOfCoins));
    return;
  }
  // A reference, so the increment below writes to the wallet itself.
  float& carried = things->*row.count;
  // Carrying 4 still allows a fifth.
  if (carried >= kPotionCarryLimit) {
    toast(engine::format(kPotionOverLimit, kPotionCarryLimit));
    return;
  }
  things->coin -= row.price;
  carried += 1;
  toast(engine::format(kPotionObtained, row.key));
}

}  // namespace ck
