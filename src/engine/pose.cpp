/*
 * Composes an object's world pose by recursing to its root and applying each transform on the way
 * back.
 */
#include "engine/pose.hpp"

namespace ck::engine {

Pose world_pose(const GameObject& object) {
  const GameObject* parent = object.parent().try_get();
  if (!parent) {
    const Transform& t = object.transform;
    return {t.position, t.rotation, t.mirrored};
  }
  return world_pose(*parent).then(object.transform);
}

}  // namespace ck::engine
