/*
 * Refreshes the crystal's caption, raises the alarm when its health drops unseen, fades the flash
 * and switches the blessing row. A hit is found by comparing health with the previous update's,
 * and both timers run down afterwards by dt, even when the crystal is gone.
 */
#include "ui/hud_readouts.hpp"

#include <algorithm>
#include <cmath>

#include "allies/blessings.hpp"
#include "defence/crystal.hpp"
#include "engine/numbers.hpp"

namespace ck {

bool panel_shown(engine::Scene& scene) {
  bool any = false;
  scene.each<engine::Panel>([&](engine::Panel& p) {
    if (!any && p.enabled() && p.game_object().active_in_hierarchy()) any = true;
  });
  return any;
}

void HudReadouts::update(float dt) {
  if (const Crystal* c = crystal.try_get()) {
    const float hp = c->current_crystal_hp;
    // Whole numbers: a crystal with a sliver of health left still shows 1.
    if (engine::Text* t = crystal_caption.try_get())
      t->set_text(engine::format_fixed("主水晶 {0}/{1}", std::max(0.0f, std::ceil(hp)),
                                       std::round(c->max_crystal_hp)));
    // The initial -1 lets the first update only record the health; healing, or a blow that leaves
    // 0 or less, raises nothing.
    if (last_hp_ >= 0 && hp < last_hp_ && hp > 0) {
      bool away = false;
      if (const engine::GameObject* h = hero.try_get()) {
        const engine::Vec2 d = h->position2() - c->game_object().position2();
        away = d.x * d.x + d.y * d.y > kAwayDistance * kAwayDistance || !h->active_in_hierarchy();
      }
      if (away || panel_shown(scene())) {
        flash_left_ = kFlashSeconds;
        // Each unseen hit restarts the flash, but the sound waits until alarm_wait_ has run out.
        if (alarm_wait_ <= 0) {
          if (engine::SoundSource* s = alarm.try_get()) s->play();
          alarm_wait_ = kAlarmEverySeconds;
        }
      }
    }
    last_hp_ = hp;
  }
  flash_left_ = std::max(0.0f, flash_left_ - dt);
  alarm_wait_ = std::max(0.0f, alarm_wait_ - dt);
  if (engine::CanvasGroup* g = flash.try_get()) {
    // Two pulses over the flash's time.
    const float t = flash_left_ / kFlashSeconds;
    // t falls from 1 to 0, so the sine's magnitude peaks at t = 0.75 and 0.25, with 0.9 and 0.3
    // seconds left: alpha is 1 there and about 0.35 between.
    g->alpha = flash_left_ > 0 ? 0.35f + 0.65f * std::fabs(std::sin(t * 6.2832f)) : 0.0f;
    if (g->game_object().active_self() != (flash_left_ > 0))
      g->game_object().set_active(flash_left_ > 0);
  }
  const bool learned = 勇气与信念管理器::instance && 勇气与信念管理器::instance->勇气与信念;
  for (engine::ObjectRef& o : blessing_row)
    if (engine::GameObject* g = o.try_get(); g && g->active_self() != learned)
      g->set_active(learned);
}

}  // namespace ck
