#include "engine/bodies.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/pose.hpp"

namespace ck::engine {

namespace {
// Pushes a circle out of a box along the shortest way.
Vec2 push_out(Vec2 p, float r, Vec2 box_center, Vec2 half) {
  Vec2 closest{std::clamp(p.x, box_center.x - half.x, box_center.x + half.x),
               std::clamp(p.y, box_center.y - half.y, box_center.y + half.y)};
  Vec2 d = p - closest;
  float dist2 = length_squared(d);
  if (dist2 >= r * r) return p;
  // A circle of radius 0.3 at x 0.7 beside a face at 0.5 is 0.2 away and lands at 0.8. Near zero
  // distance there is no direction to scale.
  if (dist2 > 1e-12f) {
    float dist = std::sqrt(dist2);
    return closest + d * (r / dist);
  }
  // The centre is inside the box: leave by the nearest face.
  float left = p.x - (box_center.x - half.x), right = (box_center.x + half.x) - p.x;
  float down = p.y - (box_center.y - half.y), up = (box_center.y + half.y) - p.y;
  float m = std::min({left, right, down, up});
  if (m == left) return {box_center.x - half.x - r, p.y};
  if (m == right) return {box_center.x + half.x + r, p.y};
  if (m == down) return {p.x, box_center.y - half.y - r};
  return {p.x, box_center.y + half.y + r};
}
}  // namespace

void step_bodies(Scene& scene, float step) {
  struct Solid {
    Vec2 center, half;
  };
  thread_local std::vector<Solid> walls;
  walls.clear();
  // Only bodies that walls stop need the walls (usually the hero alone). The walls of a zone
  // hang under the zone's root: its pose is found once for its run of walls, not once a wall.
  bool any_blocked = false;
  scene.each<Body>([&](Body& b) { any_blocked = any_blocked || b.blocked_by_walls; });
  if (any_blocked) {
    const GameObject* last_parent = nullptr;
    Pose parent_pose;
    scene.each<Wall>([&](Wall& w) {
      const GameObject& o = w.game_object();
      const GameObject* parent = o.parent().try_get();
      Vec2 p = o.transform.position.xy();
      if (parent) {
        if (parent != last_parent) {
          parent_pose = world_pose(*parent);
          last_parent = parent;
        }
        p = parent_pose.apply(o.transform.position).xy();
      }
      walls.push_back({p, w.half_extents});
    });
  }

  scene.each<Body>([&](Body& b) {
    GameObject& o = b.game_object();
    if (b.pending_force_.x != 0.0f || b.pending_force_.y != 0.0f) {
      b.velocity += b.pending_force_ * (step / std::max(b.mass, 1e-6f));
      b.pending_force_ = {};
    }
    Vec2 p = o.position2();
    if (b.has_move_) {
      p = b.move_target_;
      b.has_move_ = false;
    } else {
      p += b.velocity * step;
    }
    if (b.blocked_by_walls)
      for (const Solid& w : walls) p = push_out(p, b.radius, w.center, w.half);
    o.set_world_position(p);
  });
}

}  // namespace ck::engine
