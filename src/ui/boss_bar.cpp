#include "ui/boss_bar.hpp"

#include <algorithm>
#include <cmath>

#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

const BossBar::Kind& BossBar::kind_of(const engine::GameObject& monster) {
  if (kinds_for_[0] != boss_names.size() || kinds_for_[1] != near_boss_names.size()) {
    kinds_.clear();
    kinds_for_[0] = boss_names.size();
    kinds_for_[1] = near_boss_names.size();
  }
  return kinds_.get(monster.ref(), [&] {
    const std::string& who = monster.name;
    return Kind{
        std::find(boss_names.begin(), boss_names.end(), who) != boss_names.end(),
        std::find(near_boss_names.begin(), near_boss_names.end(), who) != near_boss_names.end()};
  });
}

void BossBar::update(float /*dt*/) {
  // The boss nearest the hero: in a lair its own, not one alive elsewhere on the map.
  const 怪物属性* boss = nullptr;
  const engine::Vec2 hero =
      人物属性::instance ? 人物属性::instance->game_object().position2() : engine::Vec2{};
  float nearest = 0;
  scene().each<怪物属性>([&](怪物属性& m) {
    if (m.mon_hp <= 0) return;
    const Kind& kind = kind_of(m.game_object());
    if ((!kind.wave && !kind.near) || !m.game_object().active_in_hierarchy()) return;
    const float d = engine::length_squared(m.game_object().position2() - hero);
    if (!kind.wave && d > near_reach * near_reach) return;
    if (!boss || d < nearest) {
      boss = &m;
      nearest = d;
    }
  });
  engine::GameObject* shown = root.try_get();
  if (!shown) return;
  if (shown->active_self() != (boss != nullptr)) shown->set_active(boss != nullptr);
  if (!boss) return;
  if (engine::Slider* s = bar.try_get())
    s->set_value(boss->mon_maxhp > 0 ? boss->mon_hp / boss->mon_maxhp : 0.0f);
  if (engine::Text* t = name.try_get()) t->set_text(boss->game_object().name);
  if (engine::Text* t = health.try_get()) {
    // Whole numbers, both rounded up: a boss with a sliver of health left still shows 1, and one
    // at full health never shows more than its most.
    const float most = std::ceil(boss->mon_maxhp);
    t->set_text(health_text_("{0}/{1}", std::clamp(std::ceil(boss->mon_hp), 0.0f, most), most));
  }
}

void SkillPointLabel::update(float /*dt*/) {
  if (!ThingsManager::instance) return;
  if (engine::Text* t = label.try_get())
    // The points whole costs can be paid with (a talent's bonus may leave a fraction).
    t->set_text(
        engine::format_fixed("{0}", std::floor(ThingsManager::instance->skill_point + 1e-3f)));
}

}  // namespace ck
