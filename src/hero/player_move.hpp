// Player_move: the hero's movement with the on-screen stick. Any tilt moves him at full speed
// through his physics body, so walls stop him; the stick never changes his facing.
#pragma once

#include "common/execution_order.hpp"
#include "engine/bodies.hpp"
#include "engine/scene.hpp"

namespace ck {

class Player_move : public engine::Component {
 public:
  static constexpr int execution_order = order::Player_move;
  engine::ObjectRef moveStick;  // the on-screen stick

 private:
  engine::Ref<engine::Body> rb;  // the hero's body, taken at creation

 public:
  float speed = 0;  // units per second

 private:
  engine::Vec3 movement;  // the displacement of the last step

 public:
  void awake();
  void fixed_update(float step);

  // Moves the hero one fixed step in the direction (h, v).
  void Move(float h, float v);
};

}  // namespace ck
