/*
 * Makes the game's sound from arithmetic: effects and tunes are computed as 16-bit mono samples,
 * cached and played through SDL_mixer. The scene is not asked to announce events; once a frame,
 * update() has the cues compare what is visible now with what was visible last time, and plays a
 * sound for what is new. It then finds the ground under the followed object and gives that place's
 * tune to the looping music sources. Samples are made when a clip is first needed, except the
 * places' tunes, which open() sets going ahead of time. Until open() has succeeded, update() does
 * nothing.
 */
#include "frontend/sound.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>

#include <algorithm>

#include "engine/ground.hpp"
#include "engine/presentation.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "engine/wraps.hpp"

namespace ck::frontend {

namespace {
constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// FNV-1a of the clip's name: each clip sounds its own way.
// The next value of a linear congruential generator: meant to wrap.
CK_WRAPS std::uint32_t lcg_next(std::uint32_t s) {
  // The low bits of such a generator repeat after short periods, so the callers shift them away
  // and draw from the high ones.
  return s * 1664525u + 1013904223u;
}

// The cast to unsigned char keeps bytes above 127 from being sign-extended, so a name hashes alike
// whether char is signed or not.
CK_WRAPS std::uint32_t name_hash(const std::string& clip) {
  std::uint32_t h = 2166136261u;
  for (char c : clip) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}
}  // namespace

namespace {
using W = SfxParams::Wave;

// Times are in seconds and freq in Hz; slide is in octaves per second, negative for a falling
// pitch. Fields not passed here keep the defaults of SfxParams until with() changes them.
SfxParams sfx(W wave, float freq, float attack, float sustain, float decay, float slide = 0,
              float volume = 0.5f) {
  SfxParams p;
  p.wave = wave;
  p.freq = freq;
  p.attack = attack;
  p.sustain = sustain;
  p.decay = decay;
  p.slide = slide;
  p.volume = volume;
  return p;
}
// Takes the parameters by value, lets f change the copy and returns it, so that a table row with
// extra fields can still be written as one expression.
template <class F>
SfxParams with(SfxParams p, F f) {
  f(p);
  return p;
}
}  // namespace

// Each event's sound, from light and short (a shot, a hit: heard hundreds of times a wave) to
// long and heavy (a boss's arrival, the crystal's alarm).
const SoundRow kSoundTable[kSoundEventCount] = {
    {SoundEvent::shot, "hero_shot",
     with(sfx(W::triangle, 880, 0.002f, 0.01f, 0.06f, -3.0f, 0.22f),
          [](SfxParams& p) { p.lowpass = 0.5f; })},
    {SoundEvent::hit, "hit",
     with(sfx(W::noise, 900, 0.001f, 0.01f, 0.05f, -2, 0.25f),
          [](SfxParams& p) { p.lowpass = 0.35f; })},
    {SoundEvent::critical, "critical_hit",
     with(sfx(W::square, 660, 0.001f, 0.03f, 0.12f, -1.5f, 0.35f),
          [](SfxParams& p) {
            // A jump multiplies the pitch from jump_at onwards, on top of the slide: at 0.03 s the
            // 660 Hz have slid to about 640, and the jump lifts them to about 960.
            p.jump = 1.5f;
            p.jump_at = 0.03f;
            p.duty = 0.3f;
          })},
    {SoundEvent::kill, "kill",
     with(sfx(W::noise, 400, 0.002f, 0.04f, 0.18f, -2.5f, 0.35f),
          [](SfxParams& p) { p.lowpass = 0.2f; })},
    {SoundEvent::hero_hurt, "hero_hurt",
     with(sfx(W::saw, 220, 0.003f, 0.05f, 0.15f, -2.0f, 0.4f),
          [](SfxParams& p) {
            p.lowpass = 0.3f;
            p.vibrato = 0.05f;
            p.vibrato_hz = 30;
          })},
    {SoundEvent::level_up, "level_up",
     with(sfx(W::square, 523, 0.005f, 0.35f, 0.3f, 0, 0.35f),
          [](SfxParams& p) {
            p.jump = 1.5f;  // a fifth up, then
            p.jump_at = 0.12f;
            p.duty = 0.25f;
            // The gap equals jump_at, so the first echo starts on the low note just as the
            // original leaps from 523 to about 784 Hz, and the two sound together as a chord.
            p.echoes = 2;
            p.echo_gap = 0.12f;
          })},
    {SoundEvent::skill_storm, "skill_storm",
     with(sfx(W::noise, 2400, 0.01f, 0.3f, 0.5f, -1.2f, 0.45f),
          [](SfxParams& p) {
            p.lowpass = 0.6f;
            p.echoes = 2;
            p.echo_gap = 0.15f;
          })},
    {SoundEvent::skill_meteor, "skill_meteor",
     with(sfx(W::saw, 900, 0.02f, 0.25f, 0.6f, -2.2f, 0.45f),
          [](SfxParams& p) {
            p.lowpass = 0.25f;
            p.vibrato = 0.03f;
            p.vibrato_hz = 12;
          })},
    {SoundEvent::skill_shockwave, "skill_shockwave",
     with(sfx(W::sine, 160, 0.005f, 0.15f, 0.35f, -1.0f, 0.6f),
          [](SfxParams& p) {
            p.echoes = 1;
            p.echo_gap = 0.1f;
          })},
    {SoundEvent::skill_rage, "skill_rage",
     with(sfx(W::saw, 110, 0.05f, 0.3f, 0.3f, 1.5f, 0.4f),
          [](SfxParams& p) {
            p.vibrato = 0.08f;
            p.vibrato_hz = 18;
            p.lowpass = 0.4f;
          })},
    {SoundEvent::skill_void_flame, "skill_void_flame",
     with(sfx(W::triangle, 330, 0.08f, 0.35f, 0.4f, -0.5f, 0.4f),
          [](SfxParams& p) {
            p.vibrato = 0.12f;
            p.vibrato_hz = 7;
          })},
    {SoundEvent::purchase, "purchase",
     with(sfx(W::square, 988, 0.002f, 0.05f, 0.2f, 0, 0.3f),
          [](SfxParams& p) {
            p.jump = 1.335f;  // a coin's two notes
            p.jump_at = 0.06f;
            p.duty = 0.5f;
          })},
    {SoundEvent::refusal, "refusal",
     with(sfx(W::square, 196, 0.002f, 0.12f, 0.08f, 0, 0.3f),
          [](SfxParams& p) {
            // A factor below 1 drops the pitch: 196 Hz becomes about 157 at 0.1 s, shortly before
            // the decay begins at 0.122 s.
            p.jump = 0.8f;
            p.jump_at = 0.1f;
            p.duty = 0.4f;
            p.lowpass = 0.5f;
          })},
    {SoundEvent::wave_start, "wave_start",
     with(sfx(W::saw, 294, 0.03f, 0.4f, 0.4f, 0, 0.4f),
          [](SfxParams& p) {
            p.jump = 1.335f;  // a horn's call: a fourth up
            p.jump_at = 0.22f;
            p.lowpass = 0.35f;
            p.vibrato = 0.01f;
            p.vibrato_hz = 5;
          })},
    {SoundEvent::boss_arrival, "boss_arrival",
     with(sfx(W::saw, 73, 0.1f, 0.6f, 0.8f, -0.2f, 0.6f),
          [](SfxParams& p) {
            p.lowpass = 0.18f;
            p.vibrato = 0.04f;
            p.vibrato_hz = 4;
            p.echoes = 1;
            p.echo_gap = 0.35f;
          })},
    {SoundEvent::crystal_attacked, "crystal_attacked",
     with(sfx(W::sine, 1320, 0.005f, 0.1f, 0.25f, 0, 0.35f),
          [](SfxParams& p) {
            // Two notes, 1320 then 990 Hz, heard three times in all: at 0, 0.2 and 0.4 s, each
            // repeat at 0.45 of the loudness before it.
            p.jump = 0.75f;
            p.jump_at = 0.12f;
            p.echoes = 2;
            p.echo_gap = 0.2f;
          })},
    {SoundEvent::boss_laser, "boss_laser",
     with(sfx(W::square, 1400, 0.01f, 0.5f, 0.2f, -0.3f, 0.3f),
          [](SfxParams& p) {
            p.duty = 0.15f;
            p.vibrato = 0.02f;
            p.vibrato_hz = 40;
            p.lowpass = 0.6f;
          })},
};

// The event's number is the index, so the rows of kSoundTable must stand in the order of the
// enumerators. A row added or moved on one side alone would give events each other's sounds.
const SoundRow& sound_row(SoundEvent e) {
  return kSoundTable[static_cast<int>(e)];
}

// Returns null for a clip without a row; synthesize_clip then tries its other rules, and a toast's
// clip makes no sound.
const SoundRow* sound_row(const std::string& clip) {
  for (const SoundRow& r : kSoundTable)
    if (clip == r.clip) return &r;
  return nullptr;
}

// Renders the tone once for the original and once more for each echo, adding them all into one
// float buffer, which is turned into 16-bit samples at the end.
std::vector<std::int16_t> synthesize_sfx(const SfxParams& p) {
  const float one =
      std::max(0.0f, p.attack) + std::max(0.0f, p.sustain) + std::max(0.001f, p.decay);
  // Echoes overlap the tone, so each adds just its gap to the length: level_up lasts 0.655 s, and
  // its two echoes at 0.12 s make that 0.895 s.
  const float total = one + static_cast<float>(std::max(0, p.echoes)) * p.echo_gap;
  const int n = static_cast<int>(total * kRate) + 1;
  std::vector<float> mix(static_cast<std::size_t>(n), 0.0f);
  // The seed is constant, so the same parameters give the same samples in every run. The state is
  // not reset between echoes, so an echoed noise repeats its shape but not its exact grain.
  std::uint32_t noise_state = 0x9E3779B9u;
  for (int echo = 0; echo <= std::max(0, p.echoes); ++echo) {
    const int offset = static_cast<int>(static_cast<float>(echo) * p.echo_gap * kRate);
    // The original has the full volume, the first echo 0.45 of it and the second about 0.2.
    const float gain = p.volume * std::pow(0.45f, static_cast<float>(echo));
    double phase = 0;
    float low = 0, noise_value = 0;
    const int length = static_cast<int>(one * kRate);
    for (int i = 0; i < length && offset + i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      float env;
      if (t < p.attack)
        env = t / std::max(p.attack, 1e-4f);
      else if (t < p.attack + p.sustain)
        env = 1;
      else
        env = std::max(0.0f, 1 - (t - p.attack - p.sustain) / std::max(p.decay, 1e-3f));
      // For a shot, 880 Hz with a slide of -3 has fallen to about 777 Hz after 0.06 s.
      float f = p.freq * std::pow(2.0f, p.slide * t);
      // A jump_at of zero means no jump.
      if (p.jump_at > 0 && t >= p.jump_at) f *= p.jump;
      if (p.vibrato > 0) f *= 1 + p.vibrato * std::sin(static_cast<float>(kTau) * p.vibrato_hz * t);
      // The upper bound stays well below half the sample rate, above which a pitch would fold back
      // as a false lower one.
      f = std::clamp(f, 20.0f, 12000.0f);
      const double before = phase;
      // The phase is summed sample by sample instead of computed as f * t, so a slide, jump or
      // vibrato changes the speed of the wave without tearing it, which would be heard as a click.
      phase += f / kRate;
      const float ph = static_cast<float>(phase - std::floor(phase));
      float v = 0;
      switch (p.wave) {
        case W::square:
          v = ph < p.duty ? 0.8f : -0.8f;
          break;
        case W::saw:
          v = 2 * ph - 1;
          break;
        case W::sine:
          v = std::sin(static_cast<float>(kTau) * ph);
          break;
        case W::triangle:
          // Runs from 1 at the start of the cycle down to -1 in the middle and back up.
          v = 4 * std::fabs(ph - 0.5f) - 1;
          break;
        case W::noise:
          // A new random value each cycle, so the pitch colours the noise.
          if (std::floor(phase * 2) != std::floor(before * 2)) {
            // phase * 2 passes a whole number at every half cycle, so a noise at 900 Hz draws
            // about 1800 values a second, and the value is held in between.
            noise_state = lcg_next(noise_state);
            // The upper 24 bits, which a float holds exactly, are scaled to 0..2 and shifted to
            // -1..1.
            noise_value = static_cast<float>(noise_state >> 8) / static_cast<float>(1 << 23) - 1;
          }
          v = noise_value;
          break;
      }
      // A one-pole low-pass: low moves a fraction of the way to v at each sample. At 1 the wave
      // passes unchanged and smaller values dull it; the floor of 0.01 matters because at 0 low
      // would stay at zero and the sound would be silent.
      low += (v - low) * std::clamp(p.lowpass, 0.01f, 1.0f);
      mix[static_cast<std::size_t>(offset + i)] += low * env * gain;
    }
  }
  // Overlapping echoes can add up beyond 1, and converting a float outside the range of int16_t is
  // undefined, so the sum is clamped first.
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -1.0f, 1.0f) * 32000);
  return out;
}

std::vector<std::int16_t> synthesize_music(const std::string& look) {
  // Each place its mood: a mode, a tempo, a root and how bright its lead is.
  struct Mood {
    const char* look;
    // In Hz: the pitch of degree 0 in octave 0.
    double root;
    int bpm;
    // Semitones above the root for the seven degrees of the scale.
    int mode[7];
    // How much of the second and third harmonics the lead's notes carry.
    float brightness;
  };
  static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11}, kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
  static constexpr int kPhrygian[7] = {0, 1, 3, 5, 7, 8, 10}, kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  static constexpr int kLydian[7] = {0, 2, 4, 6, 7, 9, 11};
  auto make = [](const char* l, double root, int bpm, const int* m, float b) {
    Mood mood{l, root, bpm, {}, b};
    for (int i = 0; i < 7; ++i) mood.mode[i] = m[i];
    return mood;
  };
  const Mood moods[] = {
      make("ground_town", 196.0, 96, kMajor, 0.6f),
      make("ground_forest", 174.6, 84, kDorian, 0.5f),
      make("ground_ruins", 164.8, 72, kMinor, 0.35f),
      make("ground_purgatory", 146.8, 120, kPhrygian, 0.25f),
      make("ground_tower", 185.0, 90, kLydian, 0.45f),
      make("ground_abyss", 130.8, 66, kPhrygian, 0.2f),
      make("ground_training", 220.0, 108, kMajor, 0.5f),
  };
  // The town's mood serves for a look that matches none. Looks are matched by their beginning, so
  // a longer name such as ground_forest plus a suffix takes the forest's mood.
  Mood mood = moods[0];
  for (const Mood& m : moods)
    if (look.rfind(m.look, 0) == 0) mood = m;
  // The whole look is hashed, not just the matched beginning, so two looks can share a mood and
  // still have different leads.
  const std::uint32_t h = name_hash(look);
  const int beats = 32;
  const double beat = 60.0 / mood.bpm;
  // At 96 beats a minute a beat is 0.625 s, so the 32 beats take 20 s, or 882000 samples.
  const int n = static_cast<int>(beats * beat * kRate);
  std::vector<float> mix(static_cast<std::size_t>(n), 0.0f);
  // Accepts degrees outside 0..6 by moving them into the scale and shifting the octave: -2 becomes
  // degree 5 an octave lower, and 9 becomes degree 2 an octave higher. The second % 7 is needed
  // because % keeps the sign of a negative number in C++.
  auto note_hz = [&](int degree, int octave) {
    const int d = ((degree % 7) + 7) % 7;
    const int o = octave + (degree - d) / 7;
    return mood.root * std::pow(2.0, (mood.mode[d] + 12 * o) / 12.0);
  };
  // Adds a note to the mix: a linear attack under an exponential fall that reaches about 8% when
  // the note ends. What would pass the end of the buffer is cut, not carried round to the loop's
  // start.
  auto add_note = [&](double start, double length, double hz, float gain, float bright,
                      float attack) {
    const int a = static_cast<int>(start * kRate), len = static_cast<int>(length * kRate);
    for (int i = 0; i < len && a + i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = std::min(1.0, t / attack) * std::exp(-t * 2.5 / length);
      const double x = kTau * hz * t;
      const double v =
          std::sin(x) + bright * 0.5 * std::sin(2 * x) + bright * 0.25 * std::sin(3 * x);
      mix[static_cast<std::size_t>(a + i)] += static_cast<float>(gain * env * v);
    }
  };
  // Chords of four bars (I, VI, IV, V or the mode's own), a bass on each beat's root, and a lead
  // walking the mode, drawn from the place's name so each place has its own tune.
  static constexpr int kChords[4] = {0, 5, 3, 4};
  std::uint32_t r = h;
  int degree = 0;
  for (int b = 0; b < beats; ++b) {
    // A chord holds for 8 beats, so the 32 beats go through the four chords once and the loop
    // returns to the first.
    const int chord = kChords[(b / 8) % 4];
    const double at = b * beat;
    // Every fourth beat strikes a triad, built by taking every second degree above the chord's
    // own.
    if (b % 4 == 0)
      for (int k : {0, 2, 4}) add_note(at, beat * 4, note_hz(chord + k, 0), 0.05f, 0.2f, 0.3);
    add_note(at, beat * 0.9, note_hz(chord, -1), 0.12f, 0.3f, 0.01);
    r = lcg_next(r);
    // One draw serves three choices, taken from different shifts of r. This one is zero for 4 of
    // its 16 values, so about one beat in four rests, and the melody's degree stays where it was.
    if ((r >> 28) % 4 != 0) {  // a rest now and then
      // A step of -2 to 2 degrees; the clamp below keeps the walk from drifting out of the lead's
      // range.
      const int step = static_cast<int>((r >> 24) % 5) - 2;
      degree = std::clamp(degree + step, -2, 9);
      // About one note in three is halved, and the other half of its beat goes to the next degree
      // up.
      const double len = (r >> 20) % 3 == 0 ? beat * 0.5 : beat;
      add_note(at, len, note_hz(chord + degree, 1), 0.07f, mood.brightness, 0.01);
      if (len < beat)
        add_note(at + len, len, note_hz(chord + degree + 1, 1), 0.06f, mood.brightness, 0.01);
    }
  }
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -1.0f, 1.0f) * 32000);
  return out;
}

// The order of the rules matters: a clip with a row in the table gets its effect even when it
// loops, then come the named tunes, and any other looping clip gets the town's tune rather than an
// endlessly repeated chirp.
std::vector<std::int16_t> synthesize_clip(const std::string& clip, bool loop) {
  if (const SoundRow* row = sound_row(clip)) return synthesize_sfx(row->sfx);
  if (clip.rfind("music:", 0) == 0) return synthesize_music(clip.substr(6));
  if (loop) return synthesize_music("ground_town");
  // Any other clip: a short falling chirp whose pitch comes from the clip's name.
  const std::uint32_t h = name_hash(clip);
  // The hash picks one of nine pitches from 330 to 890 Hz, 70 Hz apart.
  SfxParams p =
      sfx(W::sine, 330.0f + static_cast<float>(h % 9) * 70.0f, 0.005f, 0.02f, 0.15f, -2.0f, 0.35f);
  return synthesize_sfx(p);
}

// ---- what the scene shows ---------------------------------------------------------------------

namespace {

// A thing whose appearance is heard, by its sprite.
bool cue_of(const std::string& sprite, SoundEvent* e) {
  // *e is set just when the answer is true; the caller leaves it uninitialised and must not read
  // it otherwise.
  if (sprite == "arrow")
    *e = SoundEvent::shot;
  else if (sprite == "monster_death")
    *e = SoundEvent::kill;
  else if (sprite == "effect_level_up")
    *e = SoundEvent::level_up;
  else if (sprite == "effect_rage")
    *e = SoundEvent::skill_rage;
  else if (sprite == "effect_void_flame")
    *e = SoundEvent::skill_void_flame;
  else if (sprite.rfind("boss_", 0) == 0 && sprite != "boss_icon")
    *e = SoundEvent::boss_arrival;
  else
    return false;
  return true;
}

// Colour alone tells a critical number from a plain hit here, so this must follow any change to
// the colour such texts are given. The tolerance of 0.02 is about five steps of 255.
bool is_critical_colour(engine::Color c) {
  // #FF690D
  return std::fabs(c.r - 1.0f) < 0.02f && std::fabs(c.g - 105 / 255.0f) < 0.02f &&
         std::fabs(c.b - 13 / 255.0f) < 0.02f;
}

}  // namespace

// Gathers the keys of the things that can be heard and reports those absent from the previous
// call. The first call reports nothing, so a scene's initial contents do not all sound at once.
// The returned list is overwritten by the next call.
const std::vector<SoundEvent>& SoundCues::observe(engine::Scene& scene) {
  events_.clear();
  now_.clear();
  auto note = [&](std::uint64_t id, SoundEvent e) {
    now_.push_back(id);
    if (!first_ && !std::binary_search(seen_.begin(), seen_.end(), id)) events_.push_back(e);
  };
  scene.each<engine::SpriteRenderer>([&](engine::SpriteRenderer& s) {
    SoundEvent e;
    // A sprite that is not drawn leaves no key, so its sound comes when it is first shown, and
    // again if it is hidden and shown later.
    if (s.drawn() && cue_of(s.sprite, &e)) note(s.game_object().ref().key(), e);
  });
  scene.each<engine::WorldText>([&](engine::WorldText& t) {
    if (!t.text.empty())
      note(t.game_object().ref().key(),
           is_critical_colour(t.color) ? SoundEvent::critical : SoundEvent::hit);
  });
  // The followed body's red flash: it was hurt.
  if (const engine::Presentation* shown = engine::presentation_of(scene))
    if (const engine::GameObject* hero = shown->follow.try_get())
      if (const auto* sprite = hero->get_component<engine::SpriteRenderer>()) {
        const engine::Color c = sprite->color;
        const bool red = c.r > 0.99f && c.g < 0.01f && c.b < 0.01f;
        // Sounds on the change to red, not while the flash lasts; hurt_ holds the previous frame's
        // answer.
        if (red && !hurt_ && !first_) events_.push_back(SoundEvent::hero_hurt);
        hurt_ = red;
      }
  if (const engine::Presentation* shown = engine::presentation_of(scene)) {
    // New toasts, by the words in their text.
    if (const engine::GameObject* toasts = shown->toasts.try_get())
      for (const engine::ObjectRef& child : toasts->children()) {
        const engine::GameObject* toast = child.try_get();
        if (!toast) continue;
        const std::uint64_t id = child.key();
        now_.push_back(id);
        if (first_ || std::binary_search(seen_.begin(), seen_.end(), id)) continue;
        // The toast's own text is used if it has one, otherwise the first found among its
        // children.
        const engine::Text* label = toast->get_component<engine::Text>();
        for (const engine::ObjectRef& part : toast->children())
          if (!label && part.try_get()) label = part->get_component<engine::Text>();
        if (!label) continue;
        // The first word found decides and ends the search, even when its clip has no row, so the
        // order of toast_sounds matters when a text contains several of the words.
        for (const auto& [word, clip] : shown->toast_sounds)
          if (label->text().find(word) != std::string::npos) {
            if (const SoundRow* row = sound_row(clip)) events_.push_back(row->event);
            break;
          }
      }
    ++since_alarm_;
    if (const engine::Slider* bar = shown->alarm.try_get()) {
      const float v = bar->value();
      // A negative alarm_value_ means no value has been seen yet, and the small margin ignores
      // rounding. At least 120 calls must pass between alarms; the value is still stored
      // meanwhile, so a drop in that time is not reported late.
      if (alarm_value_ >= 0 && v < alarm_value_ - 1e-5f && since_alarm_ >= 120) {
        events_.push_back(SoundEvent::crystal_attacked);
        since_alarm_ = 0;
      }
      alarm_value_ = v;
    }
  }
  // The binary searches of the next call need seen_ sorted. Swapping hands the old buffer to now_
  // for reuse.
  std::sort(now_.begin(), now_.end());
  std::swap(seen_, now_);
  first_ = false;
  return events_;
}

// The first ground found under the followed object that has a look wins. The result is empty when
// nothing is followed or no such ground lies there.
std::string SoundCues::music_for(engine::Scene& scene) {
  const engine::Presentation* shown = engine::presentation_of(scene);
  const engine::GameObject* follow = shown ? shown->follow.try_get() : nullptr;
  if (!follow) return {};
  const engine::Vec2 at = follow->position2();
  std::string clip;
  scene.each<engine::Ground>([&](engine::Ground& g) {
    if (clip.empty() && !g.look.empty() && g.rect().contains(at)) clip = "music:" + g.look;
  });
  // The training rooms share one tune.
  if (clip.rfind("music:ground_training", 0) == 0) clip = "music:ground_training";
  return clip;
}

SoundPlayer::~SoundPlayer() {
  // Tunes still being made are waited for; one never started is not made now.
  for (auto& [clip, tune] : tunes_)
    if (tune.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) tune.wait();
  if (!open_) return;
  // Playback stops before the chunks are freed, because the mixer reads their samples while they
  // play.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_)
    if (c.second) Mix_FreeChunk(c.second);
  Mix_CloseAudio();
}

namespace {

// Holds the process's stderr on /dev/null while it lives. On a machine without sound the audio
// libraries beneath SDL write a screenful of errors there while SDL tries them; the game says
// it in one line instead.
class QuietStderr {
 public:
  QuietStderr() {
    // Text buffered before this point belongs to the real stderr, so it is written out before the
    // switch.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without both descriptors stderr stays as it is. The redirection holds for the whole process,
    // so what other threads write to stderr meanwhile is lost too.
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    // Sends what was buffered during the silence to /dev/null; flushed after the restore, it would
    // appear on the real stderr.
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

// The places' tunes are made on threads of their own where there are threads; a page built
// without them makes each tune when its place is first entered (a thread asked for there would
// stop the program).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kTuneLaunch = std::launch::deferred;
#else
constexpr std::launch kTuneLaunch = std::launch::async;
#endif

bool SoundPlayer::open() {
  QuietStderr quiet;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Asks for the form the synthesis writes: signed 16-bit, one channel, at kRate. chunk_for hands
  // over raw samples without conversion, so these must change together.
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) return false;
  Mix_AllocateChannels(48);  // rapid effects overlap
  open_ = true;
  for (const char* look : {"ground_town", "ground_forest", "ground_ruins", "ground_purgatory",
                           "ground_tower", "ground_abyss", "ground_training"}) {
    const std::string clip = std::string("music:") + look;
    // The clip is captured by copy because the task can outlive this turn of the loop.
    tunes_[clip] = std::async(kTuneLaunch, [clip] { return synthesize_clip(clip, true); });
  }
  return true;
}

// Makes a clip's samples on first use and keeps them with their chunk. For a place's tune get()
// waits if its thread is still working, or makes the tune now if it was deferred; a look not
// listed in open() is synthesized here, within the frame.
Mix_Chunk* SoundPlayer::chunk_for(const std::string& clip, bool loop) {
  auto key = std::make_pair(clip, loop);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second.second;
  auto& entry = chunks_[key];
  auto tune = tunes_.find(clip);
  entry.first = tune != tunes_.end() ? tune->second.get() : synthesize_clip(clip, loop);
  // The chunk points at the samples in entry.first and does not copy them, so they must stay
  // untouched as long as the chunk is in use. The length is in bytes, two a sample.
  entry.second = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.first.data()),
                                   static_cast<Uint32>(entry.first.size() * 2));
  return entry.second;
}

void SoundPlayer::halt(Track& t) {
  // When a sound ends the mixer may give its channel to another, so the channel is stopped only if
  // it still holds this track's chunk.
  if (t.channel >= 0 && Mix_GetChunk(t.channel) == t.chunk) Mix_HaltChannel(t.channel);
  t.channel = -1;
}

void SoundPlayer::play(SoundEvent e) {
  // The same sound at most once every three frames: a volley of fifty arrows is one shot.
  int& last = last_played_[static_cast<std::size_t>(e)];
  // After a sound in frame 10, frames 11 and 12 are refused and frame 13 plays again.
  if (static_cast<int>(frame_) - last < 3) return;
  last = static_cast<int>(frame_);
  if (Mix_Chunk* chunk = chunk_for(sound_row(e).clip, false)) {
    // With -1 the mixer picks a free channel; if all are busy it returns -1 and the effect is
    // dropped.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(effects_volume * MIX_MAX_VOLUME));
  }
}

void SoundPlayer::update(engine::Scene& scene) {
  if (!open_) return;
  ++frame_;
  for (SoundEvent e : cues_.observe(scene)) play(e);
  // The music follows the place: a new place restarts it with that place's tune.
  const std::string music = SoundCues::music_for(scene);
  // Off any ground with a look music is empty, so music_ keeps the last place's tune, and coming
  // back to that place does not restart it.
  const bool new_place = !music.empty() && music != music_;
  if (!music.empty()) music_ = music;
  scene.each<engine::SoundSource>([&](engine::SoundSource& s) {
    auto ref = engine::ref_of(s);
    Track& t = tracks_[&s];
    // Tracks are found by the source's address, which a new source may reuse; comparing the
    // reference keeps it from inheriting the old one's play count.
    if (!(t.source == ref)) t = Track{ref, 0, -1, nullptr, 0};
    t.frame = frame_;
    // A looping music source plays the place's tune instead of its own clip once a place is known.
    const bool tune = s.music && s.loop && !music_.empty();
    if (s.is_playing() && !s.clip.empty() &&
        (s.play_count() > t.seen || (tune && new_place && t.channel >= 0))) {
      halt(t);
      t.chunk = chunk_for(tune ? music_ : s.clip, s.loop);
      if (t.chunk) t.channel = Mix_PlayChannel(-1, t.chunk, s.loop ? -1 : 0);
    }
    // Updated even if nothing was started, so a play request that could not be met now does not
    // sound in a later frame.
    t.seen = s.play_count();
    if (!s.is_playing()) halt(t);
    if (t.channel >= 0)
      Mix_Volume(t.channel,
                 static_cast<int>(s.effective_volume() * (s.music ? music_volume : effects_volume) *
                                  MIX_MAX_VOLUME));
  });
  // Sources hidden, disabled or gone stop.
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    // The loop above stamped the sources it visited with this frame; a track with an older stamp
    // was not visited.
    if (it->second.frame != frame_) {
      halt(it->second);
      it = tracks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ck::frontend
