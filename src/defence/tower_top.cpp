#include "defence/tower_top.hpp"

#include <algorithm>

#include "engine/nearest.hpp"

namespace ck {

void Tower_Top::on_trigger_enter(engine::ObjectRef other) {
  if (engine::GameObject* o = other.try_get(); o && o->tag == "Enemy")
    engine::list_contact(怪物列表, other, scene());
}

void Tower_Top::on_trigger_exit(engine::ObjectRef other) {
  // The exit of a destroyed monster still names it, so the handle is compared, never used.
  auto it = std::find(怪物列表.begin(), 怪物列表.end(), other);
  if (it != 怪物列表.end()) 怪物列表.erase(it);
}

void Tower_Top::fixed_update(float) {
  算出距离最近();
}

void Tower_Top::算出距离最近() {
  const engine::GameObject* base = 塔基.try_get();
  const engine::Vec3 from = base ? base->world_position() : game_object().world_position();
  if (engine::ObjectRef nearest = engine::nearest_listed(怪物列表, from)) 距离最近的怪物 = nearest;
}

}  // namespace ck
