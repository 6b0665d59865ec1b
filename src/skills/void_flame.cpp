/*
 * Burns monsters inside the aura on a timer and pays for each burn with the hero's mana.
 * fixed_update advances the timer and refreshes the stored cost; on_trigger_stay charges that
 * stored cost once the timer is ripe.
 */
#include "skills/void_flame.hpp"

#include "common/talent_link.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "skills/skill_effect_parts.hpp"
#include "skills/skill_table.hpp"

namespace ck {

using engine::round_even;

float Active_14_self::计算消耗() {
  const 人物属性* hero = 人物属性::instance;
  // At level 10 this is 4.25, rounded to 4 mana per burn.
  每零点五秒消耗魔法值 = hero ? round_even(hero->p_lv * 0.85f * 0.5f) : 0;
  return 每零点五秒消耗魔法值;
}

void Active_14_self::fixed_update(float step) {
  计时器 += step;
  const 人物属性* hero = 人物属性::instance;
  if (!hero) return;
  // Mana exactly equal to the cost still keeps the aura lit.
  if (计算消耗() > hero->p_current_mp)
    if (engine::GameObject* aura = 虚无之炎.try_get()) aura->set_active(false);
}

void Active_14_self::on_trigger_stay(engine::ObjectRef other) {
  if (计时器 < kBurnSeconds) return;
  怪物属性* monster = struck_monster(other);
  人物属性* hero = 人物属性::instance;
  // Returning before the reset keeps the burn ready when the object inside is no monster.
  if (!monster || !hero) return;
  const float a = hero->total_atk;
  // Attack 100 with a share of 0.5 deals between 40 and 60.
  const float r = scene().random().range(-0.1f * a, 0.1f * a);
  const float damage = round_even(r + a * 攻击百分比);
  hero->p_current_mp -= 每零点五秒消耗魔法值;
  monster->take_damage(damage, DamageSource::void_flame);
  talent_call(&TalentLink::surge);
  计时器 = 0;  // one monster per half second: the others wait for the next burn
}

void add_void_flame(engine::GameObject& root, ActiveSkill_SO&) {
  auto& flame = root.add_component<Active_14_self>();
  flame.攻击百分比 = skill_row(SkillId::虚无之炎).effect.attack_share;
  flame.虚无之炎 = root.ref();
}

}  // namespace ck
