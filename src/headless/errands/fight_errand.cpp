// Fighting and steering: the hero keeps near the place he defends and walks toward the nearest
// monster, stopping at a stand-off; on the way anywhere he walks round the crystal and the towers.
#include <limits>
#include <vector>

#include "defence/tower.hpp"
#include "engine/input.hpp"
#include "headless/errands/errand_table.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"

namespace ck::autoplay {

using engine::GameObject;
using engine::Vec2;

namespace {
// The hero stays within this distance of the place he defends, and is there within this.
constexpr float kLeash = 9.0f;
constexpr float kArrived = 0.5f;
// The town's solid things he walks round: the crystal and the towers, with his clearance, and
// the margin he passes them by.
constexpr float kCrystalClearance = 2.6f;
constexpr float kTowerClearance = 1.8f;
constexpr float kDetourMargin = 0.8f;
}  // namespace

void steer_to(Pilot& p, Vec2 goal) {
  engine::Scene& scene = p.scene();
  engine::Input& input = scene.input();
  GameObject* hero = scene.find(scene_names::kHero);
  if (!hero) return;
  const Vec2 here = hero->position2();
  // Round the first solid thing on the straight way: aim beside it instead.
  struct Obstacle {
    Vec2 centre;
    float clearance;
  };
  std::vector<Obstacle> obstacles;
  if (GameObject* c = scene.find(scene_names::kCrystal))
    obstacles.push_back({c->position2(), kCrystalClearance});
  scene.each<Tower>([&](Tower& t) {
    obstacles.push_back({t.game_object().position2(), kTowerClearance});
  });
  const Vec2 way = goal - here;
  const float way_length = engine::length(way);
  if (way_length > 0) {
    const Vec2 dir = way * (1.0f / way_length);
    float nearest_along = way_length;
    for (const Obstacle& o : obstacles) {
      const float along = engine::dot(o.centre - here, dir);
      if (along <= 0 || along >= nearest_along) continue;
      const Vec2 closest = here + dir * along;
      if (engine::length(closest - o.centre) >= o.clearance) continue;
      if (engine::length(goal - o.centre) < o.clearance) continue;  // the goal itself is there
      Vec2 side = engine::normalized(closest - o.centre);
      if (side == Vec2{}) side = Vec2{-dir.y, dir.x};
      goal = o.centre + side * (o.clearance + kDetourMargin);
      nearest_along = along;
    }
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
  GameObject* hero = scene.find(scene_names::kHero);
  if (!hero) return false;
  const Vec2 here = hero->position2();
  const 怪物属性* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  scene.each<怪物属性>([&](怪物属性& m) {
    const Vec2 at = m.game_object().position2();
    if (engine::length(at - centre) > kLeash + kStandOff) return;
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
  if (engine::length(goal - centre) > kLeash)
    goal = centre + engine::normalized(goal - centre) * kLeash;
  steer_to(p, goal);
  return true;
}

namespace {
// A monster near the crystal comes first: the errands wait.
bool guard(Pilot& p) {
  GameObject* crystal = p.scene().find(scene_names::kCrystal);
  if (!crystal) return false;
  const Vec2 home = crystal->position2();
  return fight_near(p, home, home + kRestOffset);
}

}  // namespace

constinit const ErrandHooks kFightErrand{.guard = guard};

}  // namespace ck::autoplay
