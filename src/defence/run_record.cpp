/*
 * Collects the run's figures from the other singletons when asked and ranks them against the best
 * run in the preferences store. finish() ties this together: it takes the current figures, loads
 * the stored best, replaces it if beaten and fills both columns. One table of keys and fields
 * serves loading and storing, which keeps the two matched.
 */
#include "defence/run_record.hpp"

#include <cmath>
#include <tuple>

#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/numbers.hpp"
#include "engine/preferences.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

namespace {

// The best run's stats in the preferences store, one key each.
struct StoredStat {
  // The key identifies data already stored on the player's device; under a changed key the old
  // value is no longer found.
  const char* key;
  std::int32_t RunStats::*field;
};
// The first entry also tells best() whether a run is stored at all, so it must be one that is
// never negative.
constexpr StoredStat kBest[] = {
    {"BestRun.Waves", &RunStats::waves},
    {"BestRun.Kills", &RunStats::kills},
    {"BestRun.Seconds", &RunStats::seconds},
    {"BestRun.HeroLevel", &RunStats::hero_level},
    {"BestRun.FragmentsEarned", &RunStats::fragments_earned},
    {"BestRun.FragmentsHeld", &RunStats::fragments_held},
};

}  // namespace

bool better_run(const RunStats& a, const RunStats& b) {
  // Tuples compare from left to right, and negating the time makes the shorter run the greater:
  // with equal waves and kills, 300 s beats 320 s because -300 > -320. Equal runs give false, so a
  // tie keeps the stored best.
  return std::tuple(a.waves, a.kills, -a.seconds) > std::tuple(b.waves, b.kills, -b.seconds);
}

std::string run_time_text(std::int32_t seconds) {
  // For 725 seconds, 725 / 60 gives 12 and 725 % 60 gives 5, which gets a leading zero.
  return engine::format("{0}分", seconds / 60) + (seconds % 60 < 10 ? "0" : "") +
         engine::format("{0}秒", seconds % 60);
}

void RunRecord::awake() {
  engine::claim_instance(instance, this);
}

void RunRecord::on_destroy() {
  engine::release_instance(instance, this);
}

// Figures whose singleton is absent stay at 0.
RunStats RunRecord::stats() const {
  RunStats s;
  s.waves = MonsterMangaer::instance ? MonsterMangaer::instance->batchs : 0;
  s.kills = kills;
  s.seconds = static_cast<std::int32_t>(std::floor(scene().time()));
  s.hero_level = 人物属性::instance ? static_cast<std::int32_t>(人物属性::instance->p_lv) : 0;
  if (const SaveLoadManager* memory = SaveLoadManager::instance) {
    s.fragments_earned = memory->get_memory_count();
    s.fragments_held = memory_total_after(memory->total_memory, s.fragments_earned);
  }
  return s;
}

std::optional<RunStats> RunRecord::best() const {
  const engine::Preferences& store = scene().preferences();
  // A missing key reads as -1, so a stored run with 0 waves still counts as a best run.
  if (store.get_int(kBest[0].key, -1) < 0) return std::nullopt;
  RunStats s;
  for (const StoredStat& stat : kBest) s.*stat.field = store.get_int(stat.key, 0);
  return s;
}

bool RunRecord::finish(engine::Text* this_run, engine::Text* best_run) {
  const RunStats now = stats();
  const std::optional<RunStats> before = best();
  const bool record = !before || better_run(now, *before);
  if (record) {
    engine::Preferences& store = scene().preferences();
    for (const StoredStat& stat : kBest) store.set_int(stat.key, now.*stat.field);
  }
  if (this_run) this_run->set_text(column("本局", now));
  // The old best is dereferenced only when record is false, which implies that one was stored.
  if (best_run)
    best_run->set_text(column(record ? "最佳（新纪录！）" : "最佳", record ? now : *before));
  return record;
}

const char* RunRecord::captions() {
  // The blank first line stands beside the heading; the six captions after it must keep the order
  // in which column() writes its values.
  return " \n波数\n击杀\n用时\n英雄等级\n获得记忆碎片\n记忆碎片总数";
}

std::string RunRecord::column(const char* heading, const RunStats& s) {
  return std::string(heading) + "\n" + engine::format("{0}", s.waves) + "\n" +
         engine::format("{0}", s.kills) + "\n" + run_time_text(s.seconds) + "\n" +
         engine::format("{0}", s.hero_level) + "\n" + engine::format("{0}", s.fragments_earned) +
         "\n" + engine::format("{0}", s.fragments_held);
}

}  // namespace ck
