// 远古魔像: the Ancient Golem of the Starry Forest. Each attack tick fires a fan of 8 orb bullets
// at the hero and, when its cooldown allows, lights three blue ground fires: one on its target
// and two scattered around the hero. A fire hurts whoever stands in it once per interval.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "world/boss_walk.hpp"

namespace ck {

// How far the golem's two extra fires land from the hero, on each axis.
inline constexpr float kGolemFireScatter = 2.5f;

class 远古魔像 : public ForestBoss<远古魔像, 8> {
 public:
  static constexpr int execution_order = order::远古魔像;
  const engine::Template* 蓝色地火 = nullptr;

 private:
  int atk_2_cooltime = 0;

  friend ForestBoss<远古魔像, 8>;
  void skills(engine::GameObject& target);
  engine::ObjectRef light_fire(engine::Vec3 at);
  engine::Routine 技能冷却时间();
};

// 远古魔像技能: a blue ground fire. Its timer wraps every 间隔时间; in the step it wraps it hurts
// each "Player" object standing in it. Its animation ends it (damage_Self).
class 远古魔像技能 : public IntervalSkillObject {
 public:
  static constexpr int execution_order = order::远古魔像技能;
};

}  // namespace ck
