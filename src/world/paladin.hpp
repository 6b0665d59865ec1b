// 圣骑士: the Paladin of the Trial Tower. It only strikes, a hero or clone in reach, at the attack
// interval the tower gave it for its layer; it faces the side its target is on, and its attack
// animation plays faster as its attack rate grows.
#pragma once

#include "common/execution_order.hpp"
#include "engine/animation.hpp"
#include "engine/scene.hpp"
#include "world/boss_walk.hpp"

namespace ck {

// The Paladin's animator state whose speed follows the attack rate.
inline constexpr const char* kPaladinState = "111_圣骑士";

class 圣骑士 : public FieldWalker<圣骑士> {
 public:
  static constexpr int execution_order = order::圣骑士;
  engine::Ref<engine::Animator> ani;

 private:
  friend FieldWalker<圣骑士>;
  void before_start() { 改变动画器速度(); }
  void before_step(float) { 怪物朝向玩家(); }
  void attack_tick() { 普通攻击(); }

  void 普通攻击() { strike(false); }
  void 怪物朝向玩家();
  void 改变动画器速度();
};

}  // namespace ck
