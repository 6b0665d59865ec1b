// The stick's place and size on a phone's touch screen (used by the browser build).
#include <gtest/gtest.h>

#include "frontend/web_layout.hpp"

namespace ck::frontend {
namespace {

struct StickCase {
  const char* what;
  int w, h;
  float ppp, desktop;
  float radius, x, y;
};

TEST(FingerStick, IsAFingersSizeAndStaysOnTheScreenAboveTheBottomRows) {
  const StickCase cases[] = {
      // 390 x 844 CSS px at a pixel ratio of 3: a finger's radius, over the skills and potions
      // (340 units at 1170 / 480 pixels a unit, and a tenth of the radius between).
      {"phone upright", 1170, 2532, 3, 79, 168, 252, 1518.45f},
      // Held sideways: in the bottom-left corner, where the thumb is.
      {"phone sideways", 2532, 1170, 3, 142, 168, 252, 918},
      // A tiny screen: no more than a sixth of the short side.
      {"small screen", 320, 480, 1, 40, 53.33333f, 80, 194.6667f},
      // The desktop's stick is larger still: it is kept.
      {"large tablet", 2732, 2048, 1, 246, 246, 369, 1679},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.what);
    const StickLayout l = finger_stick_layout(c.w, c.h, c.ppp, c.desktop);
    EXPECT_NEAR(l.radius, c.radius, 0.01f);
    EXPECT_NEAR(l.center.x, c.x, 0.01f);
    EXPECT_NEAR(l.center.y, c.y, 0.01f);
    EXPECT_GE(l.center.x - l.radius, 0.0f);
    EXPECT_LE(l.center.y + l.radius, static_cast<float>(c.h));
  }
}

}  // namespace
}  // namespace ck::frontend
