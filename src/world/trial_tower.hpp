// The Trial Tower manager. It holds the hero's flat damage reduction, which the hero's damage
// intake subtracts from every hit. The lair itself comes later; without it the reduction is 0.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 试炼之塔管理器 : public engine::Component {
 public:
  static constexpr int execution_order = order::试炼之塔管理器;
  static inline 试炼之塔管理器* instance = nullptr;

  float 伤害减免 = 0.0f;  // flat reduction of every hit the hero takes

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
