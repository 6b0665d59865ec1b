// A simple player for the headless demo and the tests. It plays through the same inputs a person
// uses: it writes the on-screen stick's values and clicks the scene's buttons, and it walks into
// the town's NPCs to open their panels. It presses start, keeps near the crystal and walks toward
// the nearest monster; between fights it runs errands: one small strategy for each part of the
// game (the talents, the crystal, the potions, the blessings, the skills, the clones, the
// exchanges, the blacksmith, the training rooms, the forest and the lairs), registered in a table
// (errands/errand_table.hpp) in the order it decides by, each in its own file under errands/.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "headless/errands/errand_table.hpp"
#include "headless/errands/pilot.hpp"

namespace ck {

class Autopilot {
 public:
  // With the errands of `errands` (all of them by default), which must outlive the autopilot, as
  // far as `profile` runs them.
  explicit Autopilot(std::span<const autoplay::ErrandRow> errands = autoplay::kErrands,
                     const autoplay::Profile& profile = {});
  // Only the errands `profile` runs (all the others: no row is lost).
  explicit Autopilot(const autoplay::Profile& profile) : Autopilot(autoplay::kErrands, profile) {}

  // Only the start button: the run plays itself with an idle hero.
  bool drive_hero = true;

  // Looks at the scene after a frame and sets the inputs for the next one.
  void act(engine::Scene& scene);

  // Skills cast since the run started.
  std::uint64_t skills_cast() const { return pilot_.tally.skills_cast; }
  // Blessings picked, clones summoned, artifacts forged and ascension steps bought.
  std::uint64_t blessings_picked() const { return pilot_.tally.blessings_picked; }
  std::uint64_t clones_summoned() const { return pilot_.tally.clones_summoned; }
  std::uint64_t artifacts_forged() const { return pilot_.tally.artifacts_forged; }
  std::uint64_t ascensions() const { return pilot_.tally.ascensions; }
  // Game seconds the hero has spent in training rooms.
  double training_seconds() const { return pilot_.tally.training_seconds; }
  // The rooms it has trained in, in the order of their first use, joined by commas.
  const std::string& training_rooms() const { return pilot_.tally.training_rooms; }
  // Game seconds spent in the Starry Forest and the lairs, and the lairs entered, in the order of
  // their first entry, joined by commas.
  double forest_seconds() const { return pilot_.tally.forest_seconds; }
  const std::string& lairs_entered() const { return pilot_.tally.lairs_entered; }
  // Everything it reports.
  const autoplay::Tally& tally() const { return pilot_.tally; }
  const autoplay::Profile& profile() const { return pilot_.profile; }

 private:
  // The first town errand in the decision order that has work now, if any.
  const autoplay::ErrandRow* choose_errand();
  // The town errand under way: walk into its NPC, do its work on his panel, walk out again.
  void run_errand();

  std::vector<const autoplay::ErrandRow*> order_;  // the errands in their decision order
  std::uint32_t load_seen_ = 0;
  autoplay::Pilot pilot_;
};

}  // namespace ck
