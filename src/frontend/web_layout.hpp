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

// The stick on a touch screen of `w` x `h` output pixels with `ppp` output pixels per CSS pixel:
// never smaller than `desktop_radius`, at least a finger's size, and in portrait raised above
// the bottom fifth of the screen, where the item buttons are.
StickLayout finger_stick_layout(int w, int h, float ppp, float desktop_radius);

#ifdef __EMSCRIPTEN__
// Whether the page's device has a touch screen (the browser build only).
bool web_touch_screen();
#endif

}  // namespace ck::frontend
