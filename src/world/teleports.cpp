/*
 * Moves objects by copying positions and publishes the hero and town point through world_link.
 */
#include "world/teleports.hpp"

#include "common/world_link.hpp"

namespace ck {

void teleport(engine::ObjectRef object, engine::ObjectRef point) {
  engine::GameObject* o = object.try_get();
  engine::GameObject* p = point.try_get();
  if (o && p) o->set_world_position(p->world_position());
}

void Trans_Manager::awake() {
  engine::claim_instance(instance, this);
  // The instance is read at each call, so without a registry the caller gets an empty reference.
  world_link.hero = [] { return instance ? instance->玩家 : engine::ObjectRef{}; };
  world_link.crystal_point = [] { return instance ? instance->水晶 : engine::ObjectRef{}; };
}

void Trans_Manager::传送() {
  teleport(玩家, single_trans_pos);
  single_trans_pos = {};
}

}  // namespace ck
