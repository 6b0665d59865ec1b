/*
 * Shows the six crystal counts and turns a press into health or mana. Every class pairs an update
 * that calls show_count with a 回复 that calls drink, and differs only in the wallet field, the
 * hero's pool, the amount and the message it passes. The counts live in ThingsManager, so a
 * purchase or a drink shows at the next update.
 */
#include "economy/potion_users.hpp"

#include <string>

#include "common/messages.hpp"
#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

namespace {

// The pointer to member picks the crystal, so one function serves all six labels.
void show_count(engine::Ref<engine::Text>& label, float ThingsManager::*crystal) {
  if (!ThingsManager::instance) return;
  if (engine::Text* text = label.try_get())
    text->set_text(engine::format_fixed("{0}", ThingsManager::instance->*crystal));
}

// Drinks one crystal: without one nothing happens and nothing is said. The health and mana may
// go over their maxima here; the hero's own clamp takes the surplus away.
template <class Amount, class Toast>
void drink(float ThingsManager::*crystal, float 人物属性::*pool, Amount amount, Toast toast) {
  ThingsManager* things = ThingsManager::instance;
  人物属性* hero = 人物属性::instance;
  if (!things || !hero) return;
  float& carried = things->*crystal;
  // Counts are floats, so the test is for a whole crystal; anything below 1 would go negative.
  if (carried < 1) return;
  carried -= 1;
  // The amount is computed once, from the hero before the change, and used for both the pool and
  // the message. The message therefore names the full amount even when part of it is later clamped
  // away.
  float restored = amount(*hero);
  hero->*pool += restored;
  // The qualification is needed because the parameter toast hides the function of that name.
  ck::toast(toast(restored));
}

}  // namespace

void 使用初级红::update(float /*dt*/) {
  show_count(count, &ThingsManager::初级红水晶);
}
void 使用初级红::回复() {
  drink(
      &ThingsManager::初级红水晶, &人物属性::p_current_hp, [](const 人物属性&) { return 200.0f; },
      [](float) { return std::string("回复200点生命值!"); });
}

void 使用中级红::update(float /*dt*/) {
  show_count(count, &ThingsManager::中级红水晶);
}
void 使用中级红::回复() {
  drink(
      &ThingsManager::中级红水晶, &人物属性::p_current_hp, [](const 人物属性&) { return 2000.0f; },
      [](float) { return std::string("回复2000点生命值!"); });
}

void 使用高级红::update(float /*dt*/) {
  show_count(count, &ThingsManager::高级红水晶);
}
// The share is rounded before it is added, so the pool gains exactly the number shown: a maximum
// of 1234 gives 370.2, restored as 370.
void 使用高级红::回复() {
  drink(
      &ThingsManager::高级红水晶, &人物属性::p_current_hp,
      [](const 人物属性& hero) { return engine::round_even(hero.p_maxhp * 0.3f); },
      [](float restored) { return engine::format("回复{0}点生命值!", restored); });
}

void 使用初级蓝::update(float /*dt*/) {
  show_count(count, &ThingsManager::初级蓝水晶);
}
void 使用初级蓝::回复() {
  drink(
      &ThingsManager::初级蓝水晶, &人物属性::p_current_mp, [](const 人物属性&) { return 50.0f; },
      [](float) { return std::string("回复50点魔法值"); });
}

void 使用中级蓝::update(float /*dt*/) {
  show_count(count, &ThingsManager::中级蓝水晶);
}
void 使用中级蓝::回复() {
  drink(
      &ThingsManager::中级蓝水晶, &人物属性::p_current_mp, [](const 人物属性&) { return 150.0f; },
      [](float) { return std::string("回复150点魔法值!"); });
}

void 使用高级蓝::update(float /*dt*/) {
  show_count(count, &ThingsManager::高级蓝水晶);
}
// Works like the large red crystal, on mana: a maximum of 333 gives 149.85, restored as 150.
void 使用高级蓝::回复() {
  drink(
      &ThingsManager::高级蓝水晶, &人物属性::p_current_mp,
      [](const 人物属性& hero) { return engine::round_even(hero.p_maxmp * 0.45f); },
      [](float restored) { return engine::format("回复{0}点魔法值!", restored); });
}

}  // namespace ck
