// ItemOnWorld: an item lying in the world. The hero or one of his clones walking over it picks it
// up: one more of the item, and the item in the world is gone.
#pragma once

#include "economy/item_records.hpp"
#include "engine/scene.hpp"

namespace ck {

class ItemOnWorld : public engine::Component {
 public:
  Item_SO* item = nullptr;

  void on_trigger_enter(engine::ObjectRef other);
};

}  // namespace ck
