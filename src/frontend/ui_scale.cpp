/*
 * Turns the interface scale setting and pixel density into four canvas fields, all rewritten each
 * call so none stays stale.
 */
#include "frontend/ui_scale.hpp"

#include <algorithm>

namespace ck::frontend {

void apply_ui_scale(engine::Canvas& canvas, int ui_scale, float pixels_per_point, bool touch) {
  const float ppp = std::max(pixels_per_point, 0.01f);
  canvas.readable_text_pixels = touch ? kTouchTextPoints * ppp : 0.0f;
  canvas.finger_pixels = touch ? kFingerPoints * ppp : 0.0f;
  if (ui_scale > 0) {
    canvas.ui_scale = static_cast<float>(ui_scale) / 100.0f;
    canvas.min_scale = 0.0f;
  } else {
    canvas.ui_scale = 1.0f;
    // At 2 pixels per point the floor is 1.6 pixels per unit.
    canvas.min_scale = kReadableScale * ppp;
  }
}

}  // namespace ck::frontend
