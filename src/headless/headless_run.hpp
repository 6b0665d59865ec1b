// The headless runner: builds the default scene, runs it on a fixed frame with a seed, and
// reports the state at the end as one JSON object on one line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "headless/errands/pilot.hpp"
#include "common/damage_ledger.hpp"

namespace ck {

struct HeadlessOptions {
  std::uint64_t seed = 1;
  std::optional<double> seconds;  // stop after this much game time
  std::optional<int> waves;       // stop once this many waves have been spawned
  bool autoplay = false;          // let the autopilot play the hero
  autoplay::Profile profile;      // how it plays (endless: on into the endless mode after a win)
  double frame_seconds = 1.0 / 60;
  // Where the preferences live. Empty: a store in memory only, so that a demo never touches a
  // player's progress.
  std::filesystem::path config_dir;
  // Where to write the run's journal (headless/replay.hpp); empty: none. `version` goes in it.
  std::filesystem::path record;
  std::string version;
};

// One wave as the run met it: the seconds its number was on the HUD, the health of the wave
// monsters and bosses that came in it (what it demands), and the damage they took meanwhile
// (what the run delivered).
struct WaveFigures {
  int wave = 0;
  double seconds = 0;
  double demanded = 0;
  double delivered = 0;
};

struct HeadlessSummary {
  std::string outcome;      // "game_over", "victory" or "limit"
  std::string profile;      // "full", "careless" or "without:a,b"
  bool won = false;         // the victory page was reached (an endless run plays on after it)
  int endless_waves = 0;    // waves spawned after the endless mode opened
  int waves = 0;            // the wave number at the end, as wave_reached (kept for old readers)
  int waves_completed = 0;  // waves whose spawning has ended
  int wave_reached = 0;     // the wave number the HUD shows: the one spawning, or the next
  int fragments_earned = 0;
  int fragments_stored = 0;
  int hero_level = 0;
  std::uint64_t kills = 0;
  double training_seconds = 0;  // game time the autopilot spent in training rooms
  std::string training_rooms;   // the rooms it trained in, in the order of first use
  double forest_seconds = 0;    // game seconds in the Starry Forest and the lairs
  std::string lairs_entered;    // the lairs entered, in the order of their first entry
  std::uint64_t skills_cast = 0;
  std::uint64_t blessings_picked = 0;
  std::uint64_t clones_summoned = 0;
  std::uint64_t artifacts_forged = 0;
  std::uint64_t ascensions = 0;
  std::uint64_t defence_arrays = 0;
  int talents_learned = 0;
  double skill_points = 0;      // unspent
  double awakening_points = 0;  // unspent
  double town_seconds = 0;      // game seconds in town (not in a room, the forest or a lair)
  double lair_seconds = 0;      // of forest_seconds, those in the lairs
  DamageLedger damage;          // dealt to any monster, by source
  std::string items;            // the items held, as JSON: {"name":count,...}
  std::vector<WaveFigures> wave_figures;
  double coins = 0;
  double crystal_hp = 0;
  double game_seconds = 0;
  double wall_seconds = 0;
  double steps_per_wall_second = 0;
  std::uint64_t steps = 0;
  std::uint64_t state_hash = 0;  // the simulation's (scene/simulation_hash.hpp)
  std::string scene_problems;    // what the scene check found; the run does not start then
};

HeadlessSummary run_headless(const HeadlessOptions& options);
// The summary as one line of JSON, without the wall-clock figures when `with_timing` is false
// (so that two runs can be compared).
std::string summary_json(const HeadlessSummary& summary, std::uint64_t seed,
                         bool with_timing = true);

}  // namespace ck
