// Plays the scene's sound sources through SDL_mixer with sounds made in code: an sfxr-style
// effect per event from its own parameters, and a generated tune per place for the music. What
// the game does without a sound source of its own (a shot, a hit, a kill, a boss arriving...)
// is heard from what the scene shows. With no audio device it stays silent.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/scene.hpp"

namespace ck::frontend {

// The events that have a sound.
enum class SoundEvent {
  shot,
  hit,
  critical,
  kill,
  hero_hurt,
  level_up,
  skill_storm,
  skill_meteor,
  skill_shockwave,
  skill_rage,
  skill_void_flame,
  purchase,
  refusal,
  wave_start,
  boss_arrival,
  crystal_attacked,
  boss_laser,
};
inline constexpr int kSoundEventCount = static_cast<int>(SoundEvent::boss_laser) + 1;

// An effect's recipe, in the manner of sfxr: a wave, an envelope, a pitch that slides and may
// jump, vibrato, a low-pass filter and echoes.
struct SfxParams {
  enum Wave { square, saw, sine, noise, triangle } wave = square;
  float attack = 0.005f, sustain = 0.05f, decay = 0.1f;  // seconds
  float freq = 440;                                      // Hz at the start
  float slide = 0;                                       // octaves per second
  float jump = 1;     // the pitch is multiplied by this at `jump_at`
  float jump_at = 0;  // seconds; 0: no jump
  float vibrato = 0;  // depth, a share of the pitch
  float vibrato_hz = 0;
  float duty = 0.5f;  // of the square wave
  float lowpass = 1;  // 1: open; lower is darker
  float volume = 0.5f;
  int echoes = 0;  // repeats, each softer, `echo_gap` apart
  float echo_gap = 0.08f;
};

struct SoundRow {
  SoundEvent event;
  const char* clip;  // what a sound source names it by
  SfxParams sfx;
};
// One row per event, in the events' order.
extern const SoundRow kSoundTable[kSoundEventCount];
const SoundRow& sound_row(SoundEvent e);
// The row of a clip name, or null.
const SoundRow* sound_row(const std::string& clip);

// The samples (mono, 16-bit, 44.1 kHz) of an effect.
std::vector<std::int16_t> synthesize_sfx(const SfxParams& p);
// A loop of music for a place: its mode, tempo and voices come from the place's look.
std::vector<std::int16_t> synthesize_music(const std::string& look);
// The samples made for a clip: a table's effect, a place's music ("music:<look>"), or for any
// other name a short chirp of its own (a loop: the town's music).
std::vector<std::int16_t> synthesize_clip(const std::string& clip, bool loop);

// What the scene shows that has a sound of its own but no sound source: the hero's arrows
// appearing, damage numbers (white: a hit; #FF690D: a critical one), kills' bursts, the level-up
// ring, the rage and void-flame auras, a boss coming into play, the followed body's red flash,
// and the fall of the presentation's alarm bar (the crystal under attack, at most every two
// seconds at sixty looks a second).
class SoundCues {
 public:
  // The events since the last call (the first call only learns what is there).
  const std::vector<SoundEvent>& observe(engine::Scene& scene);
  // The music clip for the place the followed object stands in ("music:<look>"), or empty.
  static std::string music_for(engine::Scene& scene);

 private:
  std::vector<SoundEvent> events_;
  std::vector<std::uint64_t> seen_, now_;  // things shown, by object id
  bool first_ = true;
  bool hurt_ = false;
  float alarm_value_ = -1;     // the alarm bar's value at the last look; -1: none yet
  int since_alarm_ = 1 << 20;  // looks since the alarm last sounded
};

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
  void play(SoundEvent e);

  SoundCues cues_;
  std::string music_;
  // The places' tunes, made in the background from the opening on: a tune takes a moment to
  // make, which the first step into a place should not wait for.
  std::map<std::string, std::shared_future<std::vector<std::int16_t>>> tunes_;
  std::vector<int> last_played_ = std::vector<int>(kSoundEventCount, -1000);
  bool open_ = false;
  std::uint64_t frame_ = 0;
  std::map<std::pair<std::string, bool>, std::pair<std::vector<std::int16_t>, Mix_Chunk*>> chunks_;
  std::unordered_map<const engine::SoundSource*, Track> tracks_;
};

}  // namespace ck::frontend
