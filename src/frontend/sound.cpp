#include "frontend/sound.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "engine/wraps.hpp"

namespace ck::frontend {

namespace {
constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// FNV-1a of the clip's name: each clip sounds its own way.
CK_WRAPS std::uint32_t name_hash(const std::string& clip) {
  std::uint32_t h = 2166136261u;
  for (char c : clip) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}
}  // namespace

std::vector<std::int16_t> synthesize_clip(const std::string& clip, bool loop) {
  const std::uint32_t h = name_hash(clip);
  std::vector<std::int16_t> out;
  if (loop) {
    // Eight notes of a pentatonic line, a quarter second each, softly.
    static constexpr double kScale[5] = {1.0, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3};
    const double root = 196.0 + static_cast<double>(h % 5) * 22.0;
    const int note = kRate / 4;
    out.resize(static_cast<std::size_t>(note) * 8);
    for (int n = 0; n < 8; ++n) {
      double f = root * kScale[(h >> (n * 3)) % 5];
      for (int i = 0; i < note; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t * 40) * std::exp(-t * 5);
        double v = 0.18 * env * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t));
        out[static_cast<std::size_t>(n * note + i)] = static_cast<std::int16_t>(v * 32767);
      }
    }
    return out;
  }
  // A short falling chirp whose pitch comes from the clip's name.
  const double f0 = 330.0 + static_cast<double>(h % 9) * 70.0;
  const int n = kRate * 18 / 100;
  out.resize(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = f0 * (1.0 - 0.35 * t / 0.18);
    phase += kTau * f / kRate;
    double env = std::min(1.0, t * 200) * std::exp(-t * 18);
    out[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(0.35 * env * std::sin(phase) * 32767);
  }
  return out;
}

SoundPlayer::~SoundPlayer() {
  if (!open_) return;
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
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

bool SoundPlayer::open() {
  QuietStderr quiet;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) return false;
  Mix_AllocateChannels(48);  // rapid effects overlap
  open_ = true;
  return true;
}

Mix_Chunk* SoundPlayer::chunk_for(const std::string& clip, bool loop) {
  auto key = std::make_pair(clip, loop);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second.second;
  auto& entry = chunks_[key];
  entry.first = synthesize_clip(clip, loop);
  entry.second = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.first.data()),
                                   static_cast<Uint32>(entry.first.size() * 2));
  return entry.second;
}

void SoundPlayer::halt(Track& t) {
  if (t.channel >= 0 && Mix_GetChunk(t.channel) == t.chunk) Mix_HaltChannel(t.channel);
  t.channel = -1;
}

void SoundPlayer::update(engine::Scene& scene) {
  if (!open_) return;
  ++frame_;
  scene.each<engine::SoundSource>([&](engine::SoundSource& s) {
    auto ref = engine::ref_of(s);
    Track& t = tracks_[&s];
    if (!(t.source == ref)) t = Track{ref, 0, -1, nullptr, 0};
    t.frame = frame_;
    if (s.play_count() > t.seen && s.is_playing() && !s.clip.empty()) {
      halt(t);
      t.chunk = chunk_for(s.clip, s.loop);
      if (t.chunk) t.channel = Mix_PlayChannel(-1, t.chunk, s.loop ? -1 : 0);
    }
    t.seen = s.play_count();
    if (!s.is_playing()) halt(t);
    if (t.channel >= 0)
      Mix_Volume(t.channel,
                 static_cast<int>(s.effective_volume() * (s.music ? music_volume : effects_volume) *
                                  MIX_MAX_VOLUME));
  });
  // Sources hidden, disabled or gone stop.
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (it->second.frame != frame_) {
      halt(it->second);
      it = tracks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ck::frontend
