#include "engine/navigation.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/numbers.hpp"

namespace ck::engine {
namespace {

constexpr float kDt = 0.02f;
constexpr float kRadius = 0.4f;

bool inside(const Rect& r, Vec2 p, float margin) {
  return p.x > r.min.x - margin && p.x < r.max.x + margin && p.y > r.min.y - margin &&
         p.y < r.max.y + margin;
}

// A 20 x 10 field split at x = 9..11 by a wall with a 3-unit gap in the middle.
struct WallField : ::testing::Test {
  static constexpr Rect kBounds{{0, 0}, {20, 10}};
  const std::array<NavObstacle, 2> walls{{{{{9, 0}, {11, 3.5f}}}, {{{9, 6.5f}, {11, 10}}}}};
  NavMesh mesh;

  void SetUp() override {
    ASSERT_TRUE(mesh.build({kBounds, 0.2f, kRadius}, walls)) << mesh.error();
  }

  bool in_wall(Vec2 p, float margin) const {
    for (const NavObstacle& w : walls) {
      if (inside(w.box, p, margin)) return true;
    }
    return false;
  }
};

// Steps until `done` holds; the number of steps taken, or -1.
int run_until(NavAgents& agents, int max_steps, const std::function<bool()>& done,
              const std::function<void()>& each_step = {}) {
  for (int i = 1; i <= max_steps; ++i) {
    agents.step(kDt);
    if (each_step) each_step();
    if (done()) return i;
  }
  return -1;
}

TEST(NavMeshBuild, RefusesBadInputWithAReason) {
  struct Case {
    NavBuildSettings settings;
    std::vector<NavObstacle> obstacles;
    const char* reason;
  };
  const Rect field{{0, 0}, {10, 10}};
  const Case cases[] = {
      {{{{0, 0}, {0, 10}}}, {}, "empty"},
      {{{{5, 5}, {1, 1}}}, {}, "empty"},
      {{field, 0.0f}, {}, "cell size"},
      {{field, 0.2f, -1.0f}, {}, "radius"},
      {{{{0, 0}, {10000, 10}}, 0.2f}, {}, "larger than"},
      {{field}, {{{{6, 6}, {5, 5}}}}, "obstacle 0"},
      {{field}, {{{{-1, -1}, {11, 11}}}}, "no walkable ground"},
  };
  for (const Case& c : cases) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.build({field}, {}));  // a failed rebuild must also drop the old mesh
    EXPECT_FALSE(mesh.build(c.settings, c.obstacles)) << c.reason;
    EXPECT_NE(mesh.error().find(c.reason), std::string::npos) << mesh.error();
    EXPECT_FALSE(mesh.ready());
    EXPECT_FALSE(mesh.is_walkable({5, 5}));
    EXPECT_TRUE(mesh.find_path({1, 1}, {9, 9}).empty());
    EXPECT_EQ(mesh.nearest_walkable({5, 5}), (Vec2{5, 5}));
  }
}

TEST(NavMeshBuild, AgentsOnAnEmptyMeshStayPut) {
  NavMesh mesh;
  EXPECT_FALSE(mesh.build({{{0, 0}, {0, 0}}}, {}));
  NavAgents agents(mesh);
  AgentId id = agents.add({3, 4}, 2.0f, kRadius);
  agents.set_destination(id, {8, 8});
  for (int i = 0; i < 10; ++i) agents.step(kDt);
  EXPECT_EQ(agents.position(id), (Vec2{3, 4}));
  EXPECT_FALSE(agents.arrived(id));
}

TEST_F(WallField, WalkabilityFollowsTheObstaclesAndTheAgentRadius) {
  const std::pair<Vec2, bool> cases[] = {
      {{5, 5}, true},       {{10, 5}, true},       // open ground, the gap
      {{10, 2}, false},     {{10, 8}, false},      // inside the wall
      {{8.75f, 2}, false},  {{11.25f, 8}, false},  // closer to the wall than the radius
      {{8.3f, 2}, true},    {{0.2f, 5}, false},    // clear of it; too close to the edge
      {{-1, 5}, false},     {{25, 5}, false},      // outside the bounds
      {{10, 3.75f}, false}, {{10, 6.25f}, false},  // gap sides, within the radius
  };
  for (auto [p, walkable] : cases) EXPECT_EQ(mesh.is_walkable(p), walkable) << p.x << "," << p.y;

  // Points in the wall or off the field move to the nearest walkable point: the wall face, the
  // gap side or the field edge, one agent radius off.
  const std::pair<Vec2, float> nearest[] = {
      {{10, 1}, 1.4f}, {{9.5f, 9}, 0.9f}, {{10, 3.4f}, 0.6f}, {{-5, 5}, 5.4f}};
  for (auto [p, distance] : nearest) {
    const Vec2 q = mesh.nearest_walkable(p);
    EXPECT_TRUE(mesh.is_walkable(q)) << p.x << "," << p.y;
    EXPECT_NEAR(length(q - p), distance, 0.25f) << p.x << "," << p.y;
  }
}

TEST_F(WallField, PathCrossesTheWallThroughTheGap) {
  const std::vector<Vec2> path = mesh.find_path({2, 2}, {18, 2});
  ASSERT_GE(path.size(), 4u);
  EXPECT_EQ(path.front(), (Vec2{2, 2}));
  EXPECT_EQ(path.back(), (Vec2{18, 2}));
  int crossings = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Vec2 a = path[i - 1], b = path[i];
    for (int s = 0; s <= 20; ++s) EXPECT_FALSE(in_wall(a + (b - a) * (s / 20.0f), 0.1f));
    if ((a.x - 10) * (b.x - 10) < 0) {
      ++crossings;
      const float y = a.y + (b.y - a.y) * (10 - a.x) / (b.x - a.x);
      EXPECT_GT(y, 3.5f);
      EXPECT_LT(y, 6.5f);
    }
  }
  EXPECT_EQ(crossings, 1);
}

TEST_F(WallField, AgentWalksAroundTheWallAtItsSpeed) {
  NavAgents agents(mesh);
  const float speed = 2.5f;
  const AgentId id = agents.add({2, 2}, speed, kRadius);
  agents.set_destination(id, {18, 2});
  const std::vector<Vec2> path = mesh.find_path({2, 2}, {18, 2});
  float path_length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) path_length += length(path[i] - path[i - 1]);

  bool went_through_gap = false;
  const int steps = run_until(
      agents, 2000, [&] { return agents.arrived(id); },
      [&] {
        const Vec2 p = agents.position(id);
        ASSERT_FALSE(in_wall(p, 0.5f * kRadius)) << p.x << "," << p.y;
        ASSERT_LE(length(agents.velocity(id)), speed * 1.001f);
        went_through_gap |= p.x > 9 && p.x < 11;
      });
  ASSERT_GT(steps, 0);
  EXPECT_TRUE(went_through_gap);
  EXPECT_LE(length(agents.position(id) - Vec2{18, 2}), NavAgents::kArriveDistance);
  const float walked = float(steps) * kDt * speed;
  EXPECT_GT(walked, path_length - 0.5f);
  EXPECT_LT(walked, path_length * 1.15f);
  // Arrived agents stay where they are.
  const Vec2 end = agents.position(id);
  for (int i = 0; i < 50; ++i) agents.step(kDt);
  EXPECT_EQ(agents.position(id), end);
  EXPECT_EQ(agents.velocity(id), (Vec2{}));
}

TEST_F(WallField, CrowdsSqueezeThroughTheGapWithoutEnteringTheWall) {
  // Stragglers tend to jam where the gap's corners meet it: a wave of equal agents, and mixed
  // speeds and sizes.
  struct Case {
    std::uint64_t seed;
    int count;
    Vec2 destination;
    float min_speed, max_speed, min_radius;
  };
  const Case cases[] = {
      {6, 40, {17, 5}, 3, 3, kRadius},  {12, 40, {17, 5}, 3, 3, kRadius},
      {24, 40, {17, 5}, 3, 3, kRadius}, {37, 60, {17, 2}, 1, 5, 0.25f},
      {60, 40, {17, 5}, 1, 5, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    NavAgents agents(mesh);
    Random rng(c.seed);
    std::vector<AgentId> ids;
    std::vector<float> radii;
    for (int i = 0; i < c.count; ++i) {
      radii.push_back(rng.range(c.min_radius, kRadius));
      const float speed = rng.range(c.min_speed, c.max_speed);
      ids.push_back(agents.add(Vec2{4, 5} + rng.inside_unit_circle() * 3.0f, speed, radii.back()));
      agents.set_destination(ids.back(), c.destination);
    }
    auto all_across = [&] {
      for (AgentId id : ids) {
        if (agents.position(id).x < 11.5f) return false;
      }
      return true;
    };
    const int steps = run_until(agents, 4000, all_across, [&] {
      for (AgentId id : ids) {
        const Vec2 p = agents.position(id);
        ASSERT_FALSE(in_wall(p, 0.5f * kRadius)) << p.x << "," << p.y;
        ASSERT_TRUE(mesh.is_walkable(p));
      }
    });
    EXPECT_GT(steps, 0);
    for (int i = 0; i < 250; ++i) agents.step(kDt);
    // Gathered at the destination, but not stacked on it.
    float closest = 1e9f;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Vec2 p = agents.position(ids[i]);
      EXPECT_LT(length(p - c.destination), 4.0f);
      for (std::size_t j = 0; j < i; ++j) {
        const float apart = length(p - agents.position(ids[j])) / (radii[i] + radii[j]);
        closest = std::min(closest, apart);
      }
    }
    EXPECT_GT(closest, 0.2f);
  }
}

TEST_F(WallField, StoppedAgentHoldsItsPlaceAndResumesItsPath) {
  NavAgents agents(mesh);
  const AgentId id = agents.add({2, 5}, 3.0f, kRadius);
  agents.set_destination(id, {18, 5});
  for (int i = 0; i < 50; ++i) agents.step(kDt);
  agents.stop(id);
  EXPECT_TRUE(agents.stopped(id));
  const Vec2 held = agents.position(id);
  // Another agent walks straight into it; the stopped one must not give way.
  const AgentId other = agents.add({7, 5}, 3.0f, kRadius);
  agents.set_destination(other, held);
  for (int i = 0; i < 300; ++i) {
    agents.step(kDt);
    ASSERT_EQ(agents.position(id), held);
    ASSERT_EQ(agents.velocity(id), (Vec2{}));
  }
  EXPECT_GT(length(agents.position(other) - held), kRadius);
  EXPECT_FALSE(agents.arrived(id));
  const auto queries = mesh.path_queries();
  agents.resume(id);
  EXPECT_FALSE(agents.stopped(id));
  EXPECT_GT(run_until(agents, 1000, [&] { return agents.arrived(id); }), 0);
  EXPECT_EQ(mesh.path_queries(), queries);  // the old path was kept
}

TEST(NavAgentsUnreachable, WalksToTheClosestReachablePoint) {
  // A closed room at x 14..19, y 2..8 in a 20 x 10 field.
  const std::array<NavObstacle, 4> room{{{{{14, 2}, {19, 2.5f}}},
                                         {{{14, 7.5f}, {19, 8}}},
                                         {{{14, 2}, {14.5f, 8}}},
                                         {{{18.5f, 2}, {19, 8}}}}};
  NavMesh mesh;
  ASSERT_TRUE(mesh.build({{{0, 0}, {20, 10}}}, room)) << mesh.error();
  const Vec2 in_room{16.5f, 5};
  ASSERT_TRUE(mesh.is_walkable(in_room));
  EXPECT_TRUE(mesh.find_path({2, 5}, in_room).empty());
  const std::vector<Vec2> toward = mesh.find_path_toward({2, 5}, in_room);
  ASSERT_FALSE(toward.empty());
  const Rect room_area{{14, 2}, {19, 8}};
  EXPECT_FALSE(inside(room_area, toward.back(), 0.0f));
  EXPECT_LT(length(toward.back() - in_room), 3.5f);  // by the room wall

  NavAgents agents(mesh);
  const AgentId id = agents.add({2, 5}, 3.0f, kRadius);
  agents.set_destination(id, in_room);
  const auto queries = mesh.path_queries();
  EXPECT_GT(run_until(
                agents, 1000, [&] { return agents.arrived(id); },
                [&] { ASSERT_FALSE(inside(room_area, agents.position(id), 0.0f)); }),
            0);
  EXPECT_LE(length(agents.position(id) - toward.back()), NavAgents::kArriveDistance);
  for (int i = 0; i < 200; ++i) agents.step(kDt);
  EXPECT_TRUE(agents.arrived(id));
  EXPECT_EQ(mesh.path_queries(), queries);  // no re-asking every step
}

TEST(NavAgentsGate, CrowdPushedAsideStillTakesTheGate) {
  // A wall across y = 20 with a gate at x 18..22; the wall ends leave a long way round.
  const std::array<NavObstacle, 2> wall{{{{{5, 19}, {18, 21}}}, {{{22, 19}, {35, 21}}}}};
  NavMesh mesh;
  ASSERT_TRUE(mesh.build({{{0, 0}, {40, 40}}}, wall)) << mesh.error();
  NavAgents agents(mesh);
  Random rng(2);
  std::vector<AgentId> ids;
  std::vector<Vec2> last;
  for (int i = 0; i < 300; ++i) {
    ids.push_back(agents.add(Vec2{20, 14} + rng.inside_unit_circle() * 4.0f, 3.0f, kRadius));
    agents.set_destination(ids.back(), {24, 36});  // in straight sight through the gate
    last.push_back(agents.position(ids.back()));
  }
  // The jam pushes agents along the wall, out of sight of the goal; they must come back to the
  // gate rather than slide along the wall and round its end.
  int through = 0;
  for (int step = 0; step < 1500 && through < 300; ++step) {
    agents.step(kDt);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Vec2 p = agents.position(ids[i]);
      if (last[i].y < 20 && p.y >= 20) {
        ASSERT_GT(p.x, 17.5f);
        ASSERT_LT(p.x, 22.5f);
        ++through;
      }
      last[i] = p;
    }
  }
  EXPECT_EQ(through, 300);
}

TEST(NavAgentsTowers, CrowdWindsBetweenRoundTowers) {
  // Paths hug the towers' round sides, where mesh and raster differ most.
  const std::array<NavObstacle, 5> towers{{nav_circle({10, 10}, 2.0f), nav_circle({15, 5}, 1.5f),
                                           nav_circle({15, 15}, 1.5f), nav_circle({20, 10}, 2.5f),
                                           nav_circle({12, 2}, 1.0f)}};
  NavMesh mesh;
  ASSERT_TRUE(mesh.build({{{0, 0}, {30, 20}}}, towers)) << mesh.error();
  for (std::uint64_t seed : {4, 6, 9, 25, 39}) {
    SCOPED_TRACE(seed);
    NavAgents agents(mesh);
    Random rng(seed);
    std::vector<AgentId> ids;
    for (int i = 0; i < 60; ++i) {
      const float radius = rng.range(0.3f, kRadius);
      const float speed = rng.range(2.0f, 4.0f);
      ids.push_back(agents.add(Vec2{3, 10} + rng.inside_unit_circle() * 3.0f, speed, radius));
      agents.set_destination(ids.back(), {27, rng.range(4.0f, 16.0f)});
    }
    const int steps = run_until(agents, 1500, [&] {
      for (AgentId id : ids) {
        if (agents.position(id).x < 24) return false;
      }
      return true;
    });
    EXPECT_GT(steps, 0);
  }
}

// A 60 x 60 town: a wall across y = 30 with two gates, spawn points below, goals above.
struct Town : ::testing::Test {
  const std::array<NavObstacle, 4> obstacles{{{{{0, 29}, {12, 31}}},
                                              {{{18, 29}, {42, 31}}},
                                              {{{48, 29}, {60, 31}}},
                                              nav_circle({30, 45}, 2.0f)}};
  NavMesh mesh;
  void SetUp() override {
    ASSERT_TRUE(mesh.build({{{0, 0}, {60, 60}}, 0.2f, kRadius}, obstacles)) << mesh.error();
  }
};

TEST_F(Town, RoundObstacleBlocksItsDiscAndTheRadiusAroundIt) {
  const Vec2 center{30, 45};
  for (Vec2 dir : {Vec2{1, 0}, Vec2{0, -1}, normalized(Vec2{1, 1}), normalized(Vec2{-1, 0.3f})}) {
    EXPECT_FALSE(mesh.is_walkable(center + dir * 1.9f));
    EXPECT_FALSE(mesh.is_walkable(center + dir * (2.0f + 0.5f * kRadius)));
    EXPECT_TRUE(mesh.is_walkable(center + dir * (2.0f + kRadius + 0.4f)));
  }
}

// Hundreds of paths held at once, most let go in an interleaved order: every path still held is
// found again by a newcomer with the same start and destination, and none let go is.
TEST_F(Town, PathsLetGoLeaveTheOthersFound) {
  NavAgents agents(mesh);
  const Vec2 start{10, 6};
  std::vector<AgentId> ids;
  std::vector<Vec2> goals;
  for (int x = 0; x < 25; ++x) {
    for (int y = 0; y < 12; ++y) goals.push_back({5.5f + 2.0f * float(x), 14.5f + 3.5f * float(y)});
  }
  for (Vec2 goal : goals) {
    ids.push_back(agents.add(start, 3.0f, kRadius));
    agents.set_destination(ids.back(), goal);
  }
  const std::size_t held = agents.cached_paths();
  ASSERT_GT(held, 200u);
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (i % 3 != 1) agents.remove(ids[i]);
  const std::size_t kept = agents.cached_paths();
  EXPECT_LT(kept, held / 2);
  const auto queries = mesh.path_queries();
  for (std::size_t i = 1; i < goals.size(); i += 3) {
    agents.set_destination(agents.add(start, 3.0f, kRadius), goals[i]);
  }
  EXPECT_EQ(mesh.path_queries(), queries);
  EXPECT_EQ(agents.cached_paths(), kept);
  // The ones let go are asked for anew.
  agents.set_destination(agents.add(start, 3.0f, kRadius), goals[0]);
  EXPECT_EQ(mesh.path_queries(), queries + 1);
}

TEST_F(Town, CrowdFromTwoSpawnPointsSharesAHandfulOfPaths) {
  NavAgents agents(mesh);
  Random rng(11);
  std::vector<AgentId> ids;
  const Vec2 spawns[2] = {{10, 6}, {50, 6}};
  for (int i = 0; i < 500; ++i) {
    ids.push_back(agents.add(spawns[i % 2] + rng.inside_unit_circle() * 2.0f, 3.0f, kRadius));
  }
  auto retarget = [&](Vec2 goal) {
    const auto before = mesh.path_queries();
    for (AgentId id : ids) agents.set_destination(id, goal);
    return mesh.path_queries() - before;
  };
  const auto first = retarget({30, 55});
  EXPECT_GE(first, 2u);
  EXPECT_LE(first, 8u);
  EXPECT_EQ(agents.cached_paths(), first);
  // A new goal: the cache is stale, each group fetches again.
  const auto second = retarget({30, 58});
  EXPECT_GE(second, 2u);
  EXPECT_LE(second, 8u);
  EXPECT_EQ(agents.cached_paths(), second);  // the old paths were let go

  const auto before_walk = mesh.path_queries();
  for (int i = 0; i < 500; ++i) agents.step(kDt);
  EXPECT_LE(mesh.path_queries() - before_walk, 20u);
  // Spread out now, the agents keep their paths when told the same goal again.
  EXPECT_EQ(retarget({30, 58}), 0u);
  int through = 0;
  for (AgentId id : ids) {
    const Vec2 p = agents.position(id);
    ASSERT_TRUE(mesh.is_walkable(p));
    through += p.y > 31;
  }
  EXPECT_GT(through, 100);
}

TEST_F(Town, SameInputsGiveTheSamePositions) {
  auto simulate = [this](std::vector<Vec2>& out) {
    NavMesh own;
    ASSERT_TRUE(own.build({{{0, 0}, {60, 60}}, 0.2f, kRadius}, obstacles));
    NavAgents agents(own);
    Random rng(3);
    std::vector<AgentId> ids;
    for (int i = 0; i < 200; ++i) {
      ids.push_back(agents.add({rng.range(1.0f, 59.0f), rng.range(1.0f, 28.0f)},
                               rng.range(1.0f, 4.0f), rng.range(0.2f, 0.5f)));
      agents.set_destination(ids.back(), {rng.range(1.0f, 59.0f), rng.range(32.0f, 59.0f)});
    }
    for (int i = 0; i < 400; ++i) {
      if (i == 100) agents.stop(ids[7]);
      if (i == 150) agents.warp(ids[9], {30, 20});
      if (i == 200) agents.remove(ids[11]);
      if (i == 250) agents.resume(ids[7]);
      agents.step(kDt);
    }
    for (AgentId id : ids) out.push_back(agents.position(id));
  };
  std::vector<Vec2> a, b;
  simulate(a);
  simulate(b);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x) << i;
    EXPECT_EQ(a[i].y, b[i].y) << i;
  }
}

// A few agents over the town's grid are sorted by cell rather than counted into every cell; a
// crowd elsewhere on the same grid switches the step to counting. Agents that never come near
// that crowd must walk exactly as they do without it.
TEST_F(Town, AFewAgentsWalkAsTheyDoBesideALargeCrowd) {
  auto walk = [this](int standing, std::vector<Vec2>& out) {
    NavAgents agents(mesh);
    Random rng(5);
    std::vector<AgentId> ids;
    for (int i = 0; i < 40; ++i) {
      ids.push_back(agents.add(Vec2{15, 6} + rng.inside_unit_circle() * 3.0f, 3.0f, kRadius));
      agents.set_destination(ids.back(), {8, 50});
    }
    // Standing on a lattice far from the walk, none touching another.
    for (int i = 0; i < standing; ++i)
      agents.add({40.0f + float(i % 20), 35.0f + float(i / 20)}, 3.0f, kRadius);
    for (int i = 0; i < 600; ++i) agents.step(kDt);
    for (AgentId id : ids) out.push_back(agents.position(id));
  };
  std::vector<Vec2> alone, beside;
  walk(0, alone);
  walk(400, beside);
  ASSERT_EQ(alone.size(), beside.size());
  int arrived = 0;
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(alone[i].x, beside[i].x) << i;
    EXPECT_EQ(alone[i].y, beside[i].y) << i;
    arrived += alone[i].y > 31;
  }
  EXPECT_GT(arrived, 20);  // they crowded through the gate together
}

TEST_F(Town, StaleIdsDoNothing) {
  NavAgents agents(mesh);
  const AgentId old = agents.add({5, 5}, 3.0f, kRadius);
  agents.remove(old);
  const AgentId fresh = agents.add({8, 8}, 3.0f, kRadius);
  EXPECT_EQ(fresh.index, old.index);
  EXPECT_FALSE(agents.contains(old));
  EXPECT_TRUE(agents.contains(fresh));
  EXPECT_EQ(agents.size(), 1u);
  agents.warp(old, {20, 20});
  agents.stop(old);
  agents.set_destination(old, {30, 50});
  agents.remove(old);
  agents.step(kDt);
  EXPECT_EQ(agents.position(fresh), (Vec2{8, 8}));
  EXPECT_FALSE(agents.stopped(fresh));
  EXPECT_EQ(agents.size(), 1u);
  EXPECT_EQ(agents.position(old), (Vec2{}));
}

TEST_F(Town, AgentsMoveOntoARebuiltMesh) {
  NavAgents agents(mesh);
  const AgentId id = agents.add({30, 20}, 3.0f, kRadius);
  agents.set_destination(id, {30, 55});
  for (int i = 0; i < 20; ++i) agents.step(kDt);
  // A tower now stands where the agent is, and the left gate is closed.
  const std::array<NavObstacle, 3> rebuilt{
      {{{{0, 29}, {42, 31}}}, {{{48, 29}, {60, 31}}}, {{{28, 18}, {32, 23}}}}};
  ASSERT_TRUE(mesh.build({{{0, 0}, {60, 60}}, 0.2f, kRadius}, rebuilt));
  agents.step(kDt);
  EXPECT_TRUE(mesh.is_walkable(agents.position(id)));
  EXPECT_GT(run_until(agents, 3000, [&] { return agents.arrived(id); }), 0);
}

// A map of three zones: a fine 20 x 10 field and, touching it on the east, a 10 x 10 yard; and
// apart from both a coarse 20 x 20 field with a block in the middle.
struct ZoneMap : ::testing::Test {
  static constexpr Rect kField{{0, 0}, {20, 10}};
  static constexpr Rect kYard{{20, 0}, {30, 10}};
  static constexpr Rect kFar{{40, 0}, {60, 20}};
  static constexpr Rect kBlock{{45, 8}, {55, 12}};
  const std::array<NavZone, 3> zones{{{kField, 0.2f}, {kYard, 0.25f}, {kFar, 0.5f}}};
  const std::array<NavObstacle, 1> block{{{kBlock}}};
  NavMesh mesh;

  void SetUp() override { ASSERT_TRUE(mesh.build(zones, kRadius, block)) << mesh.error(); }
};

TEST(NavMeshBuild, RefusesZonesThatShareGroundOrAreBad) {
  const Rect field{{0, 0}, {10, 10}};
  struct Case {
    std::vector<NavZone> zones;
    const char* reason;
  };
  const Case cases[] = {
      {{}, "no zones"},
      {{{field}, {{{9, 9}, {20, 20}}}}, "zones 0 and 1 overlap"},
      {{{field}, {{{20, 0}, {30, 10}}}, {{{25, 5}, {26, 6}}}}, "zones 1 and 2 overlap"},
      {{{field}, {{{20, 0}, {30, 10}}, 0.0f}}, "zone 1: navigation cell size"},
      {{{field}, {{{20, 0}, {21, 1}}}}, "zone 1: no walkable ground"},
  };
  for (const Case& c : cases) {
    NavMesh mesh;
    EXPECT_FALSE(mesh.build(c.zones, kRadius, {})) << c.reason;
    EXPECT_NE(mesh.error().find(c.reason), std::string::npos) << mesh.error();
    EXPECT_FALSE(mesh.ready());
  }
}

TEST_F(ZoneMap, EachPointBelongsToOneZoneAndItsObstaclesOnly) {
  EXPECT_EQ(mesh.zone_count(), 3u);
  EXPECT_EQ(mesh.cell_size(), 0.2f);
  EXPECT_EQ(mesh.bounds().min, kField.min);
  EXPECT_EQ(mesh.bounds().max, kFar.max);
  // Either side of the seam between the field and the yard, and the gap between the yard and
  // the far field.
  const std::tuple<Vec2, int, bool> cases[] = {
      {{5, 5}, 0, true},       {{19.9f, 5}, 0, false}, {{20.1f, 5}, 1, false}, {{25, 5}, 1, true},
      {{29.5f, 5}, 1, false},  {{35, 5}, -1, false},   {{50, 10}, 2, false},   {{50, 4}, 2, true},
      {{45.2f, 10}, 2, false}, {{43.5f, 10}, 2, true}, {{70, 5}, -1, false},   {{5, -1}, -1, false},
  };
  for (auto [p, zone, walkable] : cases) {
    EXPECT_EQ(mesh.zone_at(p), zone) << p.x << "," << p.y;
    EXPECT_EQ(mesh.is_walkable(p), walkable) << p.x << "," << p.y;
  }
  // Off every zone, the nearest zone's ground.
  EXPECT_EQ(mesh.zone_at(mesh.nearest_walkable({33, 5})), 1);
  EXPECT_EQ(mesh.zone_at(mesh.nearest_walkable({37, 5})), 2);
  EXPECT_EQ(mesh.zone_at(mesh.nearest_walkable({10, 30})), 0);
}

TEST_F(ZoneMap, PathsStayInTheirZone) {
  // Round the block in the coarse field.
  const std::vector<Vec2> round = mesh.find_path({50, 4}, {50, 16});
  ASSERT_GE(round.size(), 3u);
  for (Vec2 p : round) EXPECT_TRUE(kFar.contains(p)) << p.x << "," << p.y;
  // Nothing walks from one zone to another, not even across the seam of touching zones: toward
  // another zone a path ends at the start zone's closest point.
  EXPECT_TRUE(mesh.find_path({5, 5}, {25, 5}).empty());
  EXPECT_TRUE(mesh.find_path({5, 5}, {50, 4}).empty());
  const std::vector<Vec2> toward = mesh.find_path_toward({5, 5}, {50, 4});
  ASSERT_FALSE(toward.empty());
  EXPECT_EQ(mesh.zone_at(toward.back()), 0);
  EXPECT_NEAR(toward.back().x, kField.max.x - kRadius, 0.3f);
}

TEST_F(ZoneMap, AgentsWalkInTheirZoneAndCarryOnWhereTheyAreMoved) {
  NavAgents agents(mesh);
  const AgentId a = agents.add({2, 5}, 4.0f, kRadius);
  const AgentId b = agents.add({50, 4}, 4.0f, kRadius);
  agents.set_destination(a, {50, 16});  // in another zone: as far east as its field goes
  agents.set_destination(b, {50, 16});
  ASSERT_GT(run_until(agents, 2000, [&] { return agents.arrived(a) && agents.arrived(b); }), 0);
  EXPECT_EQ(mesh.zone_at(agents.position(a)), 0);
  EXPECT_GT(agents.position(a).x, kField.max.x - 1);
  EXPECT_LT(length(agents.position(b) - Vec2{50, 16}), NavAgents::kArriveDistance);
  // Teleported into the far field, the first agent takes the path there; both end up side by
  // side at the same destination, kept apart.
  agents.warp(a, {42, 2});
  EXPECT_GT(run_until(agents, 2000,
                      [&] {
                        return length(agents.position(a) - Vec2{50, 16}) < 1;
                      }),
            0);
  for (int i = 0; i < 50; ++i) agents.step(kDt);
  EXPECT_GE(length(agents.position(a) - agents.position(b)), 1.5f * kRadius);
}

}  // namespace
}  // namespace ck::engine
