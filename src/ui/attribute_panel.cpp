/*
 * Copies the hero's current totals into eight labels every frame, reading them straight from the
 * hero's single instance and storing nothing itself. A label that is not set is skipped without
 * affecting the others.
 */
#include "ui/attribute_panel.hpp"

#include <string>

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

namespace {

void set_label(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.try_get()) t->set_text(text);
}

}  // namespace

void 属性面板::update(float /*dt*/) {
  const 人物属性* hero = 人物属性::instance;
  // With no hero the labels keep their last text.
  if (!hero) return;
  // Every caption begins with one blank.
  set_label(生命值, engine::format_fixed(" 生命值:{0}/{1}", hero->p_current_hp, hero->p_maxhp));
  set_label(魔法值, engine::format_fixed(" 魔法值:{0}/{1}", hero->p_current_mp, hero->p_maxmp));
  set_label(生命值回复, engine::format_fixed(" 生命值回复:{0}", hero->p_total_hp_recovery));
  set_label(魔法值回复, engine::format_fixed(" 魔法值回复:{0}", hero->p_total_mp_recovery));
  set_label(攻击力, engine::format_fixed(" 攻击力:{0}", hero->total_atk));
  set_label(暴击率, engine::format_fixed(" 暴击率:{0}", hero->总暴击率));
  set_label(暴击伤害, engine::format_fixed(" 暴击伤害:{0}", hero->总暴击伤害));
  // The attack interval to two decimals.
  const float interval = engine::round_even(hero->p_total_speed * 100.0f) / 100.0f;
  // The interval is scaled by 100, rounded and scaled back: 0.8333 becomes 83.33, then 83, and
  // ends as 0.83.
  set_label(攻击速度, engine::format_fixed(" 攻击速度:{0}", interval));
}

}  // namespace ck
