// A whole run: the default scene with its interface, played by the autopilot from the start
// button to its end (the crystal falls, the last wave is won, or 30 waves have been spawned), on
// the headless runner's 60 frames a second, in this process. What a player's machine pays for a
// run, crowd or no crowd: the steps a wall second holds and the multiple of real time.
#include <benchmark/benchmark.h>

#include "headless/headless_run.hpp"

namespace {

void BM_RunOurs(benchmark::State& state, int waves) {
  ck::HeadlessSummary last;
  for (auto _ : state) {
    ck::HeadlessOptions options;
    options.seed = 3;
    options.autoplay = true;
    options.waves = waves;
    last = ck::run_headless(options);
    if (last.outcome == "bad_scene") {
      state.SkipWithError(last.scene_problems.c_str());
      return;
    }
  }
  state.counters["steps"] = static_cast<double>(last.steps);
  state.counters["steps_per_s"] = last.steps_per_wall_second;
  state.counters["x_real_time"] = last.wall_seconds > 0 ? last.game_seconds / last.wall_seconds : 0;
  state.counters["wave"] = last.wave_reached;
}

const bool registered = [] {
  benchmark::RegisterBenchmark("run/ours/30_waves", BM_RunOurs, 30)
      ->Unit(benchmark::kSecond)
      ->Iterations(1);
  return true;
}();

}  // namespace
