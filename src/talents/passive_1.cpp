/*
 * Consumes the skill manager's auto-attack flag at each fixed step, so that one attack counts
 * once, and gives the hero a growing attack bonus that is taken back when the stack runs out.
 */
#include "talents/passive_1.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "skills/skill_manager.hpp"

namespace ck {

namespace {
constexpr float kStackSeconds = 5;
constexpr std::int32_t kMaxLayers = 10;
constexpr float kAttackPerLevel = 2.5f;
}  // namespace

void Passive_1::fixed_update(float step) {
  if (!passiveSkill) return;
  人物属性* hero = 人物属性::instance;
  Skill_Manager* skills = Skill_Manager::instance;
  if (skills && skills->normal_atk) {
    skills->normal_atk = false;
    passiveSkill->duration = kStackSeconds;
    is_open = true;
    if (passiveSkill->max_layers < kMaxLayers && hero) {
      passiveSkill->max_layers += 1;
      // At Lv 2 a layer adds 5, so ten layers add 50.
      float bonus = static_cast<float>(passiveSkill->Lv) * kAttackPerLevel;
      hero->p_extra_atk += bonus;
      累计总攻击力 += bonus;
    }
  }
  if (engine::Text* t = skill_layers.try_get())
    t->set_text(engine::format_fixed("{0}", passiveSkill->max_layers));
  计时器 += step;
  if (计时器 >= 1) {
    // Whole steps down from 5 land exactly on 0, which the equality test below needs.
    if (passiveSkill->duration > 0) passiveSkill->duration -= 1;
    计时器 = 0;
  }
  if (passiveSkill->duration == 0 && is_open) {
    is_open = false;
    // Takes back the recorded sum, so a change of Lv during the stack does not matter.
    if (hero) hero->p_extra_atk -= 累计总攻击力;
    累计总攻击力 = 0;
    passiveSkill->max_layers = 0;
  }
}

}  // namespace ck
