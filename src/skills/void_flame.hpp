// Active_14_self: the void-flame aura around the hero. While shown it burns one monster inside
// every half second and charges the hero mana for each burn; when his mana falls below the cost
// it goes out by itself (the toggle stays switched on).
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class Active_14_self : public engine::Component {
 public:
  static constexpr int execution_order = order::Active_14_self;
  static constexpr float kBurnSeconds = 0.5f;

  float 攻击百分比 = 0;            // the share of the hero's attack each burn deals
  float 每零点五秒消耗魔法值 = 0;  // mana per burn: round(hero level x 0.85 x 0.5)
  engine::ObjectRef 虚无之炎;      // the aura's own object

  // Recomputes the mana cost of a burn from the hero's level and returns it.
  float 计算消耗();

  void fixed_update(float step);
  void on_trigger_stay(engine::ObjectRef other);

 private:
  float 计时器 = 0;  // seconds since the last burn; keeps growing while nothing is in reach
};

}  // namespace ck
