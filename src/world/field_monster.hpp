// 野怪脚本: an ordinary field monster's walk and melee strike. Its patrol range (野怪巡逻范围)
// sets its target and state: with no target it walks back to where it started (进攻), it chases
// a target out of reach (警戒), and within reach it stands and strikes once every attack interval
// (攻击).
#pragma once

#include "common/execution_order.hpp"
#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"
#include "monsters/monster_move.hpp"

namespace ck {

class 野怪脚本 : public engine::Component {
 public:
  static constexpr int execution_order = order::野怪脚本;

 private:
  engine::Vec3 野怪自身出生点;  // where it started; home when it has no target

 public:
  engine::ObjectRef 前往目标;  // the hero, clone or tower it chases; written by its patrol range
  float 攻击距离 = 0;          // the square of the reach in world units

 private:
  engine::Ref<engine::NavAgent> mon_Agent;

 public:
  Mon_Sta move_sta = Mon_Sta::进攻;

 private:
  float 计时器 = 0;  // toward the next strike; runs only while striking

 public:
  void start();
  void fixed_update(float step);

  engine::Vec3 home() const { return 野怪自身出生点; }

 private:
  void mon_atk_dis();
  void mon_atking();
};

// The melee strike of the field monsters and lair bosses on `target`: a crystal loses the damage
// from its health, the hero takes it through his damage intake, a clone loses it from its health.
// A tower without a crystal and any other object take nothing.
void strike_melee(engine::GameObject& target, float damage, bool towers_too);

// The target a monster may still act on: destroyed or hidden (a fallen hero) is none.
engine::GameObject* shown_target(const engine::ObjectRef& ref);

}  // namespace ck
