// Runs of the default scene played by a script: stick values, held keys and button presses by
// name at set frames, with set frame times. They are what a person hands the game, without the
// autopilot, so their journals are small and their play is fixed.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "headless/replay.hpp"
#include "scene/default_scene.hpp"
#include "scene/simulation_hash.hpp"

namespace ck::test {

struct Script {
  const char* name;
  std::uint64_t seed;
  int frames;
  double (*frame_time)(int frame);
  void (*inputs)(engine::Scene& scene, int frame);
};

inline void press(engine::Scene& scene, const char* name) {
  engine::GameObject* o = scene.find(name);
  if (!o || !o->active_in_hierarchy()) return;
  if (auto* b = o->get_component<engine::Button>()) b->click();
}

inline double steady(int) {
  return 1.0 / 60;
}
// A window's frame times: uneven, now and then a long one.
inline double uneven(int frame) {
  static constexpr double kTimes[] = {1.0 / 60, 1.0 / 144, 1.0 / 50, 0.021, 1.0 / 75, 0.09};
  return kTimes[(frame * 7 + frame / 13) % 6];
}

// Round the crystal on the stick, a potion, a pause and the wave hurried.
inline void circling(engine::Scene& scene, int frame) {
  if (frame == 1) press(scene, scene_names::kStartButton);
  const double a = frame / 90.0;
  scene.input().set_stick(static_cast<float>(std::cos(a)), static_cast<float>(0.8 * std::sin(a)));
  if (frame == 600) press(scene, scene_names::kDrinkPotionButtons[0]);
  if (frame == 900) press(scene, scene_names::kPauseButton);
  if (frame == 960) press(scene, scene_names::kResumeButton);
  if (frame == 1200) press(scene, scene_names::kHurryButton);
}

// A square walked on W, D, S, A; the hero's details opened and closed; a skill tried.
inline void square(engine::Scene& scene, int frame) {
  if (frame == 1) press(scene, scene_names::kStartButton);
  static constexpr engine::Key kSides[] = {engine::Key::W, engine::Key::D, engine::Key::S,
                                           engine::Key::A};
  for (engine::Key k : kSides) scene.input().set_held(k, false);
  scene.input().set_held(kSides[(frame / 150) % 4], true);
  if (frame == 700) press(scene, scene_names::kHeroDetailsButton);
  if (frame == 760) press(scene, scene_names::kCloseDetailsButton);
  if (frame == 1000) press(scene, scene_names::kSkillButtons[0]);
}

// Out to the right and back, in steps, on uneven frames.
inline void zigzag(engine::Scene& scene, int frame) {
  if (frame == 1) press(scene, scene_names::kStartButton);
  const int leg = (frame / 200) % 4;
  const float h = leg == 0 ? 1.0f : leg == 2 ? -1.0f : 0.0f;
  const float v = (frame / 40) % 2 ? 0.5f : -0.5f;
  scene.input().set_stick(h, v);
  if (frame == 500) press(scene, scene_names::kDrinkPotionButtons[3]);
}

inline const std::vector<Script>& scripts() {
  static const std::vector<Script> kScripts = {
      {"circling", 11, 1800, steady, circling},
      {"square", 12, 1800, steady, square},
      {"zigzag", 13, 1500, uneven, zigzag},
  };
  return kScripts;
}

struct Played {
  std::vector<std::uint64_t> hashes;  // the simulation's hash after each frame
  HeadlessSummary summary;
};

// Plays `script` in a new scene, journaled to `journal` (none when empty). `at_frame` runs after
// each frame with the number of frames done.
inline Played play(const Script& script, const std::filesystem::path& journal,
                   JournalTimes times = {},
                   const std::function<void(engine::Scene&, RunJournal&, int)>& at_frame = {}) {
  Played out;
  engine::Scene scene(script.seed);
  scene.load(build_default_scene);
  RunJournal recorder(times);
  std::string error;
  if (!journal.empty() && !recorder.start(scene, script.seed, journal, "test", error))
    throw std::runtime_error(error);
  for (int f = 0; f < script.frames; ++f) {
    script.inputs(scene, f);
    scene.frame(script.frame_time(f));
    out.hashes.push_back(simulation_hash(scene));
    if (at_frame) at_frame(scene, recorder, f + 1);
  }
  recorder.stop();
  out.summary = summarize(scene, "limit");
  return out;
}

}  // namespace ck::test
