// Input values the game reads: keys tested as held, and the on-screen stick. The front end (or
// the autopilot, or a test) writes them; the game only reads.
#pragma once

#include <bitset>
#include <cstdint>

namespace ck::engine {

enum class Key : std::uint8_t { W, A, S, D, Escape, Count };

class Input {
 public:
  bool held(Key k) const { return held_[static_cast<std::size_t>(k)]; }
  void set_held(Key k, bool down) { held_[static_cast<std::size_t>(k)] = down; }

  // The on-screen stick, each axis from -1 to 1.
  float horizontal() const { return horizontal_; }
  float vertical() const { return vertical_; }
  void set_stick(float horizontal, float vertical) {
    horizontal_ = clamp(horizontal);
    vertical_ = clamp(vertical);
  }

  void clear() {
    held_.reset();
    horizontal_ = vertical_ = 0.0f;
  }

 private:
  static float clamp(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }
  std::bitset<static_cast<std::size_t>(Key::Count)> held_;
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
};

}  // namespace ck::engine
