/*
 * Checks how the forest manager keeps its monster population: three kinds grow on a shared
 * five-second beat up to their caps, each in its own height band, while three bosses return at
 * fixed points after their own delays. A kill sets health to 0; the monster's death component
 * carries it through in a following frame, and the manager then updates its lists and counts. The
 * tests advance scene time to either side of a beat or delay and compare.
 */
#include "world/forest_manager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "monsters/monster_attributes.hpp"
#include "world/field_monster_death.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec2;

// A monster that dies through the death path when its health is set to 0.
Template dying(const char* name) {
  return Template{name,
                  [](GameObject& root) {
                    root.tag = "Enemy";
                    auto& attrs = root.add_component<怪物属性>();
                    attrs.mon_hp = attrs.mon_maxhp = 10;
                    root.add_component<野怪死亡时>();
                  },
                  {},
                  true};
}

// The bands span x 0..100; y 0..10 (low), 10..20 (middle), 20..30 (high). The bosses stand at
// (-10, 0), (-20, 0) and (-30, 0).
class ForestManagerTest : public ::testing::Test {
 protected:
  // Caps of 0 switch a kind off. A boss count below 3 shortens the template list while the three
  // spawn points stay set.
  void make_forest(float mushrooms, float wolves, float ghouls, int bosses = 3) {
    auto point = [this](float x, float y) { return scene.create("point", {x, y, 0}); };
    ObjectRef o = scene.create("星夜森林野怪管理器");
    forest = &o->add_component<星夜森林野怪管理器>();
    forest->最下 = point(0, 0);
    forest->中2 = point(0, 10);
    forest->中1 = point(0, 20);
    forest->最上 = point(0, 30);
    forest->左 = point(0, 0);
    forest->右 = point(100, 0);
    forest->四眼孔雀复活点 = point(-10, 0);
    forest->远古魔像复活点 = point(-20, 0);
    forest->荒野死神复活点 = point(-30, 0);
    // The order matters: boss(0), boss(1) and boss(2) are expected at the peacock's, golem's and
    // reaper's points.
    const Template* boss_templates[] = {&peacock, &golem, &reaper};
    for (int i = 0; i < bosses; ++i) forest->野怪boss.push_back(boss_templates[i]);
    forest->蘑菇怪 = &mushroom;
    forest->蘑菇怪上限 = mushrooms;
    forest->野怪狼人 = &wolf;
    forest->野怪狼人上限 = wolves;
    forest->森林恶鬼 = &ghoul;
    forest->森林恶鬼上限 = ghouls;
  }
  // Runs whole fixed steps up to `t` seconds of scene time.
  void run_to(double t) {
    while (scene.time() + 1e-9 < t) scene.frame(Scene::kFixedStep);
  }
  static void kill(ObjectRef m) { m->get_component<怪物属性>()->mon_hp = 0; }
  // The counts are floats kept beside the lists, so each must be compared with its list after
  // spawns and deaths.
  void expect_counts_match_lists() const {
    EXPECT_EQ(forest->蘑菇怪个数, static_cast<float>(forest->蘑菇怪列表.size()));
    EXPECT_EQ(forest->野怪狼人个数, static_cast<float>(forest->野怪狼人列表.size()));
    EXPECT_EQ(forest->森林恶鬼个数, static_cast<float>(forest->森林恶鬼列表.size()));
  }

  // The templates are declared before the scene and so are destroyed after it; the manager in the
  // scene holds pointers to them.
  Template mushroom = dying("蘑菇怪"), wolf = dying("野怪狼人"), ghoul = dying("森林恶鬼");
  Template peacock = dying("四眼孔雀"), golem = dying("远古魔像"), reaper = dying("荒野死神");
  Scene scene{5};
  星夜森林野怪管理器* forest = nullptr;
};

TEST_F(ForestManagerTest, EachKindGrowsByOneEveryFiveSecondsUpToItsCap) {
  make_forest(3, 0, 1);
  struct Case {
    double t;
    float mushrooms, ghouls;
  };
  // The first of each kind comes with the first step, not after 5 s. The pairs 4.98 and 5.02, and
  // 9.98 and 10.02, pin the beat to within a few steps.
  const Case cases[] = {{0.02, 1, 1}, {4.98, 1, 1},  {5.02, 2, 1},
                        {9.98, 2, 1}, {10.02, 3, 1}, {30, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    run_to(c.t);
    EXPECT_EQ(forest->蘑菇怪个数, c.mushrooms);
    EXPECT_EQ(forest->野怪狼人个数, 0);  // a cap of 0 never spawns
    EXPECT_EQ(forest->森林恶鬼个数, c.ghouls);
    expect_counts_match_lists();
  }
  for (ObjectRef m : forest->蘑菇怪列表) {
    const Vec2 p = m->position2();
    EXPECT_TRUE(p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 10) << p.x << ", " << p.y;
  }
  const Vec2 g = forest->森林恶鬼列表.front()->position2();
  EXPECT_TRUE(g.y >= 20 && g.y <= 30) << g.y;
}

TEST_F(ForestManagerTest, AKilledMushroomIsReplacedAtTheNextStepInItsBand) {
  make_forest(2, 1, 0);
  run_to(6);
  ASSERT_EQ(forest->蘑菇怪列表.size(), 2u);
  ObjectRef victim = forest->蘑菇怪列表.front();
  ObjectRef survivor = forest->蘑菇怪列表.back();
  kill(victim);
  run_to(6.1);
  EXPECT_FALSE(victim.alive());
  EXPECT_EQ(forest->蘑菇怪个数, 1);
  EXPECT_EQ(forest->蘑菇怪列表, (std::vector<ObjectRef>{survivor}));
  EXPECT_EQ(forest->野怪狼人个数, 1);  // the other kinds keep theirs
  // The kill at 6 s does not start a new wait: the replacement comes on the beat at 10 s, not at
  // 11 s.
  run_to(9.98);
  EXPECT_EQ(forest->蘑菇怪个数, 1);
  run_to(10.02);
  ASSERT_EQ(forest->蘑菇怪列表.size(), 2u);
  const Vec2 p = forest->蘑菇怪列表.back()->position2();
  EXPECT_TRUE(p.y >= 0 && p.y <= 10) << p.y;
  expect_counts_match_lists();
}

TEST_F(ForestManagerTest, EachBossComesBackAtItsSpawnPointAfterItsDelay) {
  make_forest(0, 0, 0);
  struct Case {
    int index;
    double delay;
    Vec2 spawn;
  };
  const Case cases[] = {{0, 15, {-10, 0}}, {1, 20, {-20, 0}}, {2, 25, {-30, 0}}};
  run_to(0.1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ObjectRef first = forest->boss(c.index);
    ASSERT_TRUE(first.alive());
    EXPECT_EQ(first->position2(), c.spawn);
    first->set_world_position(Vec2{500, 500});  // far from anything: the respawn does not care
    kill(first);
    // The death is handled in the frame after the health is set to 0, so the delay is counted from
    // one step later. The checks 0.1 s before and after leave room for step rounding.
    const double died = scene.time() + Scene::kFixedStep;
    run_to(died + c.delay - 0.1);
    EXPECT_FALSE(forest->boss(c.index).alive());
    run_to(died + c.delay + 0.1);
    ObjectRef again = forest->boss(c.index);
    ASSERT_TRUE(again.alive());
    // The boss that returns is a new object, not the old one revived, so references to the first
    // stay dead.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->position2(), c.spawn);
  }
  EXPECT_TRUE(forest->boss(0).alive() && forest->boss(1).alive() && forest->boss(2).alive());
}

TEST_F(ForestManagerTest, AShortBossListPlacesNoBossButTheForestStillFills) {
  make_forest(1, 0, 0, 2);
  run_to(30);
  // Two templates for three bosses place none at all, not the first two.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(forest->boss(i).alive());
  EXPECT_EQ(forest->蘑菇怪个数, 1);
}

TEST_F(ForestManagerTest, AMonsterInNoListChangesNoCount) {
  make_forest(1, 1, 1);
  run_to(0.1);
  // It shares the mushroom template but was not spawned by the manager. Its death must not lower
  // the count, or the count would no longer match the list.
  ObjectRef stray = scene.instantiate(mushroom, {50, 5, 0});  // placed by hand
  kill(stray);
  kill(forest->boss(0));
  run_to(0.2);
  EXPECT_FALSE(stray.alive());
  EXPECT_EQ(forest->蘑菇怪个数, 1);
  EXPECT_EQ(forest->野怪狼人个数, 1);
  EXPECT_EQ(forest->森林恶鬼个数, 1);
  expect_counts_match_lists();
}

}  // namespace
}  // namespace ck
