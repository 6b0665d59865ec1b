// Bow_Arrow: the hero's arrow. It flies for at most 3 seconds; the first monster it touches takes
// the hero's attack damage with its critical roll, plus the Weakness Sense bonus, and heals the
// hero through Bloodthirst.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class Bow_Arrow : public engine::Component {
 public:
  static constexpr int execution_order = order::Bow_Arrow;
  void start();
  void on_trigger_enter(engine::ObjectRef other);
};

}  // namespace ck
