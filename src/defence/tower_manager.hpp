// TowerManager: the registry of the towers, one per scene.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class TowerManager : public engine::Component {
 public:
  static inline TowerManager* instance = nullptr;

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
