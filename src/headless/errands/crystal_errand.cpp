// The crystal: at the mage guild it buys the crystal's next level whenever it can pay; it is what
// the run is about.
#include "headless/errands/errand_table.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

namespace {

// The crystal waits for a walk to the mage guild between fights: while a fight keeps the hero at
// the crystal, the coins may go elsewhere.
bool claims_coins(Pilot& p, bool fighting) {
  return !fighting && crystal_affordable(p.scene());
}

bool wanted(Pilot& p) {
  return crystal_affordable(p.scene());
}

After at_panel(Pilot& p) {
  click_button(p.scene(), scene_names::kCrystalUpgradeButton);
  return After::walk_away;
}

}  // namespace

constinit const ErrandHooks kCrystalErrand{.claims_coins = claims_coins,
                                           .wanted = wanted,
                                           .npc = scene_names::kMageGuild,
                                           .at_panel = at_panel};

}  // namespace ck::autoplay
