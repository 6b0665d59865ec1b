// Soul of Magic: every `技能CD` seconds one skill's cooldown is reset at once. The skill is chosen
// by how many of the four skills are unlocked, not by which: the skills unlock in the order
// thunderstorm, purple meteor, shockwave, rage. The label shows the seconds to the next reset.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class 魔法之魂 : public engine::Component {
 public:
  static constexpr int execution_order = order::魔法之魂;
  float 计时器 = 0;  // seconds to the next reset
  float 技能CD = 0;  // the period
  // The four skills' objects, shown once unlocked; each carries its caster or sits under it.
  engine::ObjectRef 雷暴;
  engine::ObjectRef 紫流星;
  engine::ObjectRef 冲击波;
  engine::ObjectRef 狂怒;
  engine::Ref<engine::Text> time;

  void start() { 计时器 = 技能CD; }
  void update(float dt);

 private:
  void skill();
};

}  // namespace ck
