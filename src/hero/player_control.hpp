// PlayerControl: the hero's keyboard steps (W, A, S, D), his state, the attack timer and the shot.
// While a monster is in his targeting area the hero shoots an arrow at the nearest one every
// attack interval; the bow turns toward the target every frame.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

enum class Player_Sta : int {
  休息 = 0,  // rest: no monster in range
  移动 = 1,  // move (never assigned)
  攻击 = 2,  // attack: shooting at the nearest monster
};

class PlayerControl : public engine::Component {
 public:
  static constexpr int execution_order = order::PlayerControl;
  Player_Sta player_sta = Player_Sta::休息;     // switched by the targeting area
  engine::ObjectRef 开弓;                       // the drawn bow, turned toward the target
  float 弓旋转角度 = 0;                         // degrees added to the bow's aim angle
  const engine::Template* 水晶箭 = nullptr;     // the crystal arrow
  const engine::Template* bow_arrow = nullptr;  // the ordinary arrow (Bow_Arrow and a Body)
  float arrow_speed = 0;                        // the push given to an ordinary arrow
  float 水晶箭速度 = 0;                         // the push given to a crystal arrow
  engine::ObjectRef 攻击目标;                   // the monster being shot at, or none

 private:
  float 玩家攻击速度计时器 = 0;  // seconds gathered toward the next shot

 public:
  float speed = 0;  // the keyboard step: distance per fixed step while a key is held

  void fixed_update(float step);
  void update(float dt);

 private:
  void player_move();
  void 攻击计时(float step);
  void player_atking();
  void 发射水晶箭();
  // Creates an arrow from `arrow` at the hero, turned and pushed toward the target.
  engine::ObjectRef 射出(const engine::Template& arrow, float push);
  void 弓旋转朝向目标();
};

// The turn that makes an arrow at `from` point its up axis at `to`, in degrees about z.
float arrow_turn_toward(engine::Vec3 from, engine::Vec3 to);

}  // namespace ck
