// The player's settings: volumes, the music switch, the interface scale, fullscreen, the view's
// zoom and the keys. They are kept in the preferences store, so that the game starts the next time
// as the player left it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/preferences.hpp"

namespace ck::engine {

// What a key the player chooses does: the five skills, the two potions and the four ways to walk.
enum class KeyAction : int {
  skill_1,
  skill_2,
  skill_3,
  skill_4,
  skill_5,
  health_potion,
  mana_potion,
  up,
  left,
  down,
  right,
};
inline constexpr int kKeyActions = 11;
// The action's name in the store ("skill_1", "health_potion", "up").
const char* key_action_id(KeyAction action);
// The keys a player can choose: a letter or a digit, as its upper-case character.
inline bool bindable_key(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

struct PlayerSettings {
  static constexpr int kMinUiScale = 75, kMaxUiScale = 200;  // per cent
  static constexpr int kMinZoom = 60, kMaxZoom = 200;        // per cent of the default view

  int music_volume = 60;    // per cent
  int effects_volume = 80;  // per cent
  bool music_on = true;
  int ui_scale = 0;  // per cent; 0: chosen from the window's size and density
  bool fullscreen = false;
  int zoom = 100;  // per cent: above 100 shows less of the world, larger
  // Each action's key ('A'..'Z', '0'..'9'), in KeyAction's order; no two actions share one.
  std::array<char, kKeyActions> keys{'1', '2', '3', '4', '5', 'Q', 'E', 'W', 'A', 'S', 'D'};

  char key(KeyAction action) const { return keys[static_cast<std::size_t>(action)]; }
  // Binds `action` to `key` (a bindable one; anything else changes nothing). The action that had
  // the key takes the action's old one, so that no key does two things.
  void bind_key(KeyAction action, char key);

  bool operator==(const PlayerSettings&) const = default;
};

// The settings in `store`; a key that is missing reads as its default. A stored value out of its
// range is reported in `problems` (naming the key, the value and the store's file) and read as the
// default; the store keeps it until the player changes a setting. A key that is not a letter or a
// digit reads as its default; keys that would do two things put every key back to its default.
PlayerSettings load_settings(const Preferences& store, std::vector<std::string>* problems);
// Writes every setting into `store` (in memory; flush() puts them on disk).
void save_settings(Preferences& store, const PlayerSettings& settings);

}  // namespace ck::engine
