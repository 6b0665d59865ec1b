// The nearest entry of a contact list: the search the hero's targeting area, the towers and the
// monsters' sensing areas share.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/contacts.hpp"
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

// Adds a contact to a list of what is in range. A list that is full takes room for as many
// entries as the scene has areas (every entry is one contact), so a crowd walking in grows it
// once rather than doubling it again and again as the crowd closes in.
inline void list_contact(std::vector<ObjectRef>& list, ObjectRef other, Scene& scene) {
  if (list.size() == list.capacity())
    list.reserve(std::max(2 * list.size(), scene.contacts().area_count()));
  list.push_back(other);
}

}  // namespace ck::engine
