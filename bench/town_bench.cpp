// One frame of the town (a fixed step and a per-frame pass) with a crowd of wave monsters
// walking to the crystal: sensing, targeting, health bars, navigation and contacts together.
// town/ours/bosses: endless-mode bosses around the hero, each firing its own skills and a ring
// of 20 orb bullets every attack tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "defence/crystal.hpp"
#include "defence/game_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/navigation.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/boss_skill_manager.hpp"
#include "monsters/orb_bullet.hpp"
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

// `bosses` endless copies of the six wave bosses (in turn) stand around the hero, who cannot
// fall, at wave 65; every 2 s each also fires a ring of 20 bullets on top of its own skills.
void BM_TownBosses(benchmark::State& state, int bosses) {
  constexpr int kRing = 20;
  constexpr int kTickFrames = 100;  // the bosses' 2-second attack interval
  engine::Scene scene(1);
  scene.load(build_default_scene);
  scene.frame(0.02);
  scene.find(scene_names::kStartButton)->get_component<engine::Button>()->click();
  游戏管理器::instance->无尽模式 = true;
  MonsterMangaer::instance->batchs = 65;
  Crystal* crystal = scene.find(scene_names::kCrystal)->get_component<Crystal>();
  auto* hero = scene.find(scene_names::kHero)->get_component<人物属性>();
  const auto& t = default_templates();
  std::vector<engine::ObjectRef> fighters;
  for (int i = 0; i < bosses; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(bosses);
    const engine::Vec2 p =
        hero->game_object().position2() + engine::Vec2{2.5f * std::cos(a), 2.5f * std::sin(a)};
    fighters.push_back(
        scene.instantiate(t.wave_bosses[static_cast<std::size_t>(i % 6)], {p.x, p.y, 0}));
  }
  auto keep_going = [&] {
    crystal->current_crystal_hp = crystal->max_crystal_hp = 1e9f;  // the run must not end
    hero->p_extra_hp = 1e12f;
    hero->p_current_hp = 1e12f;
  };
  std::uint64_t frame = 0;
  auto one_frame = [&] {
    keep_going();
    if (frame++ % kTickFrames == 0)
      for (std::size_t i = 0; i < fighters.size(); ++i)
        if (const engine::GameObject* boss = fighters[i].try_get())
          BossSkillManager::instance->发射圆形散弹(t.bosses.bullets[i % 6], kRing, 6, *boss);
    scene.frame(0.02);
  };
  for (int i = 0; i < 500; ++i) one_frame();  // warm: bullets and skills at their steady count
  double bullets = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    one_frame();
    std::size_t n = 0;
    scene.each<球形子弹>([&n](球形子弹&) { ++n; });
    bullets += static_cast<double>(n);
    ++frames;
  }
  state.counters["bullets_alive"] = frames ? bullets / static_cast<double>(frames) : 0;
  state.counters["objects"] = static_cast<double>(scene.object_count());
}

const bool registered = [] {
  benchmark::RegisterBenchmark("town/ours/1000", BM_TownFrame, 1000)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("town/ours/5000", BM_TownFrame, 5000)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("town/ours/bosses", BM_TownBosses, 6)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("town/ours/bosses/24", BM_TownBosses, 24)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
