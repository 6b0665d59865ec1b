/*
 * Converts between world units and viewport pixels around the camera's centre, with one scale for
 * both axes.
 */
#include "engine/camera.hpp"

namespace ck::engine {

float Camera::pixels_per_unit() const {
  if (size <= 0.0f || viewport_width <= 0 || viewport_height <= 0) return 0.0f;
  // A height of 1080 and a size of 5 give 108 pixels per unit.
  return static_cast<float>(viewport_height) / (2.0f * size);
}

Rect Camera::view_rect() const {
  float ppu = pixels_per_unit();
  Vec2 c = center();
  if (ppu == 0.0f) return Rect{c, c};
  Vec2 half{static_cast<float>(viewport_width) / (2.0f * ppu), size};
  return Rect{c - half, c + half};
}

Vec2 Camera::world_to_screen(Vec2 world) const {
  float ppu = pixels_per_unit();
  Vec2 d = world - center();
  // Subtracted because screen y runs down.
  return {static_cast<float>(viewport_width) * 0.5f + d.x * ppu,
          static_cast<float>(viewport_height) * 0.5f - d.y * ppu};
}

Vec2 Camera::screen_to_world(Vec2 screen) const {
  float ppu = pixels_per_unit();
  Vec2 c = center();
  // An empty view has scale 0, which must not reach the divisions below.
  if (ppu == 0.0f) return c;
  return {c.x + (screen.x - static_cast<float>(viewport_width) * 0.5f) / ppu,
          c.y + (static_cast<float>(viewport_height) * 0.5f - screen.y) / ppu};
}

}  // namespace ck::engine
