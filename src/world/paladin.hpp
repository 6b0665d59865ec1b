// 圣骑士: the Paladin of the Trial Tower. It only strikes, a hero or clone in reach, at the attack
// interval the tower gave it for its layer; it faces the side its target is on, and its attack
// animation plays faster as its attack rate grows.
#pragma once

#include "common/execution_order.hpp"
#include "engine/animation.hpp"
#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"
#include "monsters/monster_move.hpp"

namespace ck {

// The Paladin's animator state whose speed follows the attack rate.
inline constexpr const char* kPaladinState = "111_圣骑士";

class 圣骑士 : public engine::Component {
 public:
  static constexpr int execution_order = order::圣骑士;

 private:
  engine::Vec3 野怪自身出生点;

 public:
  engine::ObjectRef 前往目标;
  float 攻击距离 = 0;

 private:
  engine::Ref<engine::NavAgent> mon_Agent;

 public:
  engine::Ref<engine::Animator> ani;
  Mon_Sta move_sta = Mon_Sta::进攻;

 private:
  float 计时器 = 0;

 public:
  void start();
  void fixed_update(float step);

 private:
  void 普通攻击();
  void 怪物朝向玩家();
  void 改变动画器速度();
};

}  // namespace ck
