/*
 * Plays the wave's sound, sets its removal time at once so that a wave that meets nothing goes
 * too, and turns each monster contact into damage. The factory fills in the record, ratio and
 * sound that these hooks read.
 */
#include "skills/shockwave.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "skills/evil_eye.hpp"
#include "skills/skill_effect_parts.hpp"
#include "skills/skill_table.hpp"

namespace ck {

namespace {
constexpr const SkillRow& kRow = skill_row(SkillId::冲击波);
}

void Active_12_Self::start() {
  if (engine::SoundSource* audio = skill_audio.try_get()) audio->play();
  scene().destroy(object_ref(), kLifetime);
}

void Active_12_Self::on_trigger_enter(engine::ObjectRef other) {
  怪物属性* monster = struck_monster(other);
  if (!monster || !人物属性::instance || !冲击波) return;
  // Read at the contact, not at the launch, so attack gained in flight counts.
  const float a = 人物属性::instance->total_atk;
  const float k = evil_eye_factor(1.3f, 1.5f);
  // At level 2 this is 0.7 x 2 + 3 = 4.4.
  const float ratio =
      每级攻击提升百分比 * static_cast<float>(冲击波->Lv) + static_cast<float>(kRow.figure_base);
  monster->take_damage(engine::round_even(a * ratio * k), DamageSource::shockwave);
}

void add_shockwave(engine::GameObject& root, ActiveSkill_SO& record) {
  auto& wave = root.add_component<Active_12_Self>();
  wave.冲击波 = &record;
  wave.每级攻击提升百分比 = static_cast<float>(kRow.figure_per_level);
  wave.skill_audio = add_skill_sound(root, kRow.effect.sound);
}

}  // namespace ck
