/*
 * Grants the hero four bonuses once, at start, and keeps the amounts in the component's own
 * fields. The update takes back those stored amounts when the timer runs out, so a level or attack
 * that changed in between cannot leave a remainder behind.
 */
#include "skills/rage.hpp"

#include "hero/hero_attributes.hpp"
#include "skills/skill_table.hpp"

namespace ck {

namespace {
constexpr const SkillRow& kRow = skill_row(SkillId::狂怒);
}

void Active_13_self::Release_Skill() {
  人物属性* hero = 人物属性::instance;
  if (!hero || !狂怒) return;
  const auto l = static_cast<float>(狂怒->Lv);
  // The share of his attack is the row's figure, which the upgrade entry shows in percent.
  const auto per_level = static_cast<float>(kRow.figure_per_level);
  const auto base = static_cast<float>(kRow.figure_base);
  // At level 4 the share is 0.05 x 4 + 0.5 = 0.7, so 200 attack gives 140.
  atk = (hero->p_base_atk + hero->p_extra_atk) * (per_level * l + base);
  atk_speed = 10 * l + 100;
  暴击率 = 0.5f * l + 10;
  暴伤 = 5 * l + 50;
  hero->p_extra_atk += atk;
  hero->p_extra_speed += atk_speed;
  hero->额外暴击率 += 暴击率;
  hero->额外暴击伤害 += 暴伤;
}

void Active_13_self::update(float dt) {
  计时器 += dt;
  if (!狂怒 || 计时器 < 狂怒->duration) return;
  计时器 = 0;
  if (人物属性* hero = 人物属性::instance) {
    hero->p_extra_atk -= atk;
    hero->p_extra_speed -= atk_speed;
    hero->额外暴击率 -= 暴击率;
    hero->额外暴击伤害 -= 暴伤;
  }
  scene().destroy(object_ref());
}

void add_rage(engine::GameObject& root, ActiveSkill_SO& record) {
  root.add_component<Active_13_self>().狂怒 = &record;
}

}  // namespace ck
