// The map's zones in the default scene: their grounds, teleport points and navigation.
#include "scene/world_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ground.hpp"
#include "engine/nav_agent.hpp"
#include "engine/navigation.hpp"

namespace ck::world {
namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::Rect;
using engine::Scene;
using engine::Vec2;

bool inside(const Rect& r, Vec2 p) {
  return r.contains(p);
}

class WorldMapTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.load(build_default_scene); }
  const NavMesh& mesh() { return scene.nav_mesh(); }
  Vec2 point(const char* name) {
    GameObject* o = scene.find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->position2() : Vec2{};
  }
  Scene scene{5};
};

TEST_F(WorldMapTest, EveryZoneHasItsGroundAndATeleportPointOnWalkableGround) {
  // One zone of the mesh for each zone of the map, in the same place, none sharing ground.
  ASSERT_TRUE(mesh().ready()) << mesh().error();
  EXPECT_EQ(mesh().zone_count(), kZones.size());
  std::vector<Rect> grounds;
  scene.each<engine::Ground>([&](engine::Ground& g) { grounds.push_back(g.rect()); });
  ASSERT_EQ(grounds.size(), kZones.size());
  std::set<std::string> names;
  for (const Zone& z : kZones) {
    SCOPED_TRACE(z.key);
    const Rect ground = ground_of(z);
    EXPECT_EQ(
        std::count_if(grounds.begin(), grounds.end(),
                      [&](const Rect& r) { return r.min == ground.min && r.max == ground.max; }),
        1);
    const Vec2 p = point(z.arrival);
    EXPECT_EQ(p, arrival_point(z));
    EXPECT_TRUE(inside(ground, p));
    EXPECT_TRUE(mesh().is_walkable(p));
    const int zone = mesh().zone_at(p);
    ASSERT_GE(zone, 0);
    EXPECT_EQ(mesh().zone_at(ground.center()), zone);
    names.insert(z.arrival);
  }
  EXPECT_EQ(names.size(), kZones.size());
  // The town's point stands beside the crystal, on the ground a fallen hero is placed on.
  EXPECT_LT(length(point(scene_names::kCrystalPoint) - town::kCrystalPosition), 6.0f);
}

TEST_F(WorldMapTest, ATeleportPointOffTheGroundOrMissingIsReportedAtLoad) {
  EXPECT_EQ(check_default_scene(scene), "");
  const Zone& lair = zone(ZoneId::purgatory);
  GameObject* point = scene.find(lair.arrival);
  ASSERT_NE(point, nullptr);
  point->set_world_position(lair.center + kLairPillarOffsets[0]);  // inside a pillar
  scene.find(zone(ZoneId::coins_small).arrival)->name = "elsewhere";
  const std::string problems = check_default_scene(scene);
  EXPECT_NE(problems.find(std::string("teleport point ") + lair.arrival), std::string::npos)
      << problems;
  EXPECT_NE(problems.find(std::string("no object named ") + zone(ZoneId::coins_small).arrival),
            std::string::npos)
      << problems;
}

TEST_F(WorldMapTest, ATrainingRoomHasOpenGroundAroundItsPointForABatchOfMonsters) {
  for (ZoneId id : {ZoneId::experience_small, ZoneId::skill_medium, ZoneId::coins_large}) {
    const Zone& z = zone(id);
    SCOPED_TRACE(z.key);
    const Vec2 c = point(z.arrival);
    for (float dx = -kTrainingRoomOpen; dx <= kTrainingRoomOpen; dx += 1.0f) {
      for (float dy = -kTrainingRoomOpen; dy <= kTrainingRoomOpen; dy += 1.0f) {
        const Vec2 p = c + Vec2{dx, dy};
        ASSERT_TRUE(mesh().is_walkable(p)) << p.x << "," << p.y;
        // Every monster of the batch can walk to the hero at the point.
        ASSERT_FALSE(mesh().find_path(p, c).empty()) << p.x << "," << p.y;
      }
    }
  }
}

TEST_F(WorldMapTest, PathsRunInsideTheirZoneAndNeverToAnother) {
  struct Case {
    ZoneId zone;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {ZoneId::coins_medium, scene_names::kCoinsMediumPoint, nullptr},
      {ZoneId::starry_forest, scene_names::kStarryForestPoint, scene_names::kForestBossSpawns[0]},
      {ZoneId::starry_forest, scene_names::kStarryForestPoint, scene_names::kForestBossSpawns[2]},
      {ZoneId::starry_forest, scene_names::kForestBossSpawns[1], scene_names::kForestLeftEnd},
      {ZoneId::ancient_ruins, scene_names::kAncientRuinsPoint, scene_names::kAncientRuinsBossSpawn},
      {ZoneId::purgatory, scene_names::kPurgatoryPoint, scene_names::kPurgatoryBossSpawn},
      {ZoneId::trial_tower, scene_names::kTrialTowerPoint, scene_names::kTrialTowerBossSpawn},
      {ZoneId::death_abyss, scene_names::kDeathAbyssPoint, scene_names::kDeathAbyssBossSpawn},
  };
  for (const Case& c : cases) {
    const Zone& z = zone(c.zone);
    SCOPED_TRACE(std::string(z.key) + ": " + c.from);
    const Rect ground = ground_of(z);
    const Vec2 from = point(c.from);
    // A room's far corner, else the named point.
    const Vec2 to = c.to ? point(c.to) : ground.max - Vec2{2, 2};
    const std::vector<Vec2> path = mesh().find_path(from, to);
    ASSERT_FALSE(path.empty());
    EXPECT_LT(length(path.back() - to), 0.5f);
    for (Vec2 p : path) EXPECT_TRUE(inside(ground, p)) << p.x << "," << p.y;
    // Toward the town the path ends where its own zone comes closest, and is not complete.
    EXPECT_TRUE(mesh().find_path(from, town::kCrystalPosition + Vec2{0, -4}).empty());
    const std::vector<Vec2> toward =
        mesh().find_path_toward(from, town::kCrystalPosition + Vec2{0, -4});
    ASSERT_FALSE(toward.empty());
    EXPECT_TRUE(inside(ground, toward.back()));
  }
}

TEST_F(WorldMapTest, AnAgentTeleportedIntoAZoneWalksThereAroundItsObstacles) {
  // Through the forest's thickets from the arrival clearing to the Reaper's spot, then, moved to
  // a lair like a teleported monster, round a pillar to the boss spawn.
  engine::ObjectRef walker = scene.create("walker", {point(scene_names::kStarryForestPoint).x,
                                                     point(scene_names::kStarryForestPoint).y, 0});
  auto& agent = walker->add_component<engine::NavAgent>();
  agent.speed = 20;
  scene.frame(Scene::kFixedStep);
  scene.time_scale = 1;  // past the start panel's pause
  struct Leg {
    ZoneId zone;
    const char* from;
    const char* to;
  };
  const Leg legs[] = {
      {ZoneId::starry_forest, scene_names::kStarryForestPoint, scene_names::kForestBossSpawns[2]},
      {ZoneId::purgatory, scene_names::kPurgatoryPoint, scene_names::kPurgatoryBossSpawn},
  };
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.to);
    walker->set_world_position(point(leg.from));
    agent.set_destination(point(leg.to));
    const Rect ground = ground_of(zone(leg.zone));
    for (int i = 0; i < 50 * 60 && !agent.arrived(); ++i) {
      scene.frame(Scene::kFixedStep);
      const Vec2 p = walker->position2();
      ASSERT_TRUE(inside(ground, p)) << p.x << "," << p.y;
      ASSERT_TRUE(mesh().is_walkable(p)) << p.x << "," << p.y;
    }
    EXPECT_TRUE(agent.arrived());
  }
}

}  // namespace
}  // namespace ck::world
