/*
 * Damages monsters in contact at intervals: the fixed step advances one timer shared by all
 * contacts, and the contact handler deals damage while it reads 0.
 */
#include "skills/purple_meteor.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "skills/evil_eye.hpp"

namespace ck {

void Active_11_Self::start() {
  if (engine::SoundSource* audio = skill_audio.try_get()) audio->play();
}

void Active_11_Self::fixed_update(float step) {
  const float t = 计时器 + step;
  // Overshoot is dropped, so a 0.05 interval with 0.02 steps burns every third step.
  计时器 = t >= 间隔时间 ? 0 : t;
}

void Active_11_Self::on_trigger_stay(engine::ObjectRef other) {
  if (计时器 != 0) return;
  engine::GameObject* o = other.try_get();
  if (!o || o->tag != "Enemy") return;
  auto* monster = o->get_component<怪物属性>();
  if (!monster || !人物属性::instance || !紫流星) return;
  const float a = 人物属性::instance->total_atk;
  const float k = evil_eye_tier() == EvilEyeTier::II  ? 1.08f
                  : evil_eye_tier() == EvilEyeTier::I ? 1.05f
                                                      : 1.0f;
  // Rounded before the talent factor: attack 100, 0.07 per level and level 2 give 44, then 46.2 at
  // tier I.
  const float damage =
      engine::round_even(a * (每级伤害百分比 * static_cast<float>(紫流星->Lv) + 0.3f)) * k;
  monster->take_damage(damage);
}

void Active_11_Self::damage_Self() {
  scene().destroy(object_ref());
}

}  // namespace ck
