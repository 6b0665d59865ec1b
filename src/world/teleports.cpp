/*
 * Copies a point's position to an object; 传送 uses up its pending point, so callers set
 * single_trans_pos before each call.
 */
#include "world/teleports.hpp"

namespace ck {

void teleport(engine::ObjectRef object, engine::ObjectRef point) {
  engine::GameObject* o = object.try_get();
  engine::GameObject* p = point.try_get();
  if (o && p) o->set_world_position(p->world_position());
}

void Trans_Manager::传送() {
  teleport(玩家, single_trans_pos);
  single_trans_pos = {};
}

}  // namespace ck
