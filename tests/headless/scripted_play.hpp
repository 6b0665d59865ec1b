// Runs of the default scene played by a script: stick values, held keys and button presses by
// name at set frames, with set frame times. They are what a person hands the game, without the
// autopilot, so their journals are small and their play is fixed.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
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

struct Press {
  int frame;
  const char* button;
};
template <std::size_t N>
void press_at(engine::Scene& scene, int frame, const Press (&presses)[N]) {
  for (const Press& p : presses)
    if (p.frame == frame) press(scene, p.button);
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
  static const Press kPresses[] = {{1, scene_names::kStartButton},
                                   {600, scene_names::kDrinkPotionButtons[0]},
                                   {900, scene_names::kPauseButton},
                                   {960, scene_names::kResumeButton},
                                   {1200, scene_names::kHurryButton}};
  press_at(scene, frame, kPresses);
  const double a = frame / 90.0;
  scene.input().set_stick(static_cast<float>(std::cos(a)), static_cast<float>(0.8 * std::sin(a)));
}

// A square walked on W, D, S, A; the hero's details opened and closed; a skill tried.
inline void square(engine::Scene& scene, int frame) {
  static const Press kPresses[] = {{1, scene_names::kStartButton},
                                   {700, scene_names::kHeroDetailsButton},
                                   {760, scene_names::kCloseDetailsButton},
                                   {1000, scene_names::kSkillButtons[0]}};
  press_at(scene, frame, kPresses);
  static constexpr engine::Key kSides[] = {engine::Key::W, engine::Key::D, engine::Key::S,
                                           engine::Key::A};
  for (engine::Key k : kSides) scene.input().set_held(k, false);
  scene.input().set_held(kSides[(frame / 150) % 4], true);
}

// Out to the right and back, in steps, on uneven frames.
inline void zigzag(engine::Scene& scene, int frame) {
  static const Press kPresses[] = {{1, scene_names::kStartButton},
                                   {500, scene_names::kDrinkPotionButtons[3]}};
  press_at(scene, frame, kPresses);
  const int leg = (frame / 200) % 4;
  const float h = leg == 0 ? 1.0f : leg == 2 ? -1.0f : 0.0f;
  const float v = (frame / 40) % 2 ? 0.5f : -0.5f;
  scene.input().set_stick(h, v);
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
