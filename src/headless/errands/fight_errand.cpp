// Fighting and steering: the hero keeps near the place he defends and walks toward the nearest
// monster, stopping at a stand-off; on the way anywhere he walks round the crystal and the towers.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "defence/tower.hpp"
#include "engine/input.hpp"
#include "engine/wraps.hpp"
#include "headless/errands/errand_table.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

using engine::GameObject;
using engine::Vec2;

namespace {
// The hero is at a place within this.
constexpr float kArrived = 0.5f;
// The careless player's post and chase: so far from the crystal, and so far after a monster.
constexpr float kCarelessNearest = 3.0f, kCarelessFarthest = 20.0f;
constexpr float kCarelessShortChase = 4.0f, kCarelessLongChase = 16.0f;
// The town's solid things he walks round: the crystal and the towers, with his clearance, and
// the margin he passes them by.
constexpr float kCrystalClearance = 2.6f;
constexpr float kTowerClearance = 1.8f;
constexpr float kDetourMargin = 0.8f;
}  // namespace

void steer_to(Pilot& p, Vec2 goal) {
  engine::Scene& scene = p.scene();
  engine::Input& input = scene.input();
  GameObject* hero = p.named(scene_names::kHero);
  if (!hero) return;
  const Vec2 here = hero->position2();
  // Round the first solid thing on the straight way: aim beside it instead. The crystal first,
  // then the towers, each looked at where it stands (no list is built for them).
  const Vec2 way = goal - here;
  const float way_length = engine::length(way);
  if (way_length > 0) {
    const Vec2 dir = way * (1.0f / way_length);
    float nearest_along = way_length;
    auto detour = [&](Vec2 centre, float clearance) {
      const float along = engine::dot(centre - here, dir);
      if (along <= 0 || along >= nearest_along) return;
      const Vec2 closest = here + dir * along;
      if (engine::length(closest - centre) >= clearance) return;
      if (engine::length(goal - centre) < clearance) return;  // the goal itself is there
      Vec2 side = engine::normalized(closest - centre);
      if (side == Vec2{}) side = Vec2{-dir.y, dir.x};
      goal = centre + side * (clearance + kDetourMargin);
      nearest_along = along;
    };
    if (GameObject* c = p.named(scene_names::kCrystal)) detour(c->position2(), kCrystalClearance);
    scene.each<Tower>([&](Tower& t) { detour(t.game_object().position2(), kTowerClearance); });
  }
  const Vec2 to_goal = goal - here;
  if (engine::length(to_goal) < kArrived) {
    input.set_stick(0, 0);
    return;
  }
  const Vec2 d = engine::normalized(to_goal);
  input.set_stick(d.x, d.y);
}

bool fight_near(Pilot& p, Vec2 centre, Vec2 rest) {
  engine::Scene& scene = p.scene();
  GameObject* hero = p.named(scene_names::kHero);
  if (!hero) return false;
  const Vec2 here = hero->position2();
  const 怪物属性* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  scene.each<怪物属性>([&](怪物属性& m) {
    const Vec2 at = m.game_object().position2();
    if (engine::length(at - centre) > p.leash + kStandOff) return;
    const float d = engine::length_squared(at - here);
    if (d < best) {
      best = d;
      nearest = &m;
    }
  });
  if (!nearest) {
    if (!p.errand) steer_to(p, rest);
    return false;
  }
  const Vec2 target = nearest->game_object().position2();
  Vec2 away = engine::normalized(here - target);
  if (away == Vec2{}) away = Vec2{0, -1};
  Vec2 goal = target + away * kStandOff;
  if (engine::length(goal - centre) > p.leash)
    goal = centre + engine::normalized(goal - centre) * p.leash;
  steer_to(p, goal);
  return true;
}

namespace {
// A monster near the crystal comes first: the errands wait.
bool guard(Pilot& p) {
  GameObject* crystal = p.named(scene_names::kCrystal);
  if (!crystal) return false;
  const Vec2 home = crystal->position2();
  return fight_near(p, home, home + p.rest_offset);
}

// The careless player's habits, drawn from the seed (never from the game's own random numbers,
// which a replay without the autopilot must draw alike): he waits on any side of the crystal, a
// little or well away from it, and chases monsters a short or a long way. The full player keeps
// the post that defends best.
// splitmix64, meant to wrap: the step and the mix of its state.
CK_WRAPS std::uint64_t splitmix_step(std::uint64_t z) {
  return z + 0x9E3779B97F4A7C15ull;
}
CK_WRAPS std::uint64_t splitmix_mix(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

void new_run(Pilot& p) {
  p.rest_offset = kRestOffset;
  p.leash = kLeash;
  if (!p.profile.careless) return;
  std::uint64_t z = splitmix_step(p.profile.seed);
  auto next = [&z] {
    const std::uint64_t x = splitmix_mix(z = splitmix_step(z));
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);  // in [0, 1)
  };
  constexpr float kTurn = 6.28318530718f;
  const float angle = next() * kTurn;
  const float distance = kCarelessNearest + next() * (kCarelessFarthest - kCarelessNearest);
  p.rest_offset = Vec2{std::cos(angle), std::sin(angle)} * distance;
  p.leash = kCarelessShortChase + next() * (kCarelessLongChase - kCarelessShortChase);
}

}  // namespace

constinit const ErrandHooks kFightErrand{.new_run = new_run, .guard = guard};

}  // namespace ck::autoplay
