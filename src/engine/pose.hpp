// Where an object stands in the world: its position, turn and mirror, composed from its own
// transform and those of its ancestors.
#pragma once

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

// A placement: a point relative to it is mirrored about the vertical axis (when `mirrored`), then
// turned by `rotation`, then moved to `position`. This is the order in which a sprite is drawn
// (flipped in its own frame, then turned), so a child placed through a pose sits where its
// parent's drawing shows it. Depth is not turned: the rotation is about the depth axis.
struct Pose {
  Vec3 position;
  float rotation = 0.0f;  // degrees
  bool mirrored = false;

  // True when the pose only moves: no trigonometry needed.
  bool moves_only() const { return rotation == 0.0f && !mirrored; }

  // A point given relative to this pose, in the world.
  Vec3 apply(Vec3 local) const {
    if (moves_only()) return {position.x + local.x, position.y + local.y, position.z + local.z};
    Vec2 p = local.xy();
    if (mirrored) p.x = -p.x;
    p = rotated(p, rotation);
    return {position.x + p.x, position.y + p.y, position.z + local.z};
  }

  // The point relative to this pose that apply() takes to `world`.
  Vec3 local_of(Vec3 world) const {
    Vec3 d{world.x - position.x, world.y - position.y, world.z - position.z};
    if (moves_only()) return d;
    Vec2 p = rotated(d.xy(), -rotation);
    if (mirrored) p.x = -p.x;
    return {p.x, p.y, d.z};
  }

  // The pose of something placed by `local` relative to this pose. Under a mirror a turn runs
  // the other way, so the child's own rotation changes sign.
  Pose then(const Transform& local) const {
    return {apply(local.position), rotation + (mirrored ? -local.rotation : local.rotation),
            mirrored != local.mirrored};
  }
};

// The object's pose in the world. Scale is left out: it sizes the drawing only.
Pose world_pose(const GameObject& object);

}  // namespace ck::engine
