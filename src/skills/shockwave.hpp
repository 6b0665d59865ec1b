// Active_12_Self: the shockwave. Launched at the target, it flies on through the monsters and
// hits each one it passes; it is gone after three seconds.
#pragma once

#include "common/execution_order.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {

class Active_12_Self : public engine::Component {
 public:
  static constexpr int execution_order = order::Active_12_Self;
  static constexpr double kLifetime = 3.0;  // seconds

  ActiveSkill_SO* 冲击波 = nullptr;
  float 每级攻击提升百分比 = 0;  // attack ratio per skill level
  engine::Ref<engine::SoundSource> skill_audio;

  void start();
  void on_trigger_enter(engine::ObjectRef other);
};

}  // namespace ck
