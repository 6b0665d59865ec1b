// The run's journal (headless/replay.hpp).
//
// journal/ours/record/5000: a frame of the town with 5,000 wave monsters walking to the crystal,
// journaled to a file (the frame's inputs, a check point every 2 s with every object's hash, a
// flush every second of play), beside journal/baseline/record/5000: the same frame without it.
// journal/ours/rebuild: a 60-minute journal (the autoplay's runs, one after the other) replayed
// from its file at full speed, as the start page rebuilds a run: frames rebuilt per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "defence/crystal.hpp"
#include "engine/input.hpp"
#include "engine/journal.hpp"
#include "engine/navigation.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "headless/replay.hpp"
#include "scene/default_scene.hpp"
#include "scene/town_tuning.hpp"

namespace ck::bench {
void drop_kept_town();
}

namespace {

using namespace ck;

constexpr double kFrame = 1.0 / 60;

std::filesystem::path bench_file(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("crystalkeep-bench-") + std::to_string(::getpid()) + "-" + name);
}

void click(engine::Scene& scene, const char* name) {
  if (engine::GameObject* o = scene.find(name); o && o->active_in_hierarchy())
    if (auto* b = o->get_component<engine::Button>()) b->click();
}

// The town after the start, 5,000 wave monsters placed at the gates, the crystal unbreakable.
struct Crowd {
  engine::Scene scene{1};
  Crystal* crystal = nullptr;
  explicit Crowd(int monsters) {
    scene.load(build_default_scene);
    scene.frame(kFrame);
    click(scene, scene_names::kStartButton);
    crystal = scene.find(scene_names::kCrystal)->get_component<Crystal>();
    engine::Random spread(7);
    const auto& kinds = default_templates().wave_monsters;
    for (int i = 0; i < monsters; ++i) {
      const engine::Vec2 gate = i % 2 ? town::kGateLeft : town::kGateRight;
      engine::Vec2 p =
          scene.nav_mesh().nearest_walkable(gate + spread.inside_unit_circle() * 12.0f);
      scene.instantiate(kinds[std::size_t(i % 10)], {p.x, p.y, 0});
    }
  }
  void frame() {
    crystal->current_crystal_hp = crystal->max_crystal_hp = 1e9f;
    // A player's hand on the stick, changing now and then.
    const int f = static_cast<int>(scene.frame_count());
    scene.input().set_stick((f / 90) % 2 ? 0.7f : -0.7f, 0.2f);
    scene.frame(kFrame);
  }
};

void BM_Record(benchmark::State& state, bool journaled) {
  bench::drop_kept_town();
  Crowd crowd(static_cast<int>(state.range(0)));
  const std::filesystem::path file = bench_file("record.ckj");
  RunJournal journal;
  std::string error;
  if (journaled && !journal.start(crowd.scene, 1, file, "bench", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 50; ++i) crowd.frame();
  for (auto _ : state) crowd.frame();
  journal.stop();
  state.counters["objects"] = double(crowd.scene.object_count());
  std::error_code ec;
  if (journaled)
    state.counters["journal_bytes_per_frame"] =
        double(std::filesystem::file_size(file, ec)) / double(journal.frames());
  std::filesystem::remove(file, ec);
}

// An hour of the autoplay's play, run after run: restarted at each game over.
const std::filesystem::path& hour_journal() {
  static const std::filesystem::path file = [] {
    std::filesystem::path f = bench_file("hour.ckj");
    bench::drop_kept_town();
    engine::Scene scene(3);
    scene.load(build_default_scene);
    RunJournal journal;
    std::string error;
    if (!journal.start(scene, 3, f, "bench", error)) return std::filesystem::path();
    Autopilot pilot;
    while (scene.unscaled_time() < 3600) {
      if (engine::GameObject* over = scene.find(scene_names::kGameOverPanel);
          over && over->active_in_hierarchy())
        click(scene, scene_names::kContinueButton);
      else
        pilot.act(scene);
      scene.frame(kFrame);
    }
    journal.stop();
    return f;
  }();
  return file;
}

void BM_Rebuild(benchmark::State& state) {
  const std::filesystem::path& file = hour_journal();
  if (file.empty()) {
    state.SkipWithError("no journal");
    return;
  }
  std::uint64_t frames = 0;
  bool matched = true;
  for (auto _ : state) {
    engine::JournalRead read = engine::read_journal(file);
    ReplayResult r = replay_journal(read.contents);
    frames += r.frames;
    matched = matched && r.matched;
  }
  if (!matched) state.SkipWithError("the hour's journal did not replay to its check points");
  state.counters["frames_per_second"] =
      benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  std::error_code ec;
  state.counters["journal_megabytes"] = double(std::filesystem::file_size(file, ec)) / 1e6;
}

const bool registered = [] {
  benchmark::RegisterBenchmark("journal/ours/record", BM_Record, true)
      ->Arg(5000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("journal/baseline/record", BM_Record, false)
      ->Arg(5000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("journal/ours/rebuild", BM_Rebuild)
      ->Unit(benchmark::kSecond)
      ->Iterations(1);
  return true;
}();

}  // namespace
