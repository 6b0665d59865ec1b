// A simple player for the headless demo and the tests. It plays through the same inputs a person
// uses: it writes the on-screen stick's values and clicks the scene's buttons. It presses start,
// keeps near the crystal and walks toward the nearest monster, upgrades the crystal when it can
// pay, and buys and drinks small red crystals when the hero is hurt. It casts the skills it has
// unlocked when they are ready and the hero has a target, and upgrades them at the skill master
// with what the crystal leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene.hpp"

namespace ck {

class Autopilot {
 public:
  // Only the start button: the run plays itself with an idle hero.
  bool drive_hero = true;

  // Looks at the scene after a frame and sets the inputs for the next one.
  void act(engine::Scene& scene);

  // Monsters that have died since the run started (seen alive, then gone).
  std::uint64_t kills() const { return kills_; }
  // Skills cast since the run started.
  std::uint64_t skills_cast() const { return skills_cast_; }

 private:
  void steer(engine::Scene& scene);
  void spend(engine::Scene& scene);
  void count_kills(engine::Scene& scene);
  void cast(engine::Scene& scene);
  bool upgrade_skill(engine::Scene& scene);
  std::vector<engine::ObjectRef> seen_monsters_;
  std::uint32_t load_seen_ = 0;
  std::uint64_t kills_ = 0;
  std::uint64_t skills_cast_ = 0;
};

// Clicks the button named `name` if it is shown and can be clicked; true when it fired.
bool click_button(engine::Scene& scene, const char* name);

}  // namespace ck
