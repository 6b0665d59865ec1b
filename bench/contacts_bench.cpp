// Trigger contacts of a crowded town, ours against a bare Box2D world with sensor fixtures.
//
// The scene: N monsters (a body circle r=0.3 and a sensing circle r=4 that meets only the hero and
// the towers), 1,000 boss bullets (r=0.2, meeting only the hero), 100 arrows (thin boxes meeting
// the monsters), one hero (body, and a targeting circle r=8 meeting the monsters) and 8 towers
// (a box sensed by the monsters, a range circle r=7 meeting them), over a town of 200 x 200
// units. Everything but the towers moves every step, as in the game.
//
// contacts_rotated/*: the same town with the turning hit areas the bosses' volleys bring. Each
// monster's body is a box (half 0.3 x 0.5) turning at its own rate, the bullets are spinning
// slashes (boxes, half 0.6 x 0.15), the arrows are boxes turned along their flight and the towers
// are boxes turned by 45 degrees; sensing, targeting and ranges stay circles. Box2D turns its
// polygons by angular velocity; ours are told each step's pose, as the trigger areas do.
//
// contacts_converging/*: the town as endless mode leaves it. Three monsters in four stand piled
// up in a disc around the crystal (the hero's post), as densely as the game packs them (20 a
// square unit), each swaying on the spot; the fourth walks in from one of the two gates and is
// sent back to its gate when it reaches the pile. The bullets, arrows and towers are as above.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/contacts.hpp"
#include "engine/numbers.hpp"

namespace ck::engine {
namespace {

enum Layer : int { kHero, kHeroTarget, kEnemy, kEnemySense, kTower, kTowerRange, kArrow, kBullet };
constexpr std::pair<int, int> kMeets[] = {{kEnemySense, kHero},  {kEnemySense, kTower},
                                          {kHeroTarget, kEnemy}, {kTowerRange, kEnemy},
                                          {kArrow, kEnemy},      {kBullet, kHero}};

constexpr float kHalfTown = 100.0f;
constexpr float kStep = 1.0f / 50.0f;
constexpr int kBullets = 1000;
constexpr int kArrows = 100;
constexpr int kTowers = 8;
constexpr float kMonsterBody = 0.3f;
constexpr float kMonsterSense = 4.0f;
constexpr float kBulletRadius = 0.2f;
constexpr Vec2 kArrowHalf{0.4f, 0.05f};
constexpr float kHeroBody = 0.4f;
constexpr float kHeroReach = 8.0f;
constexpr Vec2 kTowerHalf{1.0f, 1.0f};
constexpr float kTowerReach = 7.0f;
constexpr Vec2 kMonsterBox{0.3f, 0.5f};
constexpr Vec2 kSlashHalf{0.6f, 0.15f};
constexpr float kTowerTurn = 45.0f;

struct Mover {
  Vec2 at;
  Vec2 velocity;
  float angle = 0.0f;  // degrees; turned scenes only
  float spin = 0.0f;   // degrees per second
};

struct Scene {
  std::vector<Mover> monsters;
  std::vector<Mover> bullets;
  std::vector<Mover> arrows;
  Mover hero;
  std::vector<Vec2> towers;
};

Scene make_scene(int monsters) {
  Random rng(2024);
  auto mover = [&](float speed) {
    const Vec2 at{rng.range(-kHalfTown, kHalfTown), rng.range(-kHalfTown, kHalfTown)};
    return Mover{at, normalized(rng.inside_unit_circle()) * speed};
  };
  Scene s;
  for (int i = 0; i < monsters; ++i) s.monsters.push_back(mover(1.5f));
  for (int i = 0; i < kBullets; ++i) s.bullets.push_back(mover(6.0f));
  for (int i = 0; i < kArrows; ++i) s.arrows.push_back(mover(12.0f));
  // Drawn after the positions, so both scenes place everything alike.
  for (Mover& m : s.monsters) {
    m.angle = rng.range(-180.0f, 180.0f);
    m.spin = rng.range(-90.0f, 90.0f);
  }
  for (Mover& m : s.bullets) {
    m.angle = rng.range(-180.0f, 180.0f);
    m.spin = rng.range(180.0f, 540.0f);
  }
  for (Mover& m : s.arrows) m.angle = angle_of(m.velocity);
  s.hero = {{0, 0}, {3.0f, 1.0f}};
  for (int i = 0; i < kTowers; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kTowers;
    s.towers.push_back(Vec2{std::cos(angle), std::sin(angle)} * 20.0f);
  }
  return s;
}

// Turns a mover back towards the town once it has left it.
Vec2 bounce(Vec2 at, Vec2 v) {
  if (at.x > kHalfTown) v.x = -std::fabs(v.x);
  if (at.x < -kHalfTown) v.x = std::fabs(v.x);
  if (at.y > kHalfTown) v.y = -std::fabs(v.y);
  if (at.y < -kHalfTown) v.y = std::fabs(v.y);
  return v;
}

void advance(Mover& m) {
  m.at += m.velocity * kStep;
  m.velocity = bounce(m.at, m.velocity);
}

// Moves and turns; an arrow (no spin) turns to its new flight after a bounce.
void advance_turning(Mover& m) {
  const Vec2 v = m.velocity;
  advance(m);
  if (m.spin != 0.0f) {
    m.angle = angle_between(0.0f, m.angle + m.spin * kStep);
  } else if (!(m.velocity == v)) {
    m.angle = angle_of(m.velocity);
  }
}

// ---- Box2D ----

std::uint16_t category(int layer) {
  return static_cast<std::uint16_t>(1u << layer);
}

std::uint16_t mask(int layer) {
  unsigned bits = 0;
  for (auto [a, b] : kMeets) {
    if (a == layer) bits |= category(b);
    if (b == layer) bits |= category(a);
  }
  return static_cast<std::uint16_t>(bits);
}

b2Body* make_body(b2World& world, b2BodyType type, const Mover& m) {
  b2BodyDef def;
  def.type = type;
  def.position.Set(m.at.x, m.at.y);
  def.linearVelocity.Set(m.velocity.x, m.velocity.y);
  def.angle = m.angle * kRadiansPerDegree;
  def.angularVelocity = m.spin * kRadiansPerDegree;
  def.fixedRotation = m.spin == 0.0f;
  return world.CreateBody(&def);
}

void add_sensor(b2Body* body, const b2Shape& shape, int layer) {
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  def.filter.categoryBits = category(layer);
  def.filter.maskBits = mask(layer);
  body->CreateFixture(&def);
}

void add_circle(b2Body* body, int layer, float radius) {
  b2CircleShape shape;
  shape.m_radius = radius;
  add_sensor(body, shape, layer);
}

void add_box(b2Body* body, int layer, Vec2 half) {
  b2PolygonShape shape;
  shape.SetAsBox(half.x, half.y);
  add_sensor(body, shape, layer);
}

void count_pairs(benchmark::State& state, b2World& world) {
  int touching = 0;
  for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
    touching += c->IsTouching() ? 1 : 0;
  }
  state.counters["pairs"] = touching;
}

void baseline(benchmark::State& state) {
  const Scene scene = make_scene(static_cast<int>(state.range(0)));
  b2World world(b2Vec2(0.0f, 0.0f));
  // Sensors never need time of impact; leaving it on would only slow the baseline down.
  world.SetContinuousPhysics(false);
  std::vector<b2Body*> moving;
  for (const Mover& m : scene.monsters) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_circle(body, kEnemy, kMonsterBody);
    add_circle(body, kEnemySense, kMonsterSense);
    moving.push_back(body);
  }
  for (const Mover& m : scene.bullets) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_circle(body, kBullet, kBulletRadius);
    moving.push_back(body);
  }
  for (const Mover& m : scene.arrows) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_box(body, kArrow, kArrowHalf);
    moving.push_back(body);
  }
  b2Body* hero = make_body(world, b2_dynamicBody, scene.hero);
  add_circle(hero, kHero, kHeroBody);
  add_circle(hero, kHeroTarget, kHeroReach);
  moving.push_back(hero);
  for (Vec2 at : scene.towers) {
    b2Body* tower = make_body(world, b2_staticBody, {at, {}});
    add_box(tower, kTower, kTowerHalf);
    add_circle(tower, kTowerRange, kTowerReach);
  }
  for (int i = 0; i < 5; ++i) world.Step(kStep, 8, 3);

  for (auto _ : state) {
    // The game hands its movement to the bodies; velocities let Box2D move them in its own step.
    for (b2Body* body : moving) {
      const b2Vec2 p = body->GetPosition();
      const b2Vec2 v = body->GetLinearVelocity();
      const Vec2 turned = bounce({p.x, p.y}, {v.x, v.y});
      body->SetLinearVelocity(b2Vec2(turned.x, turned.y));
    }
    world.Step(kStep, 8, 3);
  }
  count_pairs(state, world);
}

void baseline_rotated(benchmark::State& state) {
  const Scene scene = make_scene(static_cast<int>(state.range(0)));
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetContinuousPhysics(false);
  std::vector<b2Body*> moving;
  std::vector<b2Body*> arrows;
  for (const Mover& m : scene.monsters) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_box(body, kEnemy, kMonsterBox);
    add_circle(body, kEnemySense, kMonsterSense);
    moving.push_back(body);
  }
  for (const Mover& m : scene.bullets) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_box(body, kBullet, kSlashHalf);
    moving.push_back(body);
  }
  for (const Mover& m : scene.arrows) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_box(body, kArrow, kArrowHalf);
    arrows.push_back(body);
  }
  b2Body* hero = make_body(world, b2_dynamicBody, scene.hero);
  add_circle(hero, kHero, kHeroBody);
  add_circle(hero, kHeroTarget, kHeroReach);
  moving.push_back(hero);
  for (Vec2 at : scene.towers) {
    b2Body* tower = make_body(world, b2_staticBody, {at, {}, kTowerTurn, 0.0f});
    add_box(tower, kTower, kTowerHalf);
    add_circle(tower, kTowerRange, kTowerReach);
  }
  for (int i = 0; i < 5; ++i) world.Step(kStep, 8, 3);

  for (auto _ : state) {
    for (b2Body* body : moving) {
      const b2Vec2 p = body->GetPosition();
      const b2Vec2 v = body->GetLinearVelocity();
      const Vec2 turned = bounce({p.x, p.y}, {v.x, v.y});
      body->SetLinearVelocity(b2Vec2(turned.x, turned.y));
    }
    for (b2Body* body : arrows) {
      const b2Vec2 p = body->GetPosition();
      const b2Vec2 v = body->GetLinearVelocity();
      const Vec2 turned = bounce({p.x, p.y}, {v.x, v.y});
      if (turned == Vec2{v.x, v.y}) continue;
      body->SetLinearVelocity(b2Vec2(turned.x, turned.y));
      body->SetTransform(p, angle_of(turned) * kRadiansPerDegree);
    }
    world.Step(kStep, 8, 3);
  }
  count_pairs(state, world);
}

// ---- The converging town ----

constexpr Vec2 kGates[2] = {{-44.0f, 0.0f}, {44.0f, 0.0f}};
constexpr float kPileDensity = 20.0f;  // monsters per square unit, as measured in the game
constexpr float kWalkSpeed = 1.5f;
constexpr float kSway = 0.2f;  // speed of a piled monster swaying on the spot

struct Converging {
  Scene scene;
  std::vector<Vec2> homes;  // where each piled monster stands
  float pile_radius = 0.0f;
  std::uint32_t steps = 0;

  bool walker(std::size_t i) const { return i % 4 == 0; }

  explicit Converging(int monsters) : scene(make_scene(monsters)) {
    Random rng(99);
    const float piled = 0.75f * static_cast<float>(monsters);
    pile_radius = std::sqrt(piled / (3.14159265f * kPileDensity));
    for (std::size_t i = 0; i < scene.monsters.size(); ++i) {
      Mover& m = scene.monsters[i];
      homes.push_back(scene.hero.at + rng.inside_unit_circle() * pile_radius);
      if (walker(i)) {
        // Spread along the way in, so arrivals come at a steady rate.
        const Vec2 gate = kGates[i / 4 % 2];
        m.at = gate + (homes[i] - gate) * rng.range(0.0f, 1.0f);
      } else {
        m.at = homes[i];
      }
      m.velocity = {};
    }
  }

  // This step's velocity of monster i, from where it is now; false when it has reached the pile
  // and goes back to its gate.
  bool velocity(std::size_t i, Vec2 at, Vec2& v) const {
    if (walker(i)) {
      const Vec2 to = scene.hero.at - at;
      if (length_squared(to) <= pile_radius * pile_radius) return false;
      v = normalized(to) * kWalkSpeed;
      return true;
    }
    const float phase = 0.05f * static_cast<float>(steps) + static_cast<float>(i);
    v = Vec2{std::cos(phase), std::sin(phase)} * kSway;
    return true;
  }
  Vec2 gate(std::size_t i) const { return kGates[i / 4 % 2]; }
};

void baseline_converging(benchmark::State& state) {
  Converging town(static_cast<int>(state.range(0)));
  const Scene& scene = town.scene;
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetContinuousPhysics(false);
  std::vector<b2Body*> monsters;
  std::vector<b2Body*> others;
  for (const Mover& m : scene.monsters) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_circle(body, kEnemy, kMonsterBody);
    add_circle(body, kEnemySense, kMonsterSense);
    monsters.push_back(body);
  }
  for (const Mover& m : scene.bullets) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_circle(body, kBullet, kBulletRadius);
    others.push_back(body);
  }
  for (const Mover& m : scene.arrows) {
    b2Body* body = make_body(world, b2_dynamicBody, m);
    add_box(body, kArrow, kArrowHalf);
    others.push_back(body);
  }
  b2Body* hero = make_body(world, b2_staticBody, {scene.hero.at, {}});
  add_circle(hero, kHero, kHeroBody);
  add_circle(hero, kHeroTarget, kHeroReach);
  for (Vec2 at : scene.towers) {
    b2Body* tower = make_body(world, b2_staticBody, {at, {}});
    add_box(tower, kTower, kTowerHalf);
    add_circle(tower, kTowerRange, kTowerReach);
  }
  for (int i = 0; i < 5; ++i) world.Step(kStep, 8, 3);

  for (auto _ : state) {
    for (std::size_t i = 0; i < monsters.size(); ++i) {
      const b2Vec2 p = monsters[i]->GetPosition();
      Vec2 v;
      if (town.velocity(i, {p.x, p.y}, v)) {
        monsters[i]->SetLinearVelocity(b2Vec2(v.x, v.y));
      } else {
        const Vec2 g = town.gate(i);
        monsters[i]->SetTransform(b2Vec2(g.x, g.y), 0.0f);
      }
    }
    for (b2Body* body : others) {
      const b2Vec2 p = body->GetPosition();
      const b2Vec2 v = body->GetLinearVelocity();
      const Vec2 turned = bounce({p.x, p.y}, {v.x, v.y});
      body->SetLinearVelocity(b2Vec2(turned.x, turned.y));
    }
    world.Step(kStep, 8, 3);
    ++town.steps;
  }
  count_pairs(state, world);
}

void ours_converging(benchmark::State& state) {
  Converging town(static_cast<int>(state.range(0)));
  Scene& scene = town.scene;
  ContactWorld world;
  for (auto [a, b] : kMeets) world.set_layers_meet(a, b, true);
  std::uint64_t owner = 1;
  auto circle = [&](int layer, float radius, Vec2 at, std::uint64_t who) {
    return world.add({AreaShape::circle, {}, radius, {}, layer, who}, at);
  };
  auto box = [&](int layer, Vec2 half, Vec2 at, std::uint64_t who) {
    return world.add({AreaShape::box, {}, 0.0f, half, layer, who}, at);
  };
  std::vector<std::pair<AreaId, AreaId>> monsters;
  for (const Mover& m : scene.monsters) {
    monsters.emplace_back(circle(kEnemy, kMonsterBody, m.at, owner),
                          circle(kEnemySense, kMonsterSense, m.at, owner));
    ++owner;
  }
  std::vector<AreaId> bullets;
  for (const Mover& m : scene.bullets)
    bullets.push_back(circle(kBullet, kBulletRadius, m.at, owner++));
  std::vector<AreaId> arrows;
  for (const Mover& m : scene.arrows) arrows.push_back(box(kArrow, kArrowHalf, m.at, owner++));
  circle(kHero, kHeroBody, scene.hero.at, owner);
  circle(kHeroTarget, kHeroReach, scene.hero.at, owner++);
  for (Vec2 at : scene.towers) {
    box(kTower, kTowerHalf, at, owner);
    circle(kTowerRange, kTowerReach, at, owner++);
  }
  for (int i = 0; i < 5; ++i) world.update();

  for (auto _ : state) {
    for (std::size_t i = 0; i < monsters.size(); ++i) {
      Mover& m = scene.monsters[i];
      Vec2 v;
      if (town.velocity(i, m.at, v)) {
        m.at += v * kStep;
      } else {
        m.at = town.gate(i);
      }
      world.set_position(monsters[i].first, m.at);
      world.set_position(monsters[i].second, m.at);
    }
    for (std::size_t i = 0; i < bullets.size(); ++i) {
      advance(scene.bullets[i]);
      world.set_position(bullets[i], scene.bullets[i].at);
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
      advance(scene.arrows[i]);
      world.set_position(arrows[i], scene.arrows[i].at);
    }
    world.update();
    ++town.steps;
    benchmark::DoNotOptimize(world.events().data());
  }
  state.counters["pairs"] = static_cast<double>(world.pair_count());
}

// ---- Ours ----

void ours(benchmark::State& state) {
  Scene scene = make_scene(static_cast<int>(state.range(0)));
  ContactWorld world;
  for (auto [a, b] : kMeets) world.set_layers_meet(a, b, true);
  std::uint64_t owner = 1;
  auto circle = [&](int layer, float radius, Vec2 at, std::uint64_t who) {
    return world.add({AreaShape::circle, {}, radius, {}, layer, who}, at);
  };
  auto box = [&](int layer, Vec2 half, Vec2 at, std::uint64_t who) {
    return world.add({AreaShape::box, {}, 0.0f, half, layer, who}, at);
  };
  std::vector<std::pair<AreaId, AreaId>> monsters;
  for (const Mover& m : scene.monsters) {
    monsters.emplace_back(circle(kEnemy, kMonsterBody, m.at, owner),
                          circle(kEnemySense, kMonsterSense, m.at, owner));
    ++owner;
  }
  std::vector<AreaId> bullets;
  for (const Mover& m : scene.bullets)
    bullets.push_back(circle(kBullet, kBulletRadius, m.at, owner++));
  std::vector<AreaId> arrows;
  for (const Mover& m : scene.arrows) arrows.push_back(box(kArrow, kArrowHalf, m.at, owner++));
  const AreaId hero_body = circle(kHero, kHeroBody, scene.hero.at, owner);
  const AreaId hero_target = circle(kHeroTarget, kHeroReach, scene.hero.at, owner++);
  for (Vec2 at : scene.towers) {
    box(kTower, kTowerHalf, at, owner);
    circle(kTowerRange, kTowerReach, at, owner++);
  }
  for (int i = 0; i < 5; ++i) world.update();

  for (auto _ : state) {
    for (std::size_t i = 0; i < monsters.size(); ++i) {
      Mover& m = scene.monsters[i];
      advance(m);
      world.set_position(monsters[i].first, m.at);
      world.set_position(monsters[i].second, m.at);
    }
    for (std::size_t i = 0; i < bullets.size(); ++i) {
      advance(scene.bullets[i]);
      world.set_position(bullets[i], scene.bullets[i].at);
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
      advance(scene.arrows[i]);
      world.set_position(arrows[i], scene.arrows[i].at);
    }
    advance(scene.hero);
    world.set_position(hero_body, scene.hero.at);
    world.set_position(hero_target, scene.hero.at);
    world.update();
    benchmark::DoNotOptimize(world.events().data());
  }
  state.counters["pairs"] = static_cast<double>(world.pair_count());
}

void ours_rotated(benchmark::State& state) {
  Scene scene = make_scene(static_cast<int>(state.range(0)));
  ContactWorld world;
  for (auto [a, b] : kMeets) world.set_layers_meet(a, b, true);
  std::uint64_t owner = 1;
  auto add = [&](AreaShape shape, int layer, Vec2 size, const Mover& m, std::uint64_t who) {
    const AreaId id = world.add({shape, {}, size.x, size, layer, who}, m.at);
    world.set_pose(id, m.at, m.angle);
    return id;
  };
  constexpr AreaShape kBox = AreaShape::box;
  constexpr AreaShape kCircle = AreaShape::circle;
  std::vector<std::pair<AreaId, AreaId>> monsters;
  for (const Mover& m : scene.monsters) {
    monsters.emplace_back(add(kBox, kEnemy, kMonsterBox, m, owner),
                          add(kCircle, kEnemySense, {kMonsterSense, 0}, m, owner));
    ++owner;
  }
  std::vector<AreaId> bullets;
  for (const Mover& m : scene.bullets)
    bullets.push_back(add(kBox, kBullet, kSlashHalf, m, owner++));
  std::vector<AreaId> arrows;
  for (const Mover& m : scene.arrows) arrows.push_back(add(kBox, kArrow, kArrowHalf, m, owner++));
  const AreaId hero_body = add(kCircle, kHero, {kHeroBody, 0}, scene.hero, owner);
  const AreaId hero_target = add(kCircle, kHeroTarget, {kHeroReach, 0}, scene.hero, owner++);
  for (Vec2 at : scene.towers) {
    const Mover tower{at, {}, kTowerTurn, 0.0f};
    add(kBox, kTower, kTowerHalf, tower, owner);
    add(kCircle, kTowerRange, {kTowerReach, 0}, tower, owner++);
  }
  for (int i = 0; i < 5; ++i) world.update();

  for (auto _ : state) {
    for (std::size_t i = 0; i < monsters.size(); ++i) {
      Mover& m = scene.monsters[i];
      advance_turning(m);
      world.set_pose(monsters[i].first, m.at, m.angle);
      world.set_pose(monsters[i].second, m.at, m.angle);
    }
    for (std::size_t i = 0; i < bullets.size(); ++i) {
      advance_turning(scene.bullets[i]);
      world.set_pose(bullets[i], scene.bullets[i].at, scene.bullets[i].angle);
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
      advance_turning(scene.arrows[i]);
      world.set_pose(arrows[i], scene.arrows[i].at, scene.arrows[i].angle);
    }
    advance(scene.hero);
    world.set_position(hero_body, scene.hero.at);
    world.set_position(hero_target, scene.hero.at);
    world.update();
    benchmark::DoNotOptimize(world.events().data());
  }
  state.counters["pairs"] = static_cast<double>(world.pair_count());
}

BENCHMARK(baseline)->Name("contacts/baseline")->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ours)->Name("contacts/ours")->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(baseline_converging)
    ->Name("contacts_converging/baseline")
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ours_converging)
    ->Name("contacts_converging/ours")
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(baseline_rotated)
    ->Name("contacts_rotated/baseline")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ours_rotated)
    ->Name("contacts_rotated/ours")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ck::engine
