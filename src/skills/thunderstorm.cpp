/*
 * Builds the thunderstorm from its skill table row and turns each monster's entry into its trigger
 * into one hit. add_thunderstorm must set the record and ratio before any contact, since
 * on_trigger_enter does nothing without the record. Attack, level and evil eye tier are read at
 * the moment of contact, so a change during the storm affects later hits.
 */
#include "skills/thunderstorm.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "skills/evil_eye.hpp"
#include "skills/skill_effect_parts.hpp"
#include "skills/skill_table.hpp"

namespace ck {

using engine::round_even;

void Active_10_Self::start() {
  if (engine::SoundSource* audio = skill_audio.try_get()) audio->play();
}

namespace {
constexpr const SkillRow& kRow = skill_row(SkillId::雷暴);
}

void Active_10_Self::on_trigger_enter(engine::ObjectRef other) {
  怪物属性* monster = struck_monster(other);
  if (!monster || !人物属性::instance || !雷暴) return;
  const float a = 人物属性::instance->total_atk;
  const float p = 每级伤害百分比;
  const auto l = static_cast<float>(雷暴->Lv);
  const auto base = static_cast<float>(kRow.figure_base);
  float damage = 0;
  switch (evil_eye_tier()) {
    case EvilEyeTier::none:
      // Attack 101, ratio 0.2, level 3 and base 1 give 101 x 1.6 = 161.6, rounded to 162.
      damage = round_even(a * (p * l + base));
      break;
    case EvilEyeTier::I:
      // The factor follows the rounding, so damage can be fractional: 162 becomes 210.6.
      damage = round_even(a * (p * l + base)) * 1.3f;
      break;
    // Tier II leaves out the base.
    case EvilEyeTier::II:
      damage = round_even(a * p * l) * 1.5f * 1.5f;
      break;
  }
  monster->take_damage(damage, DamageSource::thunderstorm);
}

void Active_10_Self::damage_Self() {
  scene().destroy(object_ref());
}

void add_thunderstorm(engine::GameObject& root, ActiveSkill_SO& record) {
  auto& storm = root.add_component<Active_10_Self>();
  storm.每级伤害百分比 = static_cast<float>(kRow.figure_per_level);
  storm.雷暴 = &record;
  storm.skill_audio = add_skill_sound(root, kRow.effect.sound);
  end_by_animation(root, storm, kRow.key, kRow.effect.seconds);
}

}  // namespace ck
