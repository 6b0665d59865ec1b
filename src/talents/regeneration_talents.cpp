#include "talents/regeneration_talents.hpp"

#include "hero/hero_attributes.hpp"
#include "talents/talent_table.hpp"

namespace ck {

namespace {
constexpr float kTenacityHp = talents::坚韧.numbers[0];
constexpr float kWisdomMp = talents::智慧.numbers[0];
constexpr float kTickSeconds = 1;
}  // namespace

void 坚韧::skill(float dt) {
  计时器 += dt;
  if (计时器 < kTickSeconds) return;
  人物属性* hero = 人物属性::instance;
  // A fallen hero (health 0 or less) waits for his rebirth; Tenacity does not raise him.
  if (hero && hero->p_current_hp > 0 && hero->p_current_hp != hero->p_maxhp)
    hero->p_current_hp += kTenacityHp;
  计时器 = 0;
}

void 智慧::skill(float dt) {
  计时器 += dt;
  if (计时器 < kTickSeconds) return;
  人物属性* hero = 人物属性::instance;
  const engine::GameObject* body = player.try_get();
  if (hero && body && body->active_in_hierarchy() && hero->p_current_mp != hero->p_maxmp)
    hero->p_current_mp += kWisdomMp;
  计时器 = 0;
}

}  // namespace ck
