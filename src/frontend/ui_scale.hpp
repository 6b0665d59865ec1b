// How large the interface is drawn: the player's interface scale (or the automatic one) turned into
// the canvas's scales, and the smallest sizes text is drawn at.
#pragma once

#include "engine/ui.hpp"

namespace ck::frontend {

// Pixels per canvas unit and window point that the automatic scale never goes under: what a
// 1280 x 720 window shows, where body text (18 units and up) is at least 14 points tall.
inline constexpr float kReadableScale = 0.8f;
// The smallest font size, in canvas units, of the interface's body text.
inline constexpr int kMinBodyTextUnits = 18;
// World texts (the names over heads, damage numbers) are never drawn under this many points.
inline constexpr float kMinWorldTextPoints = 12.0f;

// On a touch screen, the least a page is drawn at, in window points (CSS px in a browser): its
// text this tall, its buttons a fingertip's width and height. A page that would be smaller to lie
// whole in the window scrolls instead.
inline constexpr float kTouchTextPoints = 12.0f;
inline constexpr float kFingerPoints = 44.0f;

// Sets the canvas's scales from the player's interface scale (per cent; 0: automatic) on an output
// with `pixels_per_point` pixels per window point. Automatic is the fit, but never under
// kReadableScale; a chosen scale is the fit times it. Either stops where the canvas's min_size
// would no longer fit the window. On a touch screen the pages keep their readable floor.
void apply_ui_scale(engine::Canvas& canvas, int ui_scale, float pixels_per_point,
                    bool touch = false);

}  // namespace ck::frontend
