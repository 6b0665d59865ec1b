// The frame loop and object churn.
//
// frame/*: one frame with 10,000 objects, each carrying a per-step mover, a per-frame component
// and a data-only component. The baseline is the obvious design: heap-allocated components
// behind a virtual update, all called every frame.
// spawn/*: create an object from a template and destroy it again, in a steady stream; the
// counter `allocs_per_object` shows the heap allocations each costs once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/scene.hpp"

namespace {

using namespace ck::engine;

// Times two designs of the same work, a scene with typed components against heap objects with
// virtual hooks. The component structs do next to no work, so the timings mostly show what
// storing, visiting, creating and destroying them costs. The frame benchmarks build their
// population first and then time only the updates; the spawn benchmarks time creation and
// destruction together and divide the change in the allocation counter by the objects made. A
// static initializer registers the four functions together with their sizes.
struct Mover : Component {
  Vec2 velocity{0.5f, 0.25f};
  void fixed_update(float dt) {
    // A reference, so the additions below move the object itself and not a copy.
    Vec3& p = game_object().transform.position;
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
  }
};
struct Blinker : Component {
  float phase = 0;
  void update(float dt) { phase += dt; }
};
struct Look : Component {
  Color tint;
  int sorting = 0;
};

void BM_FrameOurs(benchmark::State& state, int n) {
  Scene scene(1);
  for (int i = 0; i < n; ++i) {
    // Lays the objects out in rows of 100: i = 250 lands at (50, 2), and 10,000 objects fill a 100
    // by 100 grid.
    GameObject& o = *scene.create("thing", {float(i % 100), float(i / 100), 0});
    o.add_component<Mover>();
    o.add_component<Blinker>();
    o.add_component<Look>();
  }
  // One untimed frame, so that work done only on the first frame after creation stays out of the
  // result.
  scene.frame(0.02);
  for (auto _ : state) scene.frame(0.02);  // one fixed step and one frame
  state.SetItemsProcessed(state.iterations() * n);
}

// The baseline: every component a heap object with virtual hooks.
struct VirtualComponent {
  // Must be virtual: the components are deleted through pointers to this base.
  virtual ~VirtualComponent() = default;
  virtual void fixed_update(float) {}
  virtual void update(float) {}
};
struct VirtualObject {
  Vec3 position;
  std::vector<std::unique_ptr<VirtualComponent>> components;
};
struct VirtualMover : VirtualComponent {
  // Not owned. The object owns this component and so outlives it, and moving the object's
  // unique_ptr into a vector leaves its address unchanged.
  VirtualObject* owner;
  Vec2 velocity{0.5f, 0.25f};
  explicit VirtualMover(VirtualObject* o) : owner(o) {}
  void fixed_update(float dt) override {
    owner->position.x += velocity.x * dt;
    owner->position.y += velocity.y * dt;
  }
};
struct VirtualBlinker : VirtualComponent {
  float phase = 0;
  void update(float dt) override { phase += dt; }
};
struct VirtualLook : VirtualComponent {
  Color tint;
};

void BM_FrameBaseline(benchmark::State& state, int n) {
  std::vector<std::unique_ptr<VirtualObject>> objects;
  for (int i = 0; i < n; ++i) {
    auto o = std::make_unique<VirtualObject>();
    o->components.push_back(std::make_unique<VirtualMover>(o.get()));
    o->components.push_back(std::make_unique<VirtualBlinker>());
    o->components.push_back(std::make_unique<VirtualLook>());
    objects.push_back(std::move(o));
  }
  for (auto _ : state) {
    // Two full passes, so every object has had its fixed update before the first per-frame update
    // runs. The data-only component is called in both and lands in the empty base hooks.
    for (auto& o : objects)
      for (auto& c : o->components) c->fixed_update(0.02f);
    for (auto& o : objects)
      for (auto& c : o->components) c->update(0.02f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

const Template& churn_template() {
  // Built on the first call and shared afterwards, so constructing the template is paid for once,
  // during the warm-up.
  static const Template tpl{"churn",
                            [](GameObject& root) {
                              root.add_component<Mover>();
                              root.add_component<Look>();
                              ObjectRef child = root.scene().create("bar", {0, 1, 0}, root.ref());
                              child->add_component<Blinker>();
                            },
                            {},
                            true};
  return tpl;
}

void BM_SpawnOurs(benchmark::State& state, int batch) {
  Scene scene(1);
  std::vector<ObjectRef> live;
  // Reserved up front, and clear() keeps the capacity, so this vector adds no allocations to the
  // count.
  live.reserve(batch);
  auto cycle = [&] {
    for (int i = 0; i < batch; ++i) live.push_back(scene.instantiate(churn_template(), {1, 2, 0}));
    scene.frame(0.02);
    for (ObjectRef o : live) scene.destroy(o);
    live.clear();
    scene.frame(0.02);
  };
  for (int i = 0; i < 3; ++i) cycle();  // warm the pools
  // Read after the warm-up cycles, so their allocations are left out.
  std::size_t before = ck::bench::allocation_count();
  for (auto _ : state) cycle();
  std::size_t allocations = ck::bench::allocation_count() - before;
  // A root and its child count as one object: 50 iterations of 1,000 divide by 50,000.
  state.counters["allocs_per_object"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * batch);
  state.SetItemsProcessed(state.iterations() * batch);
}

// Each round makes at least five allocations through make_unique (two objects, three components),
// plus the growth of both component vectors. The child is not attached to its parent: it dies at
// the end of its round, while the roots live until the batch is cleared.
void BM_SpawnBaseline(benchmark::State& state, int batch) {
  std::vector<std::unique_ptr<VirtualObject>> live;
  live.reserve(batch);
  std::size_t before = ck::bench::allocation_count();
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) {
      auto o = std::make_unique<VirtualObject>();
      o->components.push_back(std::make_unique<VirtualMover>(o.get()));
      o->components.push_back(std::make_unique<VirtualLook>());
      auto child = std::make_unique<VirtualObject>();
      child->components.push_back(std::make_unique<VirtualBlinker>());
      live.push_back(std::move(o));
      benchmark::DoNotOptimize(child);
    }
    live.clear();
  }
  std::size_t allocations = ck::bench::allocation_count() - before;
  state.counters["allocs_per_object"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * batch);
  state.SetItemsProcessed(state.iterations() * batch);
}

// The initializer runs before main, so the benchmarks are registered by the time the runner looks
// for them. The last argument is passed on as n or batch.
const bool registered = [] {
  benchmark::RegisterBenchmark("frame/baseline/10000", BM_FrameBaseline, 10000);
  benchmark::RegisterBenchmark("frame/ours/10000", BM_FrameOurs, 10000);
  benchmark::RegisterBenchmark("spawn/baseline/1000", BM_SpawnBaseline, 1000);
  benchmark::RegisterBenchmark("spawn/ours/1000", BM_SpawnOurs, 1000);
  return true;
}();

}  // namespace
