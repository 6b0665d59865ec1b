// Passive_1: an attack-stacking passive. Every auto-attack refreshes a 5-second stack of up to 10
// layers, each adding `Lv` x 2.5 to the hero's attack; the whole bonus falls off 5 seconds after
// the last attack.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "talents/passive_records.hpp"

namespace ck {

class Passive_1 : public engine::Component {
 public:
  static constexpr int execution_order = order::Passive_1;
  PassiveSkill_SO* passiveSkill = nullptr;
  engine::Ref<engine::Text> skill_layers;
  float 计时器 = 0;

  void fixed_update(float step);

 private:
  bool is_open = false;    // a stack is running
  float 累计总攻击力 = 0;  // the attack the current stack added
};

}  // namespace ck
