// One frame of the town (a fixed step and a per-frame pass) with a crowd of wave monsters
// walking to the crystal: sensing, targeting, health bars, navigation and contacts together.
#include <benchmark/benchmark.h>

#include "defence/crystal.hpp"
#include "engine/navigation.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "scene/default_scene.hpp"
#include "scene/town_tuning.hpp"

namespace {

using namespace ck;

void BM_TownFrame(benchmark::State& state, int monsters) {
  engine::Scene scene(1);
  scene.load(build_default_scene);
  scene.frame(0.02);
  scene.find(scene_names::kStartButton)->get_component<engine::Button>()->click();
  Crystal* crystal = scene.find(scene_names::kCrystal)->get_component<Crystal>();
  engine::Random spread(7);
  for (int i = 0; i < monsters; ++i) {
    engine::Vec2 gate = i % 2 ? town::kGateLeft : town::kGateRight;
    engine::Vec2 p = gate + spread.inside_unit_circle() * 12.0f;
    p = scene.nav_mesh().nearest_walkable(p);
    scene.instantiate(default_templates().wave_monsters[static_cast<std::size_t>(i % 10)],
                      {p.x, p.y, 0});
  }
  for (int i = 0; i < 50; ++i) scene.frame(0.02);
  for (auto _ : state) {
    crystal->current_crystal_hp = crystal->max_crystal_hp = 1e9f;  // the run must not end
    scene.frame(0.02);
  }
  state.counters["objects"] = static_cast<double>(scene.object_count());
}

const bool registered = [] {
  benchmark::RegisterBenchmark("town/ours/1000", BM_TownFrame, 1000)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("town/ours/5000", BM_TownFrame, 5000)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
