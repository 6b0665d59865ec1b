#include "economy/item_on_world.hpp"

namespace ck {

void ItemOnWorld::on_trigger_enter(engine::ObjectRef other) {
  // The hero and his clones both carry the tag "Player".
  engine::GameObject* o = other.try_get();
  if (!o || o->tag != "Player") return;
  // Picked up once: a second walker touching it in the same step finds it already taken.
  if (!alive() || game_object().destroyed()) return;
  if (item) item->itemCount += 1;
  scene().destroy(object_ref());
}

}  // namespace ck
