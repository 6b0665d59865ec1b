/*
 * Spawns healing potions around the hero on a timer and heals him when one is picked up. The
 * spawner and the potions share only the tier flags in TalentStaste: update picks the period from
 * them, and a potion picks its heal from them when touched, not when placed.
 */
#include "talents/heavenly_sound.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/talent_flags.hpp"
#include "talents/talent_table.hpp"
#include "world/teleports.hpp"

namespace ck {

using engine::GameObject;

namespace {
// The periods and the heals are the two tiers' numbers.
constexpr float kPeriodI = talents::天籁I.numbers[0];
constexpr float kPeriodII = talents::天籁II.numbers[0];
constexpr double kPotionLifetime = 5;
constexpr float kHealShareI = talents::天籁I.numbers.share(1);
constexpr float kHealShareII = talents::天籁II.numbers.share(1);

// The hero as the teleports know him; before they exist, the object of his attributes.
const GameObject* hero_object() {
  // A manager whose 玩家 is gone also falls through to the attributes' object.
  if (Trans_Manager::instance)
    if (const GameObject* o = Trans_Manager::instance->玩家.try_get()) return o;
  return 人物属性::instance ? &人物属性::instance->game_object() : nullptr;
}
}  // namespace

void 天籁I::skill() {
  if (TalentStaste::instance) TalentStaste::instance->天籁I = true;
}

void 天籁I::update(float dt) {
  计时器 += dt;
  const TalentStaste* t = TalentStaste::instance;
  if (!t) return;
  if (t->天籁I && 计时器 >= kPeriodI) {
    spawn();
    计时器 = 0;
  }
  // Both tiers share one timer, so learning tier II with 8.5 s already counted brings a potion on
  // the next update.
  if (t->天籁II && 计时器 >= kPeriodII) {
    spawn();
    计时器 = 0;
  }
}

void 天籁I::spawn() {
  const GameObject* hero = hero_object();
  // The caller resets the timer regardless, so a skipped spawn waits a full period.
  if (!血瓶 || !hero) return;
  engine::Random& random = scene().random();
  engine::Vec3 at = hero->world_position();
  // Independent draws fill a square: with 范围 3, a corner lies about 4.2 from the hero.
  at.x += random.range(-范围, 范围);
  at.y += random.range(-范围, 范围);
  at.z = 0;
  scene().instantiate(*血瓶, at);
}

void 血瓶::start() {
  scene().destroy(object_ref(), kPotionLifetime);
}

void 血瓶::on_trigger_enter(engine::ObjectRef other) {
  const GameObject* o = other.try_get();
  if (!o || o->tag != "Player") return;
  const TalentStaste* t = TalentStaste::instance;
  // The heal goes to the hero's attributes, whichever object tagged Player touched the potion.
  人物属性* hero = 人物属性::instance;
  if (!t || !hero) return;
  if (t->天籁I) {
    // A maximum health of 1000 gives 50 here and 100 at tier II.
    hero->p_current_hp += engine::round_even(hero->p_maxhp * kHealShareI);
    scene().destroy(object_ref());
  }
  if (t->天籁II) {
    hero->p_current_hp += engine::round_even(hero->p_maxhp * kHealShareII);
    scene().destroy(object_ref());
  }
}

}  // namespace ck
