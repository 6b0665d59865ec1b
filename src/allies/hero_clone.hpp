// 玩家分身: a clone of the hero. Monsters treat it as a target and wound it; its summoning, arrows
// and lifetime come with the clone talents. Until then no clone is ever summoned.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 玩家分身 : public engine::Component {
 public:
  static constexpr int execution_order = order::玩家分身;
  float else_player_hp = 0;   // clone health
  float else_player_atk = 0;  // clone attack

  void take_damage(float damage) { else_player_hp -= damage; }
};

}  // namespace ck
