// A seeded run of the default scene with a scripted player, pinned to one state hash.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck {
namespace {

using engine::Key;

// What the player does from a step on: the keys held and the stick's values until the next entry.
struct Hold {
  int from_step;
  std::vector<Key> keys;
  float horizontal, vertical;
};

// A button clicked at the start of a step.
struct Press {
  int step;
  const char* button;
};

std::string hex(std::uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

TEST(Determinism, AScriptedSeededRunEndsWithThePinnedStateHash) {
  // The expected hash of this run. A change that alters the simulation (an order of hooks, a
  // formula, a tuning value, the random draws) changes it: update the value deliberately, in the
  // commit that makes the change, and say why there. It must be the same in every build.
  constexpr std::uint64_t kExpected = 0xb7872bdfb2496872ull;
  constexpr std::uint64_t kSeed = 20240917;
  constexpr int kSteps = 4000;  // 80 s of game time: the first waves, the shop, the crystal

  const Hold holds[] = {
      {0, {}, 0, 0},
      // Into the mage guild, whose panel (the crystal, the defence array) stays open after.
      {50, {Key::S}, 0, 0},
      {90, {Key::A, Key::S}, 0, 0},
      {135, {}, 0, 0},
      {200, {Key::D}, 0, 0},
      {400, {Key::W}, 0, 0},
      // Into the merchant, whose panel (the shop) stays open as well.
      {700, {}, -0.9f, -0.45f},
      {840, {}, -0.6f, -0.8f},
      {900, {Key::A, Key::S}, 0, 0},
      {1300, {}, 0.7f, 0.3f},
      {1800, {}, 0, 0},
      {2200, {Key::S, Key::D}, 0, 0},
      {2600, {}, -1, 0.2f},
      {3200, {Key::W}, 0.3f, -0.9f},
      {3700, {}, 0, 0},
  };
  const Press presses[] = {
      {1, scene_names::kStartButton},
      {600, scene_names::kHurryButton},
      {1000, scene_names::kBuyPotionButtons[0]},
      {1100, scene_names::kDrinkPotionButtons[0]},
      {1500, scene_names::kCrystalUpgradeButton},
      {2000, scene_names::kDefenceButton},
      {2500, scene_names::kHeroDetailsButton},
      {2550, scene_names::kPanelButtons[0]},
      {2600, scene_names::kCloseDetailsButton},
      {3000, scene_names::kBuyPotionButtons[3]},
      {3050, scene_names::kDrinkPotionButtons[3]},
      {3400, scene_names::kCrystalUpgradeButton},
  };

  engine::Scene scene(kSeed);
  scene.load(build_default_scene);
  engine::Input& input = scene.input();
  std::size_t next_hold = 0, next_press = 0;
  bool started = false;
  for (int step = 0; step < kSteps; ++step) {
    if (next_hold < std::size(holds) && holds[next_hold].from_step == step) {
      const Hold& h = holds[next_hold++];
      input.clear();
      for (Key k : h.keys) input.set_held(k, true);
      input.set_stick(h.horizontal, h.vertical);
    }
    while (next_press < std::size(presses) && presses[next_press].step == step) {
      bool fired = click_button(scene, presses[next_press].button);
      if (step == 1) started = fired;
      EXPECT_TRUE(fired) << presses[next_press].button << " at step " << step;
      ++next_press;
    }
    // One frame of exactly one fixed step, so that the count of steps does not hang on the
    // rounding of frame lengths.
    scene.frame(engine::Scene::kFixedStep);
  }
  ASSERT_TRUE(started) << "the start button did not fire: the run stayed paused";
  EXPECT_EQ(scene.step_count(), static_cast<std::uint64_t>(kSteps));
  EXPECT_EQ(hex(scene.state_hash()), hex(kExpected)) << "after " << scene.time() << " s";
}

}  // namespace
}  // namespace ck
