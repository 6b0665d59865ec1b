// The orthographic camera that looks at the world from its object's position.
#pragma once

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

// Screen coordinates are pixels of the viewport with the origin at the top-left, y down; world
// coordinates have y up. The camera shows `size` world units above and below its centre.
class Camera : public Component {
 public:
  float size = 5.0f;  // half the visible height, world units
  int viewport_width = 1920;
  int viewport_height = 1080;
  Color background{0.0f, 0.0f, 0.0f, 1.0f};

  // Viewport pixels per world unit; 0 when the size or the viewport is empty.
  float pixels_per_unit() const;
  Vec2 center() const { return game_object().position2(); }
  // The part of the world in view.
  Rect view_rect() const;

  Vec2 world_to_screen(Vec2 world) const;
  // The inverse of world_to_screen; the centre when the camera shows nothing.
  Vec2 screen_to_world(Vec2 screen) const;
};

}  // namespace ck::engine
