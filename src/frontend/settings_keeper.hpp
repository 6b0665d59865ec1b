// Keeps the player's settings between runs: reads them from the scene's preferences store into its
// presentation whenever a scene is loaded (the first one and every restart), and writes them back
// when they have changed, once the player lets go of a slider.
#pragma once

#include <cstdint>

#include "engine/player_settings.hpp"
#include "engine/scene.hpp"

namespace ck::frontend {

class SettingsKeeper {
 public:
  // Loads the settings when the scene was loaded since the last call; true when it did. Stored
  // values out of range are reported on stderr.
  bool load_if_new(engine::Scene& scene);
  // Stores the settings if they changed since they were loaded or last stored; false when the
  // store could not write them (reported on stderr, and tried again at the next change). On a
  // scene loaded since the last call it loads them instead: a fresh scene's defaults are never
  // written over the player's.
  bool store(engine::Scene& scene);

 private:
  std::uint32_t loaded_ = 0;
  bool any_ = false;
  engine::PlayerSettings stored_;
};

}  // namespace ck::frontend
