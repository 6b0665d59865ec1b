#include "headless/headless_run.hpp"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <unordered_map>

#include "defence/crystal.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/item_records.hpp"
#include "economy/item_table.hpp"
#include "economy/things_manager.hpp"
#include "engine/object_memo.hpp"
#include "engine/preferences.hpp"
#include "engine/records.hpp"
#include "engine/scene.hpp"
#include "headless/autopilot.hpp"
#include "headless/replay.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/simulation_hash.hpp"
#include "talents/talent_table.hpp"

namespace ck {

namespace {
// A safety net for a run without limits: no run of the game lasts this long, and none of the
// endless mode, whose waves grow with the square of their number.
constexpr double kLongestRunSeconds = 6 * 3600.0;
constexpr double kLongestEndlessSeconds = 1000 * 3600.0;
// Frames the victory page may stay before an endless run gives up on it.
constexpr int kVictoryPageFrames = 600;

// Follows the wave monsters and bosses from frame to frame: the health each brings to the wave
// it came in, and what it loses, to that wave too; a wave's seconds are those its number was on
// the HUD.
class WaveMeter {
 public:
  void after_frame(engine::Scene& scene, double dt) {
    const MonsterMangaer* director = MonsterMangaer::instance;
    if (!director) return;
    WaveFigures& now = wave(director->batchs);
    now.seconds += dt;
    ++frame_;
    scene.each<怪物属性>([&](怪物属性& m) {
      if (!threat(m)) return;
      auto [it, fresh] =
          seen_.try_emplace(m.game_object().ref().key(), Seen{m.mon_maxhp, frame_, now.wave});
      if (fresh) now.demanded += m.mon_maxhp;
      const float hp = std::max(m.mon_hp, 0.0f);
      if (hp < it->second.hp) wave(it->second.wave).delivered += it->second.hp - hp;
      it->second.hp = hp;
      it->second.frame = frame_;
    });
    // Those gone since the last frame died (or left with health, which no wave monster does).
    std::erase_if(seen_, [&](const auto& entry) {
      if (entry.second.frame == frame_) return false;
      wave(entry.second.wave).delivered += std::max(entry.second.hp, 0.0f);
      return true;
    });
  }
  std::vector<WaveFigures> figures() const {
    std::vector<WaveFigures> out;
    for (const auto& [n, w] : waves_) out.push_back(w);
    return out;
  }

 private:
  // Whether a monster is a wave's (not a training or a field one), worked out once per monster:
  // what it is does not change while it lives.
  bool threat(const 怪物属性& m) {
    return threats_.get(m.game_object().ref(), [&] { return autoplay::is_threat(m); });
  }
  engine::ObjectMemo<bool> threats_;

  struct Seen {
    float hp;
    std::uint64_t frame;
    int wave;  // the one it came in
  };
  WaveFigures& wave(int n) {
    WaveFigures& w = waves_[n];
    w.wave = n;
    return w;
  }
  std::map<int, WaveFigures> waves_;
  std::unordered_map<std::uint64_t, Seen> seen_;
  std::uint64_t frame_ = 0;
};

std::string profile_name(const autoplay::Profile& p) {
  if (p.careless) return "careless";
  if (!p.without) return "full";
  std::string out = "without:";
  for (std::size_t i = 0; i < std::size(autoplay::kSystemNames); ++i)
    if (p.without & (1u << i)) {
      if (out.back() != ':') out += ",";
      out += autoplay::kSystemNames[i];
    }
  return out;
}

int talents_learned(engine::Scene& scene) {
  const engine::GameObject* effects = scene.find("天赋效果");
  int n = 0;
  for (const TalentRow* row : kTalentTree)
    if (const engine::GameObject* effect = effects ? effects->find_child(row->key) : nullptr;
        effect && effect->active_self())
      ++n;
  return n;
}

// A panel looked at every frame: the object found last, looked for again once it is gone or
// renamed.
class WatchedPanel {
 public:
  explicit WatchedPanel(const char* name) : name_(name) {}
  bool shown(engine::Scene& scene) {
    engine::GameObject* o = found_.try_get();
    if (!o || o->name != name_) {
      o = scene.find(name_);
      found_ = o ? o->ref() : engine::ObjectRef{};
    }
    return o && o->active_in_hierarchy();
  }

 private:
  const char* name_;
  engine::ObjectRef found_;
};

// JSON has no NaN or infinity, hence null. Ten significant digits are kept: 1.0 / 60 gives
// 0.01666666667, and 12345678901 gives 1.23456789e+10, still a valid JSON number.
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
  autoplay::Profile profile = options.profile;
  profile.seed = options.seed;
  Autopilot pilot(profile);
  pilot.drive_hero = options.autoplay;
  const bool endless = options.autoplay && options.profile.endless;
  const double limit_seconds =
      options.seconds.value_or(endless ? kLongestEndlessSeconds : kLongestRunSeconds);
  damage_ledger.clear();
  WaveMeter meter;
  WatchedPanel game_over_panel(scene_names::kGameOverPanel),
      victory_panel(scene_names::kVictoryPanel);
  int endless_from = -1;
  int victory_frames = 0;
  auto wall_start = std::chrono::steady_clock::now();
  out.outcome = "limit";
  // Game time, not frames: the start panel holds the clock at 0 until the start is pressed.
  for (std::uint64_t frame = 0;; ++frame) {
    pilot.act(scene);
    const double before = scene.time();
    scene.frame(options.frame_seconds);
    meter.after_frame(scene, scene.time() - before);
    if (game_over_panel.shown(scene)) {
      out.outcome = "game_over";
      break;
    }
    if (victory_panel.shown(scene)) {
      out.won = true;
      out.outcome = "victory";
      // The autopilot opens the endless mode on the next frame; a page that stays is the end.
      if (!endless || ++victory_frames > kVictoryPageFrames) break;
      if (endless_from < 0 && MonsterMangaer::instance)
        endless_from = MonsterMangaer::instance->batchs;
    } else if (out.won) {
      out.outcome = "limit";  // on into the endless waves, until the crystal falls or the limit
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
  const autoplay::Tally& tally = pilot.tally();
  out.profile = profile_name(options.profile);
  if (out.won && endless_from >= 0 && MonsterMangaer::instance)
    out.endless_waves = MonsterMangaer::instance->batchs - endless_from;
  out.artifacts_forged = tally.artifacts_forged;
  out.ascensions = tally.ascensions;
  out.defence_arrays = tally.defence_arrays;
  out.talents_learned = talents_learned(scene);
  out.lair_seconds = tally.lair_seconds;
  out.damage = damage_ledger;
  out.items = "{";
  for (const ItemRow& row : kItems) {
    const std::int32_t n = scene.records().get<Item_SO>(row.key).itemCount;
    out.items +=
        (out.items.size() > 1 ? ",\"" : "\"") + std::string(row.key) + "\":" + std::to_string(n);
  }
  out.items += "}";
  out.wave_figures = meter.figures();
  if (const ThingsManager* things = ThingsManager::instance) {
    out.skill_points = things->skill_point;
    out.awakening_points = things->觉醒点数;
  }
  out.coins = ThingsManager::instance ? ThingsManager::instance->coin : 0;
  if (engine::GameObject* c = scene.find(scene_names::kCrystal))
    if (auto* crystal = c->get_component<Crystal>()) out.crystal_hp = crystal->current_crystal_hp;
  out.game_seconds = scene.time();
  out.town_seconds = std::max(0.0, out.game_seconds - out.training_seconds - out.forest_seconds);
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
  // The figures of the balance report, after the state hash so that older readers' prefix holds.
  j += ",\"profile\":\"" + s.profile + "\",\"won\":" + (s.won ? "true" : "false") +
       ",\"endless_waves\":" + std::to_string(s.endless_waves) +
       ",\"artifacts_forged\":" + std::to_string(s.artifacts_forged) +
       ",\"ascensions\":" + std::to_string(s.ascensions) +
       ",\"defence_arrays\":" + std::to_string(s.defence_arrays) +
       ",\"talents_learned\":" + std::to_string(s.talents_learned) +
       ",\"skill_points\":" + number(s.skill_points) +
       ",\"awakening_points\":" + number(s.awakening_points) +
       ",\"town_seconds\":" + number(s.town_seconds) +
       ",\"lair_seconds\":" + number(s.lair_seconds) + ",\"damage\":{";
  for (std::size_t i = 0; i < kDamageSourceCount; ++i)
    j +=
        (i ? ",\"" : "\"") + std::string(kDamageSourceNames[i]) + "\":" + number(s.damage.dealt[i]);
  j += "},\"items\":" + (s.items.empty() ? std::string("{}") : s.items);
  j += ",\"wave_figures\":[";
  for (std::size_t i = 0; i < s.wave_figures.size(); ++i) {
    const WaveFigures& w = s.wave_figures[i];
    j += (i ? ",[" : "[") + std::to_string(w.wave) + "," + number(w.seconds) + "," +
         number(w.demanded) + "," + number(w.delivered) + "]";
  }
  j += "]";
  if (with_timing)
    j += ",\"wall_seconds\":" + number(s.wall_seconds) +
         ",\"steps_per_wall_second\":" + number(s.steps_per_wall_second);
  return j + "}";
}

}  // namespace ck
