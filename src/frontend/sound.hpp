// Plays the scene's sound sources through SDL_mixer with sounds made in code: a short tone per
// effect clip, a soft loop for music. With no audio device it stays silent.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/scene.hpp"

namespace ck::frontend {

// The samples (mono, 16-bit, 44.1 kHz) made for a clip; looped clips get a melody.
std::vector<std::int16_t> synthesize_clip(const std::string& clip, bool loop);

class SoundPlayer {
 public:
  SoundPlayer() = default;
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Opens the audio device; false (and silent from then on) when there is none.
  bool open();
  bool active() const { return open_; }
  // Starts the sources whose play count moved, stops those that stopped or went hidden, and sets
  // each channel's volume.
  void update(engine::Scene& scene);

  // The player's volumes, 0..1: music sources follow the first, all others the second.
  float music_volume = 1.0f;
  float effects_volume = 1.0f;

 private:
  struct Track {
    engine::Ref<engine::SoundSource> source;
    std::uint64_t seen = 0;
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    std::uint64_t frame = 0;
  };
  Mix_Chunk* chunk_for(const std::string& clip, bool loop);
  void halt(Track& t);

  bool open_ = false;
  std::uint64_t frame_ = 0;
  std::map<std::pair<std::string, bool>, std::pair<std::vector<std::int16_t>, Mix_Chunk*>> chunks_;
  std::unordered_map<const engine::SoundSource*, Track> tracks_;
};

}  // namespace ck::frontend
