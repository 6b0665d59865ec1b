// Steady-state cost of one 0.02 s update of a wave crowd walking from two gates to the crystal:
// DetourCrowd as the baseline against NavAgents. Both sides share the mesh, the agents, the spawn
// points and the rule that agents reaching the crystal go back to their gate.
//
// agents/*: DetourCrowd with the Recast demo's settings, obstacle avoidance included.
// agents_separation/*: like for like, DetourCrowd with obstacle avoidance off and its separation
// kept, as ours only keeps apart and samples no velocities.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/navigation.hpp"
#include "engine/numbers.hpp"

namespace ck::engine {
namespace {

constexpr float kDt = 0.02f;
constexpr float kSpeed = 3.5f;
constexpr float kRadius = 0.4f;
constexpr int kWarmupSteps = 1500;  // 30 s: agents are recycled at the crystal for a while
constexpr float kRespawnRange = 6.0f;
constexpr float kSpawnSpread = 6.0f;
constexpr Vec2 kCrystal{0, 0};
constexpr Vec2 kGates[2] = {{20, -50}, {-20, 50}};  // outside the south and north gates

// A 120 x 120 town: walls at +-40 with a 10-unit gate in the south and the north wall, the
// crystal in the middle and eight towers, half of them round.
NavMesh& town() {
  static NavMesh mesh;
  static const bool built = [] {
    const NavObstacle obstacles[] = {
        {{{-40.75f, -40.75f}, {15, -39.25f}}},
        {{{25, -40.75f}, {40.75f, -39.25f}}},
        {{{-40.75f, 39.25f}, {-25, 40.75f}}},
        {{{-15, 39.25f}, {40.75f, 40.75f}}},
        {{{-40.75f, -40.75f}, {-39.25f, 40.75f}}},
        {{{39.25f, -40.75f}, {40.75f, 40.75f}}},
        {{{-2, -2}, {2, 2}}},
        {{{14, 14}, {16, 16}}},
        {{{-16, 14}, {-14, 16}}},
        {{{14, -16}, {16, -14}}},
        {{{-16, -16}, {-14, -14}}},
        nav_circle({0, 25}, 1.2f),
        nav_circle({0, -25}, 1.2f),
        nav_circle({25, 0}, 1.2f),
        nav_circle({-25, 0}, 1.2f),
    };
    if (!mesh.build({{{-60, -60}, {60, 60}}, 0.2f, kRadius}, obstacles)) {
      std::fprintf(stderr, "town mesh: %s\n", mesh.error().c_str());
      std::abort();
    }
    return true;
  }();
  (void)built;
  return mesh;
}

Vec2 spawn_point(int gate, Random& rng) {
  return town().nearest_walkable(kGates[gate] + rng.inside_unit_circle() * kSpawnSpread);
}

Vec2 crystal_goal() {
  return town().nearest_walkable(kCrystal);
}

bool at_crystal(Vec2 p) {
  return length_squared(p - kCrystal) < kRespawnRange * kRespawnRange;
}

struct Ours {
  NavAgents agents{town()};
  std::vector<AgentId> ids;
  Random rng{7};
  int respawns = 0;

  explicit Ours(int n) {
    for (int i = 0; i < n; ++i) {
      ids.push_back(agents.add(spawn_point(i % 2, rng), kSpeed, kRadius));
      agents.set_destination(ids.back(), crystal_goal());
    }
  }
  void update() {
    agents.step(kDt);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (!at_crystal(agents.position(ids[i]))) continue;
      agents.warp(ids[i], spawn_point(int(i % 2), rng));
      ++respawns;
    }
  }
};

struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct Baseline {
  std::unique_ptr<dtCrowd, CrowdFree> crowd{dtAllocCrowd()};
  std::unique_ptr<dtNavMeshQuery, QueryFree> query{dtAllocNavMeshQuery()};
  std::vector<int> ids;
  Random rng{7};
  dtCrowdAgentParams params{};
  dtPolyRef goal_ref = 0;
  float goal[3] = {};
  int respawns = 0;

  explicit Baseline(int n, bool avoidance = true) {
    dtNavMesh* nav = town().detour_mesh();
    if (!crowd->init(n, kRadius, nav) || dtStatusFailed(query->init(nav, 4096))) std::abort();
    const Vec2 g = crystal_goal();
    const float center[3] = {g.x, 0, g.y}, extents[3] = {1, 1, 1};
    dtQueryFilter filter;
    query->findNearestPoly(center, extents, &filter, &goal_ref, goal);
    if (goal_ref == 0) std::abort();
    // The settings of the Recast demo crowd, with our speed and radius.
    params.radius = kRadius;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = kSpeed;
    params.collisionQueryRange = kRadius * 12.0f;
    params.pathOptimizationRange = kRadius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                         (avoidance ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    for (int i = 0; i < n; ++i) ids.push_back(spawn(i % 2));
  }
  int spawn(int gate) {
    const Vec2 p = spawn_point(gate, rng);
    const float pos[3] = {p.x, 0, p.y};
    const int id = crowd->addAgent(pos, &params);
    if (id < 0) std::abort();
    crowd->requestMoveTarget(id, goal_ref, goal);
    return id;
  }
  void update() {
    crowd->update(kDt, nullptr);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const float* p = crowd->getAgent(ids[i])->npos;
      if (!at_crystal({p[0], p[2]})) continue;
      crowd->removeAgent(ids[i]);
      ids[i] = spawn(int(i % 2));
      ++respawns;
    }
  }
};

// Like for like: our agents only keep apart, they sample no velocities to avoid each other.
struct SeparationOnly : Baseline {
  explicit SeparationOnly(int n) : Baseline(n, false) {}
};

// Built and warmed up once per size: the benchmark runner calls each function several times.
template <class Side>
Side& warmed(int n) {
  static std::map<int, std::unique_ptr<Side>> sides;
  auto& side = sides[n];
  if (!side) {
    side = std::make_unique<Side>(n);
    for (int i = 0; i < kWarmupSteps; ++i) side->update();
  }
  return *side;
}

template <class Side>
void run(benchmark::State& state) {
  Side& side = warmed<Side>(int(state.range(0)));
  const int respawns = side.respawns;
  const auto queries = town().path_queries();
  for (auto _ : state) side.update();
  const double updates = double(state.iterations());
  state.counters["respawns/update"] = double(side.respawns - respawns) / updates;
  if constexpr (std::is_same_v<Side, Ours>) {
    state.counters["path_queries/update"] = double(town().path_queries() - queries) / updates;
  }
}

void ours(benchmark::State& state) {
  run<Ours>(state);
}
void baseline(benchmark::State& state) {
  run<Baseline>(state);
}

void separation_baseline(benchmark::State& state) {
  run<SeparationOnly>(state);
}

BENCHMARK(baseline)->Name("agents/baseline")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ours)->Name("agents/ours")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(separation_baseline)
    ->Name("agents_separation/baseline")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ours)
    ->Name("agents_separation/ours")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ck::engine
