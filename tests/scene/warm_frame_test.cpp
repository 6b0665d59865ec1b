// Once warm, a frame of the town allocates nothing on the heap: the HUD, the crystal's labels,
// the wave labels and a crowd of monsters walking, sensing, striking and being shot.
//
// Allocations are counted at the malloc level by taking malloc's place in this executable, which
// a sanitizer build does itself: there the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "defence/crystal.hpp"
#include "engine/contacts.hpp"
#include "engine/navigation.hpp"
#include "engine/scene.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "scene/default_scene.hpp"
#include "scene/field_tables.hpp"
#include "scene/town_tuning.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define CK_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CK_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef CK_COUNTS_ALLOCATIONS
#define CK_COUNTS_ALLOCATIONS 1
#endif

#if CK_COUNTS_ALLOCATIONS
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
thread_local std::size_t t_allocations = 0;
}

extern "C" {
void* malloc(std::size_t size) noexcept {
  ++t_allocations;
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  ++t_allocations;
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  ++t_allocations;
  return __libc_realloc(p, size);
}
}
#endif

namespace ck {
namespace {

// The town after the start button with a crowd of monsters placed at the gates.
struct CrowdedTown {
  engine::Scene scene{3};
  Crystal* crystal = nullptr;

  explicit CrowdedTown(int monsters) {
    scene.load(build_default_scene);
    scene.frame(0.02);
    scene.find(scene_names::kStartButton)->get_component<engine::Button>()->click();
    crystal = scene.find(scene_names::kCrystal)->get_component<Crystal>();
    engine::Random spread(11);
    for (int i = 0; i < monsters; ++i) {
      const engine::Vec2 gate = i % 2 ? town::kGateLeft : town::kGateRight;
      const engine::Vec2 p =
          scene.nav_mesh().nearest_walkable(gate + spread.inside_unit_circle() * 10.0f);
      scene.instantiate(default_templates().wave_monsters[std::size_t(i % 10)], {p.x, p.y, 0});
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      crystal->current_crystal_hp = crystal->max_crystal_hp = 1e9f;  // the run goes on
      scene.frame(0.02);
    }
  }
};

TEST(WarmFrame, TheTownWithACrowdAllocatesNothing) {
#if !CK_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "the sanitizer owns malloc";
#else
  CrowdedTown town(400);
  engine::Scene& scene = town.scene;
  // The crowd has reached the crystal, the hero and the towers shoot, monsters die, and the forest
  // has filled its bands to their caps, one monster of each kind every 5 s (until then each new
  // kind of object still grows the scene's tables once).
  float largest_cap = 0;
  for (const forest::FieldKindRow& kind : forest::kFieldKinds)
    largest_cap = std::max(largest_cap, kind.cap);
  town.frames(static_cast<int>((largest_cap * 5 + 104) / 0.02f));
  const std::size_t live = scene.object_count();
  const std::size_t before = t_allocations;
  town.frames(200);
  EXPECT_EQ(t_allocations - before, 0u);
  EXPECT_LT(scene.object_count(), live + 50);  // the crowd is still there, and no flood of objects
  EXPECT_GT(scene.object_count(), 400u);
#endif
}

// A crowd that keeps growing grows the scene's lists (slots, pools, pairs of areas, a range
// list) as it comes; room made beforehand for the size it reaches leaves nothing to allocate.
struct Sensor : engine::Component {
  std::vector<engine::ObjectRef> in_range;
  void on_trigger_enter(engine::ObjectRef other) { in_range.push_back(other); }
  void on_trigger_exit(engine::ObjectRef other) { std::erase(in_range, other); }
  void reserve_room(std::size_t objects) { in_range.reserve(objects); }
};

TEST(WarmFrame, ASceneWithRoomForItsCrowdAllocatesNothingWhileTheCrowdGrows) {
#if !CK_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "the sanitizer owns malloc";
#else
  engine::Scene scene(1);
  scene.contacts().set_layers_meet(1, 2, true);
  engine::GameObject& tower = *scene.create("tower", {0, 0, 0});
  tower.add_component<engine::TriggerArea>().radius = 100.0f;
  tower.get_component<engine::TriggerArea>()->layer = 1;
  Sensor& sensor = tower.add_component<Sensor>();
  int made = 0;
  auto walker = [&] {
    const float x = float(made % 40), y = float(made / 40);
    ++made;
    engine::GameObject& o = *scene.create("a walker with a long name", {x, y, 0});
    auto& area = o.add_component<engine::TriggerArea>();
    area.layer = 2;
    area.radius = 0.4f;
  };
  for (int i = 0; i < 100; ++i) walker();
  scene.frame(0.02);
  scene.reserve(4 * scene.object_count());
  const std::size_t before = t_allocations;
  for (int i = 0; i < 250; ++i) {
    walker();
    scene.frame(0.02);
  }
  EXPECT_EQ(t_allocations - before, 0u);
  EXPECT_EQ(sensor.in_range.size(), 350u);
#endif
}

TEST(WarmFrame, ASlotKeepsRoomForALongNameOnceOneCame) {
#if !CK_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "the sanitizer owns malloc";
#else
  engine::Scene scene(1);
  // Short and long names take turns in the one slot freed each time.
  auto churn = [&](std::string_view name) {
    const std::size_t before = t_allocations;
    engine::ObjectRef o = scene.create(name, {0, 0, 0});
    EXPECT_EQ(o->name, name);
    scene.destroy(o);
    scene.frame(0.02);
    return t_allocations - before;
  };
  churn("warm");  // the scene's own first lists
  EXPECT_EQ(churn("imp"), 0u);
  EXPECT_LE(churn("a long name of a wandering imp, twice as long"), 1u);
  for (std::string_view name : {"imp", "a long name of a wandering imp, twice as long",
                                "a longer name of a wandering imp, still under sixty"})
    EXPECT_EQ(churn(name), 0u) << name;
#endif
}

}  // namespace
}  // namespace ck
