// MonsterMove: a wave monster's walk and attack. It walks to the main crystal; when the target
// its sensing area (MonsterPoint) chose is within the attack distance it stands and strikes it
// once every attack interval: the crystal, the hero or a hero clone. A boss also fires its skills
// after each strike.
#pragma once

#include "common/execution_order.hpp"
#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"

namespace ck {

// The state of a monster.
enum class Mon_Sta {
  进攻 = 0,  // advance: walk to the main crystal
  警戒 = 1,  // alert: walk to the target
  攻击 = 2,  // attack: stand and strike the target
};

// The reach test of every monster: the squared distance between two points against an attack
// distance that holds the square of the reach.
bool 在攻击距离内(engine::Vec2 a, engine::Vec2 b, float 攻击距离);

// The target a monster may still act on: destroyed or hidden (a fallen hero) is none.
engine::GameObject* shown_target(const engine::ObjectRef& ref);

// A monster's melee strike on `target`: a crystal loses the damage from its health (when
// `towers_too`), the hero takes it through his damage intake, a clone loses it from its health.
// A tower without a crystal and any other object take nothing.
void strike_melee(engine::GameObject& target, float damage, bool towers_too);

// The attack timer of a monster standing to strike: adds the step; true when it has reached the
// monster's attack interval, and the timer is then back at 0.
bool attack_due(engine::Component& monster, float& timer, float step);

class MonsterMove : public engine::Component {
 private:
  engine::ObjectRef 主水晶;  // copied at start from the wave director

 public:
  static constexpr int execution_order = order::MonsterMove;
  engine::ObjectRef 前往目标;  // the target chosen by the sensing area, or none
  float 攻击距离 = 0;          // the square of the reach in world units

 private:
  engine::Ref<engine::NavAgent> mon_Agent;

 public:
  Mon_Sta move_sta = Mon_Sta::进攻;

 private:
  float 计时器 = 0;  // attack timer; runs only while attacking

 public:
  void start();
  void fixed_update(float step);

 private:
  void mon_atk_dis();
  void mon_atking();
  void 释放BOSS技能();
};

}  // namespace ck
