/*
 * Deals damage once per contact entry, scaled from the hero's attack, the record's level and the
 * talent tier.
 */
#include "skills/shockwave.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "skills/evil_eye.hpp"

namespace ck {

void Active_12_Self::start() {
  if (engine::SoundSource* audio = skill_audio.try_get()) audio->play();
  // Scheduled at the start, so a wave that hits nothing is removed too.
  scene().destroy(object_ref(), kLifetime);
}

void Active_12_Self::on_trigger_enter(engine::ObjectRef other) {
  engine::GameObject* o = other.try_get();
  if (!o || o->tag != "Enemy") return;
  auto* monster = o->get_component<怪物属性>();
  if (!monster || !人物属性::instance || !冲击波) return;
  const float a = 人物属性::instance->total_atk;
  const float k = evil_eye_tier() == EvilEyeTier::II  ? 1.5f
                  : evil_eye_tier() == EvilEyeTier::I ? 1.3f
                                                      : 1.0f;
  const float ratio = 每级攻击提升百分比 * static_cast<float>(冲击波->Lv) + 3;
  monster->take_damage(engine::round_even(a * ratio * k));
}

}  // namespace ck
