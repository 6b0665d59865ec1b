// Active_11_Self: the purple meteor. It falls on the target and burns every monster on its ground
// once per interval; its animation ends it.
//
// The burn happens in the step in which the interval elapses: the fixed-step hook clears the timer
// and that step's contact handling, which comes after it, sees the timer at exactly 0.
#pragma once

#include "common/execution_order.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {

class Active_11_Self : public engine::Component {
 public:
  static constexpr int execution_order = order::Active_11_Self;
  float 计时器 = 0;          // seconds toward the next burn; its start value is authored
  float 间隔时间 = 0;        // seconds between burns
  float 每级伤害百分比 = 0;  // damage ratio per skill level
  ActiveSkill_SO* 紫流星 = nullptr;
  engine::Ref<engine::SoundSource> skill_audio;

  void start();
  void fixed_update(float step);
  void on_trigger_stay(engine::ObjectRef other);
  // Called by the meteor's animation when it ends.
  void damage_Self();
};

}  // namespace ck
