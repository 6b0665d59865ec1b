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
