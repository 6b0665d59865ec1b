// Bodies and solid walls. A body moves its object by its velocity every fixed step; there is no
// gravity and no drag. Bodies that are blocked by walls (the hero) slide along solid boxes.
#pragma once

#include "engine/scene.hpp"

namespace ck::engine {

class Body : public Component {
 public:
  Vec2 velocity;  // units per second
  float mass = 1.0f;
  float radius = 0.3f;  // the body's extent against walls
  bool blocked_by_walls = false;

  // Moves the body to `p` during the next step (instead of its velocity's movement).
  void move_to(Vec2 p) {
    move_target_ = p;
    has_move_ = true;
  }
  // A one-step push: the velocity gains force x step / mass in the next step.
  void add_force(Vec2 force) { pending_force_ += force; }

 private:
  friend void step_bodies(Scene& scene, float step);
  Vec2 move_target_;
  Vec2 pending_force_;
  bool has_move_ = false;
};

// A solid axis-aligned box centred on its object.
class Wall : public Component {
 public:
  Vec2 half_extents{0.5f, 0.5f};
};

// Moves every shown body by one fixed step.
void step_bodies(Scene& scene, float step);

}  // namespace ck::engine
