// 荒野死神: the Wilderness Reaper of the Starry Forest. Each attack tick fires a fan of 11 orb
// bullets at the hero and, when their cooldowns allow, calls a ghost descent on its target (its
// area strikes once whoever is in it when it shows) and gusts of ghostly wind that chase the
// hero and hurt whoever they touch once per interval.
#pragma once

#include "common/execution_order.hpp"
#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "world/boss_walk.hpp"

namespace ck {

class 荒野死神 : public ForestBoss<荒野死神, 11> {
 public:
  static constexpr int execution_order = order::荒野死神;
  const engine::Template* 恶鬼降临 = nullptr;
  const engine::Template* 阴风阵阵 = nullptr;
  int atk_2_cooltime = 0;  // must start at 0 (or 1 to 3) for the descent to fire
  int atk_3_cooltime = 0;  // must start at 0 (or 1 to 4) for the gusts to fire

 private:
  friend ForestBoss<荒野死神, 11>;
  void skills(engine::GameObject& target);
  engine::Routine 技能冷却时间();
};

// 荒野死神技能: the ghost descent. Its animation shows its area (显示范围) and ends it.
class 荒野死神技能 : public engine::Component {
 public:
  engine::ObjectRef 攻击范围;  // the child carrying 荒野死神技能范围, hidden until shown

  void 显示范围();
  void damage_Self();
};

// 荒野死神技能范围: the descent's area; one hit on each "Player" object entering it, and whoever
// stands in it when it shows enters then.
class 荒野死神技能范围 : public BossSkillObject {
 public:
  void on_trigger_enter(engine::ObjectRef other) { hit(other); }
};

// 荒野死神技能_阴风阵阵: the gusts. They walk after the hero, whatever the reaper's target, and
// hurt whoever they touch once per 间隔时间, like the golem's ground fire.
class 荒野死神技能_阴风阵阵 : public IntervalSkillObject {
 public:
  static constexpr int execution_order = order::荒野死神技能_阴风阵阵;

 private:
  engine::Ref<engine::NavAgent> mon_Agent;

 public:
  void start();
  void update(float dt);

 private:
  void 追击玩家();
};

}  // namespace ck
