// BulletScript: a tower's bullet. It spins, hits the first monster it touches and is gone after
// 3 seconds in any case.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class BulletScript : public engine::Component {
 public:
  static constexpr int execution_order = order::BulletScript;
  float bullet_atk = 0;  // the damage of one hit

  void start();
  void on_trigger_enter(engine::ObjectRef other);
  void fixed_update(float step);
};

}  // namespace ck
