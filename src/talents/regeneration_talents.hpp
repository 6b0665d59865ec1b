// Tenacity and Wisdom: once learned, the hero regains 10 health (Tenacity) or 2 mana (Wisdom) every
// second; his own clamp removes what goes above the maximum.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 坚韧 : public engine::Component {
 public:
  static constexpr int execution_order = order::坚韧;
  float 计时器 = 0;

  void update(float dt) { skill(dt); }

 private:
  void skill(float dt);
};

class 智慧 : public engine::Component {
 public:
  static constexpr int execution_order = order::智慧;
  engine::ObjectRef player;  // the hero; no mana comes while he is hidden
  float 计时器 = 0;

  void update(float dt) { skill(dt); }

 private:
  void skill(float dt);
};

}  // namespace ck
