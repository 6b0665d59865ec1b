// A simple player for the headless demo and the tests. It plays through the same inputs a person
// uses: it writes the on-screen stick's values and clicks the scene's buttons, and it walks into
// the town's NPCs to open their panels. It presses start, keeps near the crystal and walks toward
// the nearest monster; between waves it walks to the mage guild to upgrade the crystal when it
// can pay, to the merchant for small red crystals, and, when the hero is too weak for the next
// wave or too poor for the crystal's next level, to the training hall, from which it trains in
// the room that suits the hero's level until the wave is near. It casts the skills it has
// unlocked when they are ready and the hero has a target, and upgrades them at the skill master
// (through the HUD's shortcut) with what the crystal leaves.
#pragma once

#include <cstdint>
#include <string>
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
  // Game seconds the hero has spent in training rooms.
  double training_seconds() const { return training_seconds_; }
  // The rooms it has trained in, in the order of their first use, joined by commas.
  const std::string& training_rooms() const { return training_rooms_; }

 private:
  // An errand in town: walk into an NPC, use its panel, walk out again.
  enum class Errand { none, upgrade_crystal, buy_potions, train };
  enum class Phase { approach, leave };

  void steer_to(engine::Scene& scene, engine::Vec2 goal);
  // Fights the nearest monster within reach of `centre`, or stands at `rest` when there is none;
  // false when there is none.
  bool fight_near(engine::Scene& scene, engine::Vec2 centre, engine::Vec2 rest);
  void drink(engine::Scene& scene);
  Errand choose_errand(engine::Scene& scene) const;
  void run_errand(engine::Scene& scene);
  void train(engine::Scene& scene);
  int room_for(engine::Scene& scene) const;
  void count_kills(engine::Scene& scene);
  void cast(engine::Scene& scene);
  bool upgrade_skill(engine::Scene& scene);

  std::vector<engine::ObjectRef> seen_monsters_;
  std::uint32_t load_seen_ = 0;
  std::uint64_t kills_ = 0;
  std::uint64_t skills_cast_ = 0;
  Errand errand_ = Errand::none;
  Phase phase_ = Phase::approach;
  double training_seconds_ = 0;
  std::string training_rooms_;
};

// Clicks the button named `name` if it is shown and can be clicked; true when it fired.
bool click_button(engine::Scene& scene, const char* name);

}  // namespace ck
