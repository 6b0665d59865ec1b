// The training-ground manager. The training rooms come later; for now there are no training
// monsters, so the list stays empty and clearing a room when the hero falls does nothing.
#pragma once

#include <algorithm>
#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class ExerciseManager : public engine::Component {
 public:
  static constexpr int execution_order = order::ExerciseManager;
  static inline ExerciseManager* instance = nullptr;

  std::vector<engine::ObjectRef> mon_list;  // the room's living monsters

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }

  // Forgets a dying monster of the room (its first entry).
  void remove_mon(engine::ObjectRef go) {
    auto it = std::find(mon_list.begin(), mon_list.end(), go);
    if (it != mon_list.end()) mon_list.erase(it);
  }
  // Destroys the room's training monsters and stops the refilling; no rooms exist yet.
  void destroy_mon() {}
};

}  // namespace ck
