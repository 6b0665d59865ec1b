// RunRecord: what a run has done (waves reached, monsters killed, game time, the hero's level,
// the memory fragments earned and held) and the best run so far, kept in the preferences store.
// The game-over and victory pages show the run beside the best; the headless summary reads the
// same kill count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

struct RunStats {
  std::int32_t waves = 0;  // the wave number reached
  std::int32_t kills = 0;
  std::int32_t seconds = 0;  // game time, whole seconds
  std::int32_t hero_level = 0;
  std::int32_t fragments_earned = 0;
  std::int32_t fragments_held = 0;  // the stored total once the run's fragments are added

  bool operator==(const RunStats&) const = default;
};

// Whether run `a` beats run `b`: more waves, then more kills, then less time.
bool better_run(const RunStats& a, const RunStats& b);

// "12分05秒".
std::string run_time_text(std::int32_t seconds);

class RunRecord : public engine::Component {
 public:
  static inline RunRecord* instance = nullptr;

  std::int32_t kills = 0;  // monsters killed in this run, counted as they die

  void awake();
  void on_destroy();

  // The run so far, read from the wave director, the hero, the fragments and the scene's clock.
  RunStats stats() const;
  // The best run stored, if any.
  std::optional<RunStats> best() const;
  // Ends the run's record: stores it as the best when it beats the stored one (written with the
  // fragments' next flush) and writes the run and the best into the two columns. Returns whether
  // this run is the new best.
  bool finish(engine::Text* this_run, engine::Text* best_run);

  // One column of the stats table: the heading, then a line per stat.
  static std::string column(const char* heading, const RunStats& s);
  // The stats' captions, in the columns' order.
  static const char* captions();
};

}  // namespace ck
