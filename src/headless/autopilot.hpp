// A simple player for the headless demo and the tests. It plays through the same inputs a person
// uses: it writes the on-screen stick's values and clicks the scene's buttons, and it walks into
// the town's NPCs to open their panels. It presses start, keeps near the crystal and walks toward
// the nearest monster; between waves it walks to the mage guild to upgrade the crystal when it
// can pay, to the merchant for small red crystals, and, when the hero is too weak for the next
// wave or too poor for the crystal's next level, to the training hall, from which it trains in
// the room that suits the hero's level until the wave is near. A hero strong enough for the next
// wave farms the Starry Forest while the wave is far, or enters a lair he can afford and whose
// boss is there to fight, and comes home on the HUD's way home before the wave. It casts the skills
// it has unlocked when they are ready and the hero has a target, and upgrades them at the skill
// master (through the HUD's shortcut) with what the crystal leaves. At the astrologer it learns
// talents along a fixed path, each as soon as it can pay for it, before a crystal level that
// costs more. With what the crystal leaves it also forges the artifacts and ascends them at the
// blacksmith, smelting star stones for the star marks; it spends the memory fragments at the
// flower spirit (the next forge's materials first, coins with the rest) and the trial souls at
// the paladin; it picks a blessing whenever a panel opens, and summons a clone in a fight
// whenever the summon button will.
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

  // Skills cast since the run started.
  std::uint64_t skills_cast() const { return skills_cast_; }
  // Blessings picked, clones summoned, artifacts forged and ascension steps bought.
  std::uint64_t blessings_picked() const { return blessings_picked_; }
  std::uint64_t clones_summoned() const { return clones_summoned_; }
  std::uint64_t artifacts_forged() const { return artifacts_forged_; }
  std::uint64_t ascensions() const { return ascensions_; }
  // Game seconds the hero has spent in training rooms.
  double training_seconds() const { return training_seconds_; }
  // The rooms it has trained in, in the order of their first use, joined by commas.
  const std::string& training_rooms() const { return training_rooms_; }
  // Game seconds spent in the Starry Forest and the lairs, and the lairs entered, in the order of
  // their first entry, joined by commas.
  double forest_seconds() const { return forest_seconds_; }
  const std::string& lairs_entered() const { return lairs_entered_; }

 private:
  // An errand in town: walk into an NPC, use its panel, walk out again.
  enum class Errand {
    none,
    upgrade_crystal,
    buy_potions,
    train,
    learn_talent,
    blacksmith,
    spend_fragments,
    spend_souls,
    venture
  };
  enum class Phase { approach, leave };

  void steer_to(engine::Scene& scene, engine::Vec2 goal);
  // Fights the nearest monster within reach of `centre`, or stands at `rest` when there is none;
  // false when there is none.
  bool fight_near(engine::Scene& scene, engine::Vec2 centre, engine::Vec2 rest);
  void drink(engine::Scene& scene);
  Errand choose_errand(engine::Scene& scene) const;
  void run_errand(engine::Scene& scene);
  void train(engine::Scene& scene);
  // Out in the forest or a lair: fights round the arrival point, home before the wave.
  void venture(engine::Scene& scene);
  // The mage guild's teleport to take: the index of a lair it can enter and afford (in the order
  // of world::kLairs, which is that of the lair buttons), else kForest.
  static constexpr int kForest = -1;
  int venture_choice(engine::Scene& scene) const;
  int room_for(engine::Scene& scene) const;
  void cast(engine::Scene& scene);
  bool upgrade_skill(engine::Scene& scene);
  void pick_blessing(engine::Scene& scene);
  void summon_clone(engine::Scene& scene);
  void use_blacksmith(engine::Scene& scene);
  void spend_fragments(engine::Scene& scene);
  void spend_souls(engine::Scene& scene);

  std::uint32_t load_seen_ = 0;
  std::vector<engine::ObjectRef> talent_path_;  // the talent buttons in the order it learns them
  std::uint64_t skills_cast_ = 0;
  std::uint64_t blessings_picked_ = 0;
  std::uint64_t clones_summoned_ = 0;
  std::uint64_t artifacts_forged_ = 0;
  std::uint64_t ascensions_ = 0;
  Errand errand_ = Errand::none;
  Phase phase_ = Phase::approach;
  double training_seconds_ = 0;
  std::string training_rooms_;
  engine::ObjectRef away_point_;  // the arrival point of the forest or lair he is in, if any
  double forest_seconds_ = 0;
  std::string lairs_entered_;
};

// Clicks the button named `name` if it is shown and can be clicked; true when it fired.
bool click_button(engine::Scene& scene, const char* name);

}  // namespace ck
