// Small value types shared by the engine and the game: 2D vectors, rectangles, colours.
#pragma once

#include <cmath>

namespace ck::engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
  constexpr Vec2& operator+=(Vec2 b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 b) {
    x -= b.x;
    y -= b.y;
    return *this;
  }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

constexpr float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
constexpr float length_squared(Vec2 v) {
  return dot(v, v);
}
inline float length(Vec2 v) {
  return std::sqrt(length_squared(v));
}
inline Vec2 normalized(Vec2 v) {
  float len = length(v);
  return len > 1e-6f ? v / len : Vec2{};
}

// ---- angles ------------------------------------------------------------------------------------
// Angles are degrees, counterclockwise from +x (y points up), as in Transform::rotation.

inline constexpr float kDegreesPerRadian = 57.2957795f;
inline constexpr float kRadiansPerDegree = 0.0174532925f;

// The unit direction at `degrees`. Quarter turns give exact axes, so a box turned by 90 degrees
// lies exactly where it is drawn and a volley's right angles stay right angles.
inline Vec2 direction_of(float degrees) {
  float turn = degrees;
  if (!(turn >= 0.0f && turn < 360.0f)) {  // most angles are already within a turn
    turn = std::fmod(turn, 360.0f);
    if (turn < 0.0f) turn += 360.0f;
  }
  if (turn == 0.0f || turn == 360.0f) return {1.0f, 0.0f};
  if (turn == 90.0f) return {0.0f, 1.0f};
  if (turn == 180.0f) return {-1.0f, 0.0f};
  if (turn == 270.0f) return {0.0f, -1.0f};
  const float radians = turn * kRadiansPerDegree;
  return {std::cos(radians), std::sin(radians)};
}

// `v` turned by the direction `turn` (a unit vector, as direction_of gives).
constexpr Vec2 rotated_by(Vec2 v, Vec2 turn) {
  return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

// `v` turned by `degrees`.
inline Vec2 rotated(Vec2 v, float degrees) {
  return rotated_by(v, direction_of(degrees));
}

// The angle of `v` in (-180, 180]; 0 for the zero vector.
inline float angle_of(Vec2 v) {
  return std::atan2(v.y, v.x) * kDegreesPerRadian;
}

// The shortest signed turn from `from` to `to`, in (-180, 180]: half a turn apart goes
// counterclockwise.
inline float angle_between(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// `from` turned toward `to` by at most `max_step` degrees, the shortest way round. Within reach it
// returns `to` itself, so a turning volley settles exactly on its target; otherwise the turned
// angle is kept within (-180, 180] so that endless turning never loses precision. A negative
// step does not turn.
inline float turn_toward(float from, float to, float max_step) {
  const float d = angle_between(from, to);
  if (std::fabs(d) <= max_step) return to;
  if (!(max_step > 0.0f)) return from;
  return angle_between(0.0f, d > 0.0f ? from + max_step : from - max_step);
}

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

// An axis-aligned rectangle given by its lower-left and upper-right corners.
struct Rect {
  Vec2 min;
  Vec2 max;
  constexpr Vec2 center() const { return (min + max) * 0.5f; }
  constexpr bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// RGBA, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace ck::engine
