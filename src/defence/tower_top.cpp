#include "defence/tower_top.hpp"

#include <algorithm>

namespace ck {

void Tower_Top::on_trigger_enter(engine::ObjectRef other) {
  if (engine::GameObject* o = other.try_get(); o && o->tag == "Enemy") 怪物列表.push_back(other);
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
  const engine::Vec2 from = base ? base->position2() : game_object().position2();
  engine::ObjectRef nearest;
  float best = 0;
  for (const engine::ObjectRef& m : 怪物列表) {
    // A monster destroyed or hidden since the last contact handling is listed until its exit
    // arrives; it is passed over.
    const engine::GameObject* o = m.try_get();
    if (!o || !o->active_in_hierarchy()) continue;
    const float d = engine::length_squared(o->position2() - from);
    if (!nearest.alive() || d < best) {
      best = d;
      nearest = m;
    }
  }
  if (nearest.alive()) 距离最近的怪物 = nearest;
}

}  // namespace ck
