// What a front end draws for an object in the world: a named sprite, tinted, in sorting order.
#pragma once

#include <string>

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

// Drawn at its object's world position with the object's rotation and scale; the object's
// transform.mirrored and flip_x both mirror it (they cancel out). A hit flash sets `color` to red
// for a moment and puts the old colour back.
class SpriteRenderer : public Component {
 public:
  std::string sprite;     // empty: nothing drawn
  Color color;            // tint, white by default
  int sorting_order = 0;  // higher draws on top
  bool flip_x = false;
  bool flip_y = false;
  bool visible = true;
  // For this long after it is shown, it is drawn as a warning of itself: a thin, flickering
  // line where it will strike (a beam before its harm begins). 0: drawn whole at once.
  float warning_seconds = 0;

  // Drawn at all: visible, with a sprite, enabled and shown.
  bool drawn() const { return visible && !sprite.empty() && is_active_and_enabled(); }
};

}  // namespace ck::engine
