// Active_10_Self: the thunderstorm. Created at the hero, it strikes every monster that enters its
// circle once; its animation ends it.
#pragma once

#include "common/execution_order.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {

class Active_10_Self : public engine::Component {
 public:
  static constexpr int execution_order = order::Active_10_Self;
  float 每级伤害百分比 = 0;  // damage ratio per skill level
  ActiveSkill_SO* 雷暴 = nullptr;
  engine::Ref<engine::SoundSource> skill_audio;

  void start();
  void on_trigger_enter(engine::ObjectRef other);
  // Called by the storm's animation when it ends.
  void damage_Self();
};

}  // namespace ck
