// The stick on a phone's touch screen (the browser build): big enough for a finger whatever the
// screen's density, and clear of the bottom row of buttons when the phone is held upright.
#pragma once

#include "frontend/renderer.hpp"

namespace ck::frontend {

// A fingertip's stick radius, in CSS pixels.
inline constexpr float kFingerStickRadius = 56.0f;

// How far past a button's edge a fingertip still takes it, in CSS pixels: the HUD's buttons, some
// 30 CSS px tall on a phone, take touches over a finger's 44 or more.
inline constexpr float kFingerButtonReach = 8.0f;

// How high (in canvas units) the HUD's bottom rows reach on a screen taller than wide, and how
// many units wide such a canvas is at least (engine::Canvas::min_size_tall).
inline constexpr float kTallBottomRowsUnits = 340.0f;
inline constexpr float kTallCanvasWidth = 480.0f;

// The stick on a touch screen of `w` x `h` output pixels with `ppp` output pixels per CSS pixel:
// never smaller than `desktop_radius`, at least a finger's size, and in portrait raised above
// the HUD's bottom rows of skills and potions.
StickLayout finger_stick_layout(int w, int h, float ppp, float desktop_radius);

#ifdef __EMSCRIPTEN__
// Whether the page's device has a touch screen (the browser build only).
bool web_touch_screen();
#endif

}  // namespace ck::frontend
