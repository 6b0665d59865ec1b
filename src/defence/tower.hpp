// Tower: a defence tower that shoots a bullet every 2 seconds at the nearest monster its top
// (Tower_Top) sees. Towers have no health.
#pragma once

#include "common/execution_order.hpp"
#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"

namespace ck {

class Tower : public engine::Component {
 public:
  static constexpr int execution_order = order::Tower;
  const engine::Template* bullet = nullptr;  // carries BulletScript and a physics body
  float bullet_speed = 0;                    // size of the push given to a new bullet
  engine::ObjectRef 塔尖;                    // the tower's top (Tower_Top); bullets start there
  float atk_speed = 0;                       // seconds since the last shot

 private:
  engine::Ref<engine::NavAgent> tower_Agent;

 public:
  void start();
  void fixed_update(float step);

 private:
  void shoot();
};

}  // namespace ck
