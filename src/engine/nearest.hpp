// The nearest entry of a contact list: the search the hero's targeting area, the towers and the
// monsters' sensing areas share.
#pragma once

#include <span>

#include "engine/scene.hpp"

namespace ck::engine {

// The nearest shown object of `list` to `from`, by squared distance. An entry replaces the
// candidate only when it is strictly nearer, so a tie keeps the earlier entry. Entries destroyed
// or hidden since the last contact handling stay listed until their exit arrives; they are passed
// over. None when no entry qualifies.
inline ObjectRef nearest_listed(std::span<const ObjectRef> list, Vec3 from) {
  ObjectRef nearest;
  float best = 0;
  for (const ObjectRef& entry : list) {
    const GameObject* o = entry.try_get();
    if (!o || !o->active_in_hierarchy()) continue;
    const Vec3 p = o->world_position();
    const float dx = p.x - from.x, dy = p.y - from.y, dz = p.z - from.z;
    const float d = dx * dx + dy * dy + dz * dz;
    if (!nearest.alive() || d < best) {
      best = d;
      nearest = entry;
    }
  }
  return nearest;
}

}  // namespace ck::engine
