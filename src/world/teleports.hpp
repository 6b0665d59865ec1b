// The teleport-point registry. For now it only names the hero and the town point beside the main
// crystal, where a fallen hero waits for his rebirth; the teleports themselves come with the town's
// NPCs. Without it in the scene a fallen hero stays where he fell.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class Trans_Manager : public engine::Component {
 public:
  static constexpr int execution_order = order::Trans_Manager;
  static inline Trans_Manager* instance = nullptr;

  engine::ObjectRef 玩家;  // the hero
  engine::ObjectRef 水晶;  // the town point beside the main crystal (its position is used)

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
