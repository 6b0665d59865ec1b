#include "skills/thunderstorm.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "skills/evil_eye.hpp"

namespace ck {

using engine::round_even;

void Active_10_Self::start() {
  if (engine::SoundSource* audio = skill_audio.try_get()) audio->play();
}

void Active_10_Self::on_trigger_enter(engine::ObjectRef other) {
  engine::GameObject* o = other.try_get();
  if (!o || o->tag != "Enemy") return;
  auto* monster = o->get_component<怪物属性>();
  if (!monster || !人物属性::instance || !雷暴) return;
  const float a = 人物属性::instance->total_atk;
  const float p = 每级伤害百分比;
  const auto l = static_cast<float>(雷暴->Lv);
  float damage = 0;
  switch (evil_eye_tier()) {
    case EvilEyeTier::none:
      damage = round_even(a * (p * l + 0.5f));
      break;
    case EvilEyeTier::I:
      damage = round_even(a * (p * l + 0.5f)) * 1.3f;
      break;
    // Tier II leaves out the base of 0.5.
    case EvilEyeTier::II:
      damage = round_even(a * p * l) * 1.5f * 1.5f;
      break;
  }
  monster->take_damage(damage);
}

void Active_10_Self::damage_Self() {
  scene().destroy(object_ref());
}

}  // namespace ck
