// LairLevelWarning: a word to a hero who has just entered a lair below the level its entry
// recommends. The lair's boss may strike him down in a few blows; the toast says so, in the
// moment he arrives, so that a quick death has a reason he can read.
#pragma once

#include <string>

#include "engine/scene.hpp"

namespace ck {

// The toast's text for a hero of `level` in `lair`, whose entry recommends `recommended`.
std::string lair_level_warning(const std::string& lair, int recommended, int level);

class LairLevelWarning : public engine::Component {
 public:
  std::string lair;           // the lair's name, as its entry shows it
  int recommended_level = 1;  // the level its entry recommends
  engine::ObjectRef arrival;  // the lair's arrival point
  engine::ObjectRef hero;

  // Bound to the lair's entry button after the entry itself: when the entry has brought the hero
  // to the lair's arrival point and he is below the recommended level, a toast warns him.
  void 等级提醒();
};

}  // namespace ck
