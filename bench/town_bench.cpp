// Frames of the town with a crowd of wave monsters walking to the crystal: sensing, targeting,
// health bars, navigation and contacts together.
//
// town/ours/N: the early state, N monsters placed at the gates and timed while they walk in.
// town_plateau/ours/N: the state players reach in endless mode, monsters arriving without pause
// from both gates for 120 s of game time (the population grows to N in the first 60 s and killed
// ones are replaced), so that most of them stand piled up around the crystal; then timed.
// town_plateau/baseline/N: the same monsters where the plateau left them, converging on the
// crystal, moved by DetourCrowd (obstacle avoidance off, separation on) with their trigger areas
// as sensors of a bare Box2D 2.4 world: the libraries' cost of the same two jobs. A crowd piled
// up too densely for Box2D's pair buffer is skipped with a message.
// town/ours/bosses: endless-mode bosses around the hero, each firing its own skills and a ring
// of 20 orb bullets every attack tick.
// town_pileup/ours/N: one run from an empty town, 6,000 frames of continuous spawning, each frame
// timed: the median, p99 and maximum of its second half (the pile-up, not the town filling up)
// with its allocations, also printed as a line of text with the maximum of the whole run.
//
// Every town benchmark reports allocs_per_frame: heap allocations at the malloc level.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "alloc_counter.hpp"
#include "defence/crystal.hpp"
#include "defence/game_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/contacts.hpp"
#include "engine/nav_agent.hpp"
#include "engine/navigation.hpp"
#include "engine/scene.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/boss_skill_manager.hpp"
#include "monsters/orb_bullet.hpp"
#include "scene/default_scene.hpp"
#include "scene/town_tuning.hpp"
#include "scene/wave_boss_table.hpp"

namespace {

using namespace ck;

constexpr double kStep = 0.02;
constexpr int kPlateauSteps = 6000;  // 120 s of game time before timing
constexpr double kFillSeconds = 60.0;
constexpr float kGateSpread = 12.0f;

// The town after the start button, with the crystal made unbreakable so the run never ends, and
// a population of wave monsters kept at a target by spawning at the gates.
class Town {
 public:
  explicit Town(int target) : target_(target) {
    scene_.load(build_default_scene);
    scene_.frame(kStep);
    scene_.find(scene_names::kStartButton)->get_component<engine::Button>()->click();
    crystal_ = scene_.find(scene_names::kCrystal)->get_component<Crystal>();
    monsters_.reserve(std::size_t(target));
  }

  engine::Scene& scene() { return scene_; }
  int alive() const { return int(monsters_.size()); }
  std::span<const engine::ObjectRef> monsters() const { return monsters_; }

  // Places up to `count` monsters at once (the population never exceeds the target).
  void spawn(int count) {
    for (int i = 0; i < count && alive() < target_; ++i) {
      const engine::Vec2 gate = spawned_ % 2 ? town::kGateLeft : town::kGateRight;
      engine::Vec2 p = gate + spread_.inside_unit_circle() * kGateSpread;
      p = scene_.nav_mesh().nearest_walkable(p);
      const auto& kinds = default_templates().wave_monsters;
      monsters_.push_back(scene_.instantiate(kinds[std::size_t(spawned_ % 10)], {p.x, p.y, 0}));
      ++spawned_;
    }
  }

  // One frame with continuous spawning: `rate` monsters a second, and the killed ones replaced.
  void frame(double rate) {
    std::erase_if(monsters_, [](const engine::ObjectRef& m) { return !m.try_get(); });
    owed_ += rate * kStep;
    const int now = int(owed_);
    owed_ -= now;
    spawn(now);
    crystal_->current_crystal_hp = crystal_->max_crystal_hp = 1e9f;  // the run must not end
    scene_.frame(kStep);
  }

  int near_crystal(float range) {
    const engine::Vec2 c = crystal_->game_object().position2();
    int n = 0;
    for (const engine::ObjectRef& m : monsters_)
      if (engine::GameObject* o = m.try_get();
          o && engine::length_squared(o->position2() - c) < range * range)
        ++n;
    return n;
  }

  engine::Vec2 crystal_position() const { return crystal_->game_object().position2(); }

 private:
  engine::Scene scene_{1};
  Crystal* crystal_ = nullptr;
  std::vector<engine::ObjectRef> monsters_;
  engine::Random spread_{7};
  int target_ = 0;
  int spawned_ = 0;
  double owed_ = 0;
};

// The managers are singletons, so only one town is alive at a time; a plateau is kept between
// the runner's calls for one size and its baseline.
std::unique_ptr<Town> g_plateau;
int g_plateau_size = -1;

Town& plateau(int n) {
  if (g_plateau_size != n) {
    g_plateau.reset();
    g_plateau = std::make_unique<Town>(n);
    g_plateau_size = n;
    for (int i = 0; i < kPlateauSteps; ++i) g_plateau->frame(n / kFillSeconds);
  }
  return *g_plateau;
}

// Every other town benchmark builds its own scene: the kept plateau must go first.
void drop_plateau() {
  g_plateau.reset();
  g_plateau_size = -1;
}

// Allocations from here on: with CK_ALLOC_TRACE set, each also prints its call stack.
std::size_t start_counting() {
  if (std::getenv("CK_ALLOC_TRACE")) ck::bench::trace_allocations(true);
  return ck::bench::allocation_count();
}

void report_allocations(benchmark::State& state, std::size_t before) {
  ck::bench::trace_allocations(false);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      double(ck::bench::allocation_count() - before), benchmark::Counter::kAvgIterations);
}

void BM_TownFrame(benchmark::State& state, int monsters) {
  drop_plateau();
  Town town(monsters);
  town.spawn(monsters);
  for (int i = 0; i < 50; ++i) town.frame(0);
  town.scene().reserve(2 * town.scene().object_count());  // room for what the crowd brings on
  const std::size_t before = start_counting();
  for (auto _ : state) town.frame(0);
  report_allocations(state, before);
  state.counters["objects"] = double(town.scene().object_count());
}

// `bosses` endless copies of the wave bosses (the rows of their table in turn) stand around the
// hero, who cannot fall, at wave 65; every 2 s each also fires a ring of 20 bullets on top of its
// own skills.
void BM_TownBosses(benchmark::State& state, int bosses) {
  drop_plateau();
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
    const std::size_t row = static_cast<std::size_t>(i) % town::kWaveBosses.size();
    fighters.push_back(scene.instantiate(t.wave_bosses[row], {p.x, p.y, 0}));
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
          BossSkillManager::instance->发射圆形散弹(t.bosses.bullets[i % town::kWaveBosses.size()],
                                                   kRing, 6, *boss);
    scene.frame(0.02);
  };
  for (int i = 0; i < 500; ++i) one_frame();  // warm: bullets and skills at their steady count
  scene.reserve(2 * scene.object_count());
  double bullets = 0;
  std::int64_t frames = 0;
  const std::size_t before = start_counting();
  for (auto _ : state) {
    one_frame();
    std::size_t n = 0;
    scene.each<球形子弹>([&n](球形子弹&) { ++n; });
    bullets += static_cast<double>(n);
    ++frames;
  }
  report_allocations(state, before);
  state.counters["bullets_alive"] = frames ? bullets / static_cast<double>(frames) : 0;
  state.counters["objects"] = static_cast<double>(scene.object_count());
}

void BM_TownPlateau(benchmark::State& state, int monsters) {
  Town& town = plateau(monsters);
  town.scene().reserve(2 * town.scene().object_count());
  const std::size_t before = start_counting();
  for (auto _ : state) town.frame(monsters / kFillSeconds);
  report_allocations(state, before);
  state.counters["monsters"] = town.alive();
  state.counters["within_8"] = town.near_crystal(8.0f);
  state.counters["per_monster"] =
      benchmark::Counter(double(state.iterations()) * monsters,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TownPileup(benchmark::State& state, int monsters) {
  drop_plateau();
  std::vector<double> ms;
  std::size_t allocations = 0;
  for (auto _ : state) {
    ms.clear();
    ms.reserve(kPlateauSteps);
    Town town(monsters);
    std::size_t before = 0;
    for (int i = 0; i < kPlateauSteps; ++i) {
      if (i == kPlateauSteps / 2) before = ck::bench::allocation_count();
      const auto t0 = std::chrono::steady_clock::now();
      town.frame(monsters / kFillSeconds);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    allocations = ck::bench::allocation_count() - before;
  }
  // Over the second half only: the pile-up, not the town filling up.
  std::vector<double> late(ms.begin() + kPlateauSteps / 2, ms.end());
  std::sort(late.begin(), late.end());
  auto at = [&](double q) { return late[std::min(late.size() - 1, std::size_t(q * late.size()))]; };
  const double median = at(0.5), p99 = at(0.99), max = late.back();
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["max_ms"] = max;
  state.counters["p99_over_median"] = p99 / median;
  state.counters["allocs_per_frame"] = double(allocations) / (kPlateauSteps - kPlateauSteps / 2);
  std::fprintf(stderr,
               "town_pileup/ours/%d: frames %d to %d of a run that piles up: median %.3f ms, "
               "p99 %.3f ms (%.2f x median), max %.3f ms; all %d frames: max %.3f ms\n",
               monsters, kPlateauSteps / 2, kPlateauSteps, median, p99, p99 / median, max,
               kPlateauSteps, ms.back());
}

// ---- The libraries doing the plateau's navigation and contacts ----

struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// Box2D 2.4's broad phase puts every pair of overlapping boxes of a step into one buffer (8 bytes
// a pair, counted in an int) before its filter drops the pairs that cannot meet: at 5,000 piled
// up that is some 23 million pairs, at 20,000 hundreds of millions, past what the buffer can
// hold. Beyond this many the baseline is skipped.
constexpr std::size_t kBox2dMaxPairs = 50'000'000;

// The pairs of fixtures whose bounding boxes overlap, counted on a grid of cells as large as the
// largest box: each pair of fixtures in the same or neighbouring cells is counted once. An upper
// bound of the broad phase's pairs, it stops counting once past the limit.
std::size_t overlapping_box_pairs(b2World& world) {
  std::vector<b2AABB> boxes;
  float cell = 0.1f;
  for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
      boxes.push_back(box);
      cell = std::max(
          {cell, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y});
    }
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> grid;
  auto key = [](std::int64_t x, std::int64_t y) { return (x << 32) ^ (y & 0xffffffff); };
  auto cell_of = [&](float v) { return std::int64_t(std::floor(v / cell)); };
  for (std::uint32_t i = 0; i < boxes.size(); ++i)
    grid[key(cell_of(boxes[i].lowerBound.x), cell_of(boxes[i].lowerBound.y))].push_back(i);
  std::size_t pairs = 0;
  for (std::uint32_t i = 0; i < boxes.size() && pairs <= kBox2dMaxPairs; ++i) {
    const std::int64_t cx = cell_of(boxes[i].lowerBound.x), cy = cell_of(boxes[i].lowerBound.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        auto it = grid.find(key(cx + dx, cy + dy));
        if (it == grid.end()) continue;
        for (std::uint32_t j : it->second)
          if (j > i && b2TestOverlap(boxes[i], boxes[j])) ++pairs;
      }
  }
  return pairs;
}

void BM_TownPlateauBaseline(benchmark::State& state, int monsters) {
  Town& town = plateau(monsters);
  engine::Scene& scene = town.scene();
  dtNavMesh* nav = scene.nav_mesh().detour_mesh();
  std::unique_ptr<dtCrowd, CrowdFree> crowd(dtAllocCrowd());
  std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  if (!nav || !crowd->init(monsters + 256, 1.0f, nav) || dtStatusFailed(query->init(nav, 4096))) {
    std::fprintf(stderr, "town_plateau/baseline: no Detour crowd on the town mesh (%p)\n",
                 (void*)nav);
    std::abort();
  }
  const dtQueryFilter filter;
  const float extents[3] = {2, 1, 2};
  const engine::Vec2 c = scene.nav_mesh().nearest_walkable(town.crystal_position());
  const float center[3] = {c.x, 0, c.y};
  dtPolyRef goal_ref = 0;
  float goal[3] = {};
  query->findNearestPoly(center, extents, &filter, &goal_ref, goal);
  if (goal_ref == 0) std::abort();

  // Box2D: every shown trigger area of the scene becomes a sensor on a body of its object (a
  // monster's sensing area rides on the monster's body), filtered by the scene's layer matrix.
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetContinuousPhysics(false);
  const engine::ContactWorld& contacts = scene.contacts();
  auto category = [](int layer) { return std::uint16_t(1u << layer); };
  auto mask = [&](int layer) {
    unsigned bits = 0;
    for (int other = 0; other < 16; ++other)
      if (contacts.layers_meet(layer, other)) bits |= 1u << other;
    return std::uint16_t(bits);
  };
  struct Walker {
    int agent;
    b2Body* body;
  };
  std::vector<Walker> walkers;
  std::unordered_map<const engine::GameObject*, b2Body*> bodies;
  auto body_of = [&](engine::GameObject& o) {
    engine::GameObject* root = &o;
    if (!root->get_component<engine::NavAgent>())
      if (engine::GameObject* parent = root->parent().try_get()) root = parent;
    auto [it, fresh] = bodies.try_emplace(root, nullptr);
    if (!fresh) return it->second;
    auto* agent = root->get_component<engine::NavAgent>();
    b2BodyDef def;
    def.type = agent ? b2_dynamicBody : b2_staticBody;
    const engine::Vec2 p = root->position2();
    def.position.Set(p.x, p.y);
    def.fixedRotation = true;
    it->second = world.CreateBody(&def);
    if (agent) {
      dtCrowdAgentParams params{};
      params.radius = agent->radius;
      params.height = 2.0f;
      params.maxAcceleration = 8.0f;
      params.maxSpeed = agent->speed;
      params.collisionQueryRange = agent->radius * 12.0f;
      params.pathOptimizationRange = agent->radius * 30.0f;
      params.separationWeight = 2.0f;
      params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                           DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
      const float pos[3] = {p.x, 0, p.y};
      const int id = crowd->addAgent(pos, &params);
      if (id < 0) {
        std::fprintf(stderr, "town_plateau/baseline: DetourCrowd is full\n");
        std::abort();
      }
      crowd->requestMoveTarget(id, goal_ref, goal);
      walkers.push_back({id, it->second});
    }
    return it->second;
  };
  scene.each<engine::TriggerArea>([&](engine::TriggerArea& area) {
    engine::GameObject& o = area.game_object();
    if (!o.active_in_hierarchy()) return;
    const int layer = area.layer >= 0 ? area.layer : o.layer;
    b2Body* body = body_of(o);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (area.shape == engine::AreaShape::circle) {
      circle.m_radius = area.radius;
      circle.m_p.Set(area.offset.x, area.offset.y);
      def.shape = &circle;
    } else {
      box.SetAsBox(area.half_extents.x, area.half_extents.y, b2Vec2(area.offset.x, area.offset.y),
                   0.0f);
      def.shape = &box;
    }
    def.isSensor = true;
    def.filter.categoryBits = category(layer);
    def.filter.maskBits = mask(layer);
    body->CreateFixture(&def);
  });

  // Count those pairs first and say so instead of crashing the run.
  if (overlapping_box_pairs(world) > kBox2dMaxPairs) {
    const std::string why = "Box2D 2.4 cannot hold this crowd: more than " +
                            std::to_string(kBox2dMaxPairs) +
                            " pairs of overlapping boxes for its broad phase's buffer";
    state.SkipWithError(why.c_str());
    return;
  }

  auto update = [&] {
    crowd->update(float(kStep), nullptr);
    for (const Walker& w : walkers) {
      const float* v = crowd->getAgent(w.agent)->vel;
      w.body->SetLinearVelocity(b2Vec2(v[0], v[2]));
    }
    world.Step(float(kStep), 8, 3);
  };
  for (int i = 0; i < 100; ++i) update();  // the crowd settles into its own spacing
  const std::size_t before = ck::bench::allocation_count();
  for (auto _ : state) update();
  report_allocations(state, before);
  int touching = 0;
  for (b2Contact* k = world.GetContactList(); k != nullptr; k = k->GetNext())
    touching += k->IsTouching() ? 1 : 0;
  state.counters["pairs"] = touching;
  state.counters["monsters"] = double(walkers.size());
}

const bool registered = [] {
  for (int n : {1000, 5000})
    benchmark::RegisterBenchmark(("town/ours/" + std::to_string(n)).c_str(), BM_TownFrame, n)
        ->Unit(benchmark::kMillisecond);
  // One of each wave boss, then four of each.
  constexpr int kBosses = static_cast<int>(town::kWaveBosses.size());
  benchmark::RegisterBenchmark("town/ours/bosses", BM_TownBosses, kBosses)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("town/ours/bosses/" + std::to_string(4 * kBosses)).c_str(),
                               BM_TownBosses, 4 * kBosses)
      ->Unit(benchmark::kMillisecond);
  for (int n : {1000, 5000, 20000}) {
    benchmark::RegisterBenchmark(("town_plateau/ours/" + std::to_string(n)).c_str(), BM_TownPlateau,
                                 n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("town_plateau/baseline/" + std::to_string(n)).c_str(),
                                 BM_TownPlateauBaseline, n)
        ->Unit(benchmark::kMillisecond);
  }
  for (int n : {5000, 20000})
    benchmark::RegisterBenchmark(("town_pileup/ours/" + std::to_string(n)).c_str(), BM_TownPileup,
                                 n)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  return true;
}();

}  // namespace

namespace ck::bench {
// The managers are one per program: another file's benchmark that builds a town drops the
// plateau kept here first.
void drop_kept_town() {
  drop_plateau();
}
}  // namespace ck::bench
