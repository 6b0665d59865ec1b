/*
 * Shows a toast when the hero stands at the arrival point below the recommended level; the
 * distance test is how it learns that the entry let him in, so the teleport has to happen first.
 */
#include "ui/lair_level_warning.hpp"

#include <cmath>

#include "common/messages.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

namespace {
// The hero stands on the arrival point right after the entry's teleport.
constexpr float kArrivedWithin = 1.0f;
}  // namespace

std::string lair_level_warning(const std::string& lair, int recommended, int level) {
  return engine::format("{0}推荐{1}级以上，你现在只有{2}级：这里的首领几下就能打倒你！", lair,
                        recommended, level);
}

void LairLevelWarning::等级提醒() {
  const engine::GameObject* me = hero.try_get();
  const engine::GameObject* point = arrival.try_get();
  const 人物属性* attributes = me ? me->get_component<人物属性>() : nullptr;
  if (!point || !attributes || !MesManager::instance) return;
  if (engine::length(me->position2() - point->position2()) > kArrivedWithin) return;
  // The level is rounded to the nearest whole number: 9.6 counts as 10 and meets a recommendation
  // of 10.
  const int level = static_cast<int>(std::lround(attributes->p_lv));
  if (level >= recommended_level) return;
  MesManager::instance->mes_box(lair_level_warning(lair, recommended_level, level));
}

}  // namespace ck
