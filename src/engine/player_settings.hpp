// The player's settings: volumes, the music switch, the interface scale, fullscreen and the view's
// zoom. They are kept in the preferences store, so that the game starts the next time as the
// player left it.
#pragma once

#include <string>
#include <vector>

#include "engine/preferences.hpp"

namespace ck::engine {

struct PlayerSettings {
  static constexpr int kMinUiScale = 75, kMaxUiScale = 200;  // per cent
  static constexpr int kMinZoom = 60, kMaxZoom = 200;        // per cent of the default view

  int music_volume = 60;    // per cent
  int effects_volume = 80;  // per cent
  bool music_on = true;
  int ui_scale = 0;  // per cent; 0: chosen from the window's size and density
  bool fullscreen = false;
  int zoom = 100;  // per cent: above 100 shows less of the world, larger

  bool operator==(const PlayerSettings&) const = default;
};

// The settings in `store`; a key that is missing reads as its default. A stored value out of its
// range is reported in `problems` (naming the key, the value and the store's file) and read as the
// default; the store keeps it until the player changes a setting.
PlayerSettings load_settings(const Preferences& store, std::vector<std::string>* problems);
// Writes every setting into `store` (in memory; flush() puts them on disk).
void save_settings(Preferences& store, const PlayerSettings& settings);

}  // namespace ck::engine
