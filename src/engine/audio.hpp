// Sound sources: the game says what plays; a front end plays it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/scene.hpp"

namespace ck::engine {

// A front end starts the clip whenever play_count() moves past the count it last saw, and stops
// it when is_playing() turns false. With a known length a sound that does not loop stops being
// playing once that much scaled time has passed; with length 0 it plays until stopped.
// Disabling the component or hiding its object stops it; a hidden or disabled source does not
// start.
class SoundSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  bool music = false;   // music follows the player's music volume, everything else the effects'
  bool mute = false;
  float length = 0.0f;  // seconds; 0: unknown
  bool play_on_enable = false;

  // Starts the clip from the beginning (again, if it was playing); false when the source is
  // disabled or hidden.
  bool play() {
    if (!is_active_and_enabled()) return false;
    playing_ = true;
    time_ = 0.0f;
    ++play_count_;
    return true;
  }
  void stop() { playing_ = false; }

  bool is_playing() const { return playing_; }
  std::uint64_t play_count() const { return play_count_; }
  // Seconds into the clip (within the current loop).
  float time() const { return time_; }
  // What the front end should set its channel to.
  float effective_volume() const { return mute ? 0.0f : volume; }

  void on_enable() {
    if (play_on_enable) play();
  }
  void on_disable() { stop(); }
  void update(float dt) {
    if (!playing_ || dt <= 0.0f) return;
    time_ += dt;
    if (length <= 0.0f || time_ < length) return;
    if (loop) {
      time_ = std::fmod(time_, length);
    } else {
      time_ = length;
      playing_ = false;
    }
  }

 private:
  bool playing_ = false;
  float time_ = 0.0f;
  std::uint64_t play_count_ = 0;
};

}  // namespace ck::engine
