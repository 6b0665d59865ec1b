// What the six wave bosses' skill components share: the speed of their volleys' orb bullets, the
// cooldown timers that count up with the frame from 0 (one for each skill), and the fan shot at
// the hero.
#pragma once

#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"

namespace ck {

// `Self` is the boss's own skill component, which keeps its own place in the order of component
// types; its fan has `FanBullets` bullets. It names its fan's bullet template (fan_bullet()) and
// its timers (timers(), the fan's first), and may add to each frame (after_timers).
template <class Self, int FanBullets>
class WaveBossSkills : public engine::Component {
 public:
  float bullet_speed = 0;

  // Every timer gains the frame's time.
  void update(float dt) {
    for (float Self::*timer : Self::timers()) self().*timer += dt;
    self().after_timers(dt);
  }
  // FanBullets bullets, 15 degrees apart, at the hero: at most once every 2 seconds.
  void 扇形发射() {
    boss_fan_shot(*this, self().*Self::timers()[0], self().*Self::fan_bullet(), FanBullets,
                  bullet_speed);
  }

 protected:
  void after_timers(float) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace ck
