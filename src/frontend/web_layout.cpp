#include "frontend/web_layout.hpp"

#include <algorithm>

namespace ck::frontend {

StickLayout finger_stick_layout(int w, int h, float ppp, float desktop_radius) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float css = std::max(ppp, 0.01f);
  // A finger's size, but never more than a sixth of the short side.
  const float finger = std::min(kFingerStickRadius * css, std::min(fw, fh) / 6.0f);
  const float radius = std::max(desktop_radius, finger);
  float y = fh - radius * 1.5f;
  // Held upright, the HUD's bottom rows (the skills over the potions) take the screen's width:
  // the stick sits over them, at the most pixels a canvas unit has there.
  if (fh > fw) y = std::min(y, fh - kTallBottomRowsUnits * fw / kTallCanvasWidth - radius * 1.1f);
  return {{radius * 1.5f, y}, radius};
}

}  // namespace ck::frontend
