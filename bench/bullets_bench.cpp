// Bullets at volume: the bosses' rings keep thousands of orbs in the air, each created from a
// template and gone a second later.
//
// bullets/*/5000: 5,000 bullets alive, 100 created and 100 expiring every 0.02 s step (each lives
// 50 steps), each moving by its velocity and carrying a sprite and a lifetime. One step with its
// churn per iteration; `allocs_per_bullet` counts heap allocations (malloc level) per bullet
// created. The baseline is the obvious design: heap objects with heap components behind virtual
// hooks, created with new and freed with delete.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/bodies.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

namespace {

using namespace ck::engine;

constexpr int kLifeSteps = 50;
constexpr double kStep = 0.02;

// ---- Ours: a template with a sprite, a body and a delayed destruction ----

struct Orb : Component {
  float damage_share = 0.5f;  // what a boss bullet carries besides its body
};

const Template& orb_template() {
  static const Template tpl{"球形子弹",
                            [](GameObject& root) {
                              auto& sprite = root.add_component<SpriteRenderer>();
                              sprite.sprite = "orb";
                              sprite.sorting_order = 30;
                              root.add_component<Body>().velocity = {3.0f, 1.0f};
                              root.add_component<Orb>();
                            },
                            {},
                            true};
  return tpl;
}

void BM_BulletsOurs(benchmark::State& state) {
  const int alive = int(state.range(0));
  const int per_step = alive / kLifeSteps;
  Scene scene(1);
  auto step = [&] {
    for (int i = 0; i < per_step; ++i) {
      ObjectRef orb = scene.instantiate(orb_template(), {float(i % 40), float(i / 40), 0});
      scene.destroy(orb, kLifeSteps * kStep - kStep / 2);  // gone after its 50th step
    }
    scene.frame(kStep);
  };
  for (int i = 0; i < 3 * kLifeSteps; ++i) step();  // full, and the pools warm
  const std::size_t before = ck::bench::allocation_count();
  for (auto _ : state) step();
  state.counters["allocs_per_bullet"] =
      double(ck::bench::allocation_count() - before) / double(state.iterations() * per_step);
  state.counters["alive"] = double(scene.object_count());
  state.counters["per_bullet_created"] =
      benchmark::Counter(double(state.iterations() * per_step),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- Baseline: heap objects, virtual hooks ----

struct VirtualComponent {
  virtual ~VirtualComponent() = default;
  virtual void fixed_update(float) {}
};
struct VirtualObject {
  Vec2 position;
  double expires = 0;
  std::vector<std::unique_ptr<VirtualComponent>> components;
};
struct VirtualSprite : VirtualComponent {
  std::string sprite = "orb";
  int sorting_order = 30;
};
struct VirtualBody : VirtualComponent {
  VirtualObject* owner;
  Vec2 velocity{3.0f, 1.0f};
  explicit VirtualBody(VirtualObject* o) : owner(o) {}
  void fixed_update(float dt) override { owner->position += velocity * dt; }
};
struct VirtualOrb : VirtualComponent {
  float damage_share = 0.5f;
};

void BM_BulletsBaseline(benchmark::State& state) {
  const int alive = int(state.range(0));
  const int per_step = alive / kLifeSteps;
  std::vector<std::unique_ptr<VirtualObject>> live;
  double now = 0;
  auto step = [&] {
    for (int i = 0; i < per_step; ++i) {
      auto o = std::make_unique<VirtualObject>();
      o->position = {float(i % 40), float(i / 40)};
      o->expires = now + kLifeSteps * kStep - kStep / 2;
      o->components.push_back(std::make_unique<VirtualSprite>());
      o->components.push_back(std::make_unique<VirtualBody>(o.get()));
      o->components.push_back(std::make_unique<VirtualOrb>());
      live.push_back(std::move(o));
    }
    now += kStep;
    for (auto& o : live)
      for (auto& c : o->components) c->fixed_update(float(kStep));
    std::erase_if(live, [&](const std::unique_ptr<VirtualObject>& o) { return o->expires <= now; });
  };
  for (int i = 0; i < 3 * kLifeSteps; ++i) step();
  const std::size_t before = ck::bench::allocation_count();
  for (auto _ : state) step();
  state.counters["allocs_per_bullet"] =
      double(ck::bench::allocation_count() - before) / double(state.iterations() * per_step);
  state.counters["alive"] = double(live.size());
  state.counters["per_bullet_created"] =
      benchmark::Counter(double(state.iterations() * per_step),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BulletsBaseline)->Name("bullets/baseline")->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletsOurs)->Name("bullets/ours")->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
