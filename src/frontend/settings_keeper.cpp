#include "frontend/settings_keeper.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "engine/presentation.hpp"

namespace ck::frontend {

bool SettingsKeeper::load_if_new(engine::Scene& scene) {
  if (any_ && loaded_ == scene.load_count()) return false;
  engine::Presentation* shown = engine::presentation_of(scene);
  // any_ and loaded_ stay untouched here, so a scene that has no presentation yet is tried again
  // on the next call.
  if (!shown) return false;
  any_ = true;
  loaded_ = scene.load_count();
  std::vector<std::string> problems;
  shown->settings = engine::load_settings(scene.preferences(), &problems);
  for (const std::string& p : problems) std::cerr << "crystalkeep: settings: " << p << "\n";
  stored_ = shown->settings;
  return true;
}

bool SettingsKeeper::store(engine::Scene& scene) {
  // A scene loaded since the settings were read (a restart) holds its defaults, not the
  // player's: read the player's into it instead of writing the defaults over them.
  if (load_if_new(scene)) return true;
  const engine::Presentation* shown = engine::presentation_of(scene);
  if (!shown || shown->settings == stored_) return true;
  engine::save_settings(scene.preferences(), shown->settings);
  stored_ = shown->settings;
  // The store reports a failed write itself, naming the file and the call.
  return static_cast<bool>(scene.preferences().flush());
}

}  // namespace ck::frontend
