#include "headless/headless_run.hpp"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

#include "defence/crystal.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/preferences.hpp"
#include "engine/scene.hpp"
#include "headless/autopilot.hpp"
#include "headless/replay.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/simulation_hash.hpp"

namespace ck {

namespace {
// A safety net for a run without limits: no run of the game lasts this long.
constexpr double kLongestRunSeconds = 6 * 3600.0;

bool shown(engine::Scene& scene, const char* name) {
  engine::GameObject* o = scene.find(name);
  return o && o->active_in_hierarchy();
}

std::string number(double v) {
  if (std::isnan(v) || std::isinf(v)) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}
}  // namespace

HeadlessSummary run_headless(const HeadlessOptions& options) {
  HeadlessSummary out;
  engine::Scene scene(options.seed);
  if (!options.config_dir.empty())
    scene.set_preferences(
        std::make_unique<engine::Preferences>(engine::Preferences::open(options.config_dir)));
  scene.load(build_default_scene);
  out.scene_problems = check_default_scene(scene);
  if (!out.scene_problems.empty()) {
    out.outcome = "bad_scene";
    return out;
  }

  RunJournal journal;
  if (!options.record.empty()) {
    std::string error;
    if (!journal.start(scene, options.seed, options.record, options.version, error))
      std::fprintf(stderr, "crystalkeep: cannot record the run: %s\n", error.c_str());
  }

  // The wave counter at the start: the waves completed are counted from it.
  const int first_wave = MonsterMangaer::instance ? MonsterMangaer::instance->batchs : 0;
  Autopilot pilot;
  pilot.drive_hero = options.autoplay;
  const double limit_seconds = options.seconds.value_or(kLongestRunSeconds);
  auto wall_start = std::chrono::steady_clock::now();
  out.outcome = "limit";
  // Game time, not frames: the start panel holds the clock at 0 until the start is pressed.
  for (std::uint64_t frame = 0;; ++frame) {
    pilot.act(scene);
    scene.frame(options.frame_seconds);
    if (shown(scene, scene_names::kGameOverPanel)) {
      out.outcome = "game_over";
      break;
    }
    if (shown(scene, scene_names::kVictoryPanel)) {
      out.outcome = "victory";
      break;
    }
    if (scene.time() + 1e-9 >= limit_seconds) break;
    if (options.waves && MonsterMangaer::instance &&
        MonsterMangaer::instance->batchs - first_wave >= *options.waves)
      break;
    // A scene that stays paused would never reach its limit.
    if (frame > 600 && scene.time() == 0) break;
  }
  journal.stop();
  out.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

  out.wave_reached = MonsterMangaer::instance ? MonsterMangaer::instance->batchs : 0;
  out.waves = out.wave_reached;
  out.waves_completed = MonsterMangaer::instance ? out.wave_reached - first_wave : 0;
  out.fragments_earned =
      SaveLoadManager::instance ? SaveLoadManager::instance->get_memory_count() : 0;
  out.fragments_stored = stored_memory(scene.preferences());
  out.hero_level = 人物属性::instance ? static_cast<int>(人物属性::instance->p_lv) : 0;
  out.kills = RunRecord::instance ? static_cast<std::uint64_t>(RunRecord::instance->kills) : 0;
  out.training_seconds = pilot.training_seconds();
  out.training_rooms = pilot.training_rooms();
  out.forest_seconds = pilot.forest_seconds();
  out.lairs_entered = pilot.lairs_entered();
  out.skills_cast = pilot.skills_cast();
  out.blessings_picked = pilot.blessings_picked();
  out.clones_summoned = pilot.clones_summoned();
  out.coins = ThingsManager::instance ? ThingsManager::instance->coin : 0;
  if (engine::GameObject* c = scene.find(scene_names::kCrystal))
    if (auto* crystal = c->get_component<Crystal>()) out.crystal_hp = crystal->current_crystal_hp;
  out.game_seconds = scene.time();
  out.steps = scene.step_count();
  out.steps_per_wall_second = out.wall_seconds > 0 ? out.steps / out.wall_seconds : 0;
  out.state_hash = simulation_hash(scene);
  return out;
}

std::string summary_json(const HeadlessSummary& s, std::uint64_t seed, bool with_timing) {
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016" PRIx64, s.state_hash);
  std::string j = "{\"seed\":" + std::to_string(seed) + ",\"outcome\":\"" + s.outcome +
                  "\",\"waves\":" + std::to_string(s.waves) +
                  ",\"waves_completed\":" + std::to_string(s.waves_completed) +
                  ",\"wave_reached\":" + std::to_string(s.wave_reached) +
                  ",\"fragments_earned\":" + std::to_string(s.fragments_earned) +
                  ",\"fragments_stored\":" + std::to_string(s.fragments_stored) +
                  ",\"hero_level\":" + std::to_string(s.hero_level) +
                  ",\"kills\":" + std::to_string(s.kills) +
                  ",\"training_seconds\":" + number(s.training_seconds) + ",\"training_rooms\":\"" +
                  s.training_rooms + "\"" + ",\"forest_seconds\":" + number(s.forest_seconds) +
                  ",\"lairs_entered\":\"" + s.lairs_entered + "\"" +
                  ",\"skills_cast\":" + std::to_string(s.skills_cast) +
                  ",\"blessings_picked\":" + std::to_string(s.blessings_picked) +
                  ",\"clones_summoned\":" + std::to_string(s.clones_summoned) +
                  ",\"coins\":" + number(s.coins) + ",\"crystal_hp\":" + number(s.crystal_hp) +
                  ",\"game_seconds\":" + number(s.game_seconds) +
                  ",\"steps\":" + std::to_string(s.steps) + ",\"state_hash\":\"" + hash + "\"";
  if (with_timing)
    j += ",\"wall_seconds\":" + number(s.wall_seconds) +
         ",\"steps_per_wall_second\":" + number(s.steps_per_wall_second);
  return j + "}";
}

}  // namespace ck
