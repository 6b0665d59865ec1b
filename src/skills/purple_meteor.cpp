/*
 * Deals the purple meteor's repeated area damage: add_purple_meteor fills the component from the
 * skill's table row, the fixed step runs its timer, and contact handling turns each timer reset
 * into hits.
 */
#include "skills/purple_meteor.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "skills/evil_eye.hpp"
#include "skills/skill_effect_parts.hpp"
#include "skills/skill_table.hpp"

namespace ck {

namespace {
constexpr const SkillRow& kRow = skill_row(SkillId::紫流星);
}

void Active_11_Self::start() {
  if (engine::SoundSource* audio = skill_audio.try_get()) audio->play();
}

void Active_11_Self::fixed_update(float step) {
  const float t = 计时器 + step;
  // Time past the interval is dropped, not carried over: with an interval of 0.5, reaching 0.51
  // restarts from 0.
  计时器 = t >= 间隔时间 ? 0 : t;
}

void Active_11_Self::on_trigger_stay(engine::ObjectRef other) {
  if (计时器 != 0) return;
  怪物属性* monster = struck_monster(other);
  if (!monster || !人物属性::instance || !紫流星) return;
  const float a = 人物属性::instance->total_atk;
  const float k = evil_eye_factor(1.05f, 1.08f);
  const auto base = static_cast<float>(kRow.figure_base);
  const float damage =
      engine::round_even(a * (每级伤害百分比 * static_cast<float>(紫流星->Lv) + base)) * k;
  monster->take_damage(damage, DamageSource::purple_meteor);
}

void Active_11_Self::damage_Self() {
  scene().destroy(object_ref());
}

void add_purple_meteor(engine::GameObject& root, ActiveSkill_SO& record) {
  auto& meteor = root.add_component<Active_11_Self>();
  meteor.计时器 = kRow.effect.timer_start;
  meteor.间隔时间 = kRow.effect.interval;
  meteor.每级伤害百分比 = static_cast<float>(kRow.figure_per_level);
  // Held by pointer, so the record must outlive the meteor; each hit reads its current level.
  meteor.紫流星 = &record;
  meteor.skill_audio = add_skill_sound(root, kRow.effect.sound);
  end_by_animation(root, meteor, kRow.key, kRow.effect.seconds);
}

}  // namespace ck
