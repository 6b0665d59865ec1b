/*
 * Loads the player's settings from a store of named integers and saves them back. Loading starts
 * from the defaults of a fresh PlayerSettings and checks each stored value on its own, so a bad
 * entry costs only itself; two actions on one key, however, reset the whole key set. Saving writes
 * the names that loading reads and checks nothing, so a value out of range is caught at the next
 * load.
 */
#include "engine/player_settings.hpp"

namespace ck::engine {

namespace {

constexpr const char* kMusicVolume = "settings.music_volume";
constexpr const char* kEffectsVolume = "settings.effects_volume";
constexpr const char* kMusicOn = "settings.music_on";
constexpr const char* kUiScale = "settings.ui_scale";
constexpr const char* kFullscreen = "settings.fullscreen";
constexpr const char* kZoom = "settings.zoom";
constexpr const char* kKeyPrefix = "settings.key.";

// Indexed by the KeyAction value, so the order must follow that enum. Each id also ends a stored
// name, such as "settings.key.up": renaming one cuts players off from the binding they saved.
constexpr const char* kKeyActionIds[kKeyActions] = {
    "skill_1",     "skill_2", "skill_3", "skill_4", "skill_5", "health_potion",
    "mana_potion", "up",      "left",    "down",    "right"};

std::string key_text(int v) {
  if (bindable_key(v))
    return std::string("'") + static_cast<char>(v) + "' (" + std::to_string(v) + ")";
  return std::to_string(v);
}

struct Reader {
  const Preferences& store;
  std::vector<std::string>* problems;

  // The store is left as it is, so a rejected value is reported again at each load until a save
  // overwrites it.
  int get(const char* key, int fallback, bool (*valid)(int), const char* range) const {
    const int v = store.get_int(key, fallback);
    if (valid(v)) return v;
    if (problems)
      problems->push_back(store.path().string() + ": " + key + " = " + std::to_string(v) +
                          " is not " + range + "; using " + std::to_string(fallback));
    return fallback;
  }
};

bool percent(int v) {
  return v >= 0 && v <= 100;
}
bool flag(int v) {
  return v == 0 || v == 1;
}
bool ui_scale(int v) {
  // 0 lies below the smallest scale and is let through separately, as the automatic setting.
  return v == 0 || (v >= PlayerSettings::kMinUiScale && v <= PlayerSettings::kMaxUiScale);
}
bool zoom(int v) {
  return v >= PlayerSettings::kMinZoom && v <= PlayerSettings::kMaxZoom;
}

}  // namespace

const char* key_action_id(KeyAction action) {
  const int i = static_cast<int>(action);
  return i >= 0 && i < kKeyActions ? kKeyActionIds[i] : "";
}

void PlayerSettings::bind_key(KeyAction action, char key) {
  const auto i = static_cast<std::size_t>(action);
  // A negative action turns into a huge unsigned index, so one comparison rejects both ends.
  if (i >= keys.size() || !bindable_key(key)) return;
  // Swaps rather than steals: with skill_1 on Q and up on W, binding skill_1 to W leaves up on Q.
  // This must come before keys[i] is overwritten, while the old key is still known.
  for (char& other : keys)
    if (other == key) other = keys[i];
  keys[i] = key;
}

PlayerSettings load_settings(const Preferences& store, std::vector<std::string>* problems) {
  const PlayerSettings d;
  const Reader r{store, problems};
  PlayerSettings s;
  s.music_volume = r.get(kMusicVolume, d.music_volume, percent, "a volume from 0 to 100");
  s.effects_volume = r.get(kEffectsVolume, d.effects_volume, percent, "a volume from 0 to 100");
  s.music_on = r.get(kMusicOn, d.music_on ? 1 : 0, flag, "0 or 1") == 1;
  s.ui_scale = r.get(kUiScale, d.ui_scale, ui_scale, "0 (automatic) or a scale from 75 to 200");
  s.fullscreen = r.get(kFullscreen, d.fullscreen ? 1 : 0, flag, "0 or 1") == 1;
  s.zoom = r.get(kZoom, d.zoom, zoom, "a zoom from 60 to 200");
  for (std::size_t i = 0; i < s.keys.size(); ++i) {
    const std::string key = std::string(kKeyPrefix) + kKeyActionIds[i];
    const int v = store.get_int(key, d.keys[i]);
    s.keys[i] = bindable_key(v) ? static_cast<char>(v) : d.keys[i];
    if (!bindable_key(v) && problems)
      problems->push_back(store.path().string() + ": " + key + " = " + std::to_string(v) +
                          " is not a letter or digit key (the character code of A-Z or 0-9); "
                          "using " +
                          key_text(d.keys[i]));
  }
  // Runs once every key is read, since a default filled in for a bad entry can clash with a key
  // stored for another action. The first clash ends the search, so only one pair is reported.
  for (std::size_t i = 0; i < s.keys.size(); ++i)
    for (std::size_t j = i + 1; j < s.keys.size(); ++j)
      if (s.keys[i] == s.keys[j]) {
        if (problems)
          problems->push_back(store.path().string() + ": " + kKeyPrefix + kKeyActionIds[i] +
                              " and " + kKeyPrefix + kKeyActionIds[j] + " are both " +
                              key_text(s.keys[i]) + "; using the default keys");
        s.keys = d.keys;
        return s;
      }
  return s;
}

void save_settings(Preferences& store, const PlayerSettings& s) {
  store.set_int(kMusicVolume, s.music_volume);
  store.set_int(kEffectsVolume, s.effects_volume);
  store.set_int(kMusicOn, s.music_on ? 1 : 0);
  store.set_int(kUiScale, s.ui_scale);
  store.set_int(kFullscreen, s.fullscreen ? 1 : 0);
  store.set_int(kZoom, s.zoom);
  for (std::size_t i = 0; i < s.keys.size(); ++i)
    store.set_int(std::string(kKeyPrefix) + kKeyActionIds[i], s.keys[i]);
}

}  // namespace ck::engine
