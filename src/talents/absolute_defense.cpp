/*
 * Drives the talent as a small state machine of two flags and two timers: ready, saving, cooling
 * down. 检测血量 advances the state before fixed_update writes the label, so the label shows the
 * current step's value.
 */
#include "talents/absolute_defense.hpp"

#include "common/messages.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/talent_flags.hpp"

namespace ck {

namespace {
constexpr float kSaveThreshold = talents::绝对防御.numbers.share(0);  // of the maximum health
constexpr float kSaveSeconds = talents::绝对防御.numbers[1];
constexpr float kCooldownSeconds = talents::绝对防御.numbers[2];
}  // namespace

void 绝对防御::skill() {
  if (TalentStaste::instance) TalentStaste::instance->绝对防御 = true;
}

void 绝对防御::fixed_update(float step) {
  检测血量(step);
  engine::Text* label = cool_time.try_get();
  if (!label) return;
  // Exact comparison works because the timer starts from and is reset to this same constant.
  if (冷却时间 == kCooldownSeconds)
    label->set_text("");
  else
    label->set_text(engine::format_fixed("{0}", 冷却时间));
}

void 绝对防御::检测血量(float step) {
  人物属性* hero = 人物属性::instance;
  if (!hero) return;
  if (!is_冷却 && hero->p_maxhp > 0 && hero->p_current_hp / hero->p_maxhp <= kSaveThreshold) {
    开始计时 = true;
    toast("绝对防御");
  }
  if (开始计时) 持续时间 += step;
  if (持续时间 <= kSaveSeconds && !is_冷却 && 开始计时) hero->p_current_hp = hero->p_maxhp;
  // The step that passes the limit no longer heals and already takes its time off the cooldown.
  if (持续时间 > kSaveSeconds) {
    is_冷却 = true;
    开始计时 = false;
    持续时间 = 0;
    冷却时间 -= step;
  } else if (is_冷却) {
    冷却时间 -= step;
  }
  if (冷却时间 <= 0) {
    is_冷却 = false;
    冷却时间 = kCooldownSeconds;
  }
}

}  // namespace ck
