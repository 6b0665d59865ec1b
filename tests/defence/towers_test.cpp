/*
 * Steps a tower, its range trigger and its bullets through a scene at the fixed 0.02 s and checks
 * who is listed, who is aimed at and what a hit costs. Contact handling fills the top's list as
 * monsters enter and leave; the tower's timer then picks the nearest and pushes a bullet from the
 * tip towards it. Positions and step counts leave margins around each radius and time limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "defence/tower.hpp"
#include "defence/tower_bullet.hpp"
#include "defence/tower_manager.hpp"
#include "defence/tower_top.hpp"
#include "engine/bodies.hpp"
#include "engine/trigger_area.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/layers.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Vec2;

// A tower at the origin whose top, 1 unit above the base, sees monsters within 5 units; its
// bullets (30 damage) are pushed with a force of 500, i.e. 10 units per second.
class TowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configure_contact_layers(scene.contacts());
    ObjectRef base = scene.create("塔");
    tower = &base->add_component<Tower>();
    tower->bullet = &bullet_tpl;
    tower->bullet_speed = 500;
    ObjectRef tip = scene.create("塔尖", {0, 1, 0}, base);
    tip->layer = kLayerTowerRange;
    tip->add_component<engine::TriggerArea>().radius = 5;
    top = &tip->add_component<Tower_Top>();
    // Base and tip hold each other: the top measures distances from the base, while the tower
    // takes its target and the bullet's starting point from the tip.
    top->塔基 = base;
    tower->塔尖 = tip;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  ObjectRef monster(Vec2 at, const char* tag = "Enemy") {
    ObjectRef m = scene.create("m", {at.x, at.y, 0});
    m->tag = tag;
    m->layer = kLayerEnemy;
    m->add_component<engine::TriggerArea>().radius = 0.3f;
    auto& attrs = m->add_component<怪物属性>();
    attrs.mon_hp = 100;
    attrs.mon_maxhp = 100;
    return m;
  }
  static float hp(ObjectRef m) { return m->get_component<怪物属性>()->mon_hp; }
  std::vector<ObjectRef> bullets() const {
    std::vector<ObjectRef> out;
    for (ObjectRef b : scene.find_all_with_tag("bullet")) out.push_back(b);
    return out;
  }

  Scene scene{7};
  engine::Template bullet_tpl{"bullet",
                              [](GameObject& root) {
                                root.tag = "bullet";  // only for finding them here
                                root.layer = kLayerArrow;
                                root.add_component<engine::TriggerArea>().radius = 0.2f;
                                root.add_component<engine::Body>();
                                root.add_component<BulletScript>().bullet_atk = 30;
                              },
                              {},
                              true};
  Tower* tower = nullptr;
  Tower_Top* top = nullptr;
};

// All three monsters stand 3 units from the tip at (0, 1), inside its radius of 5. The hero is
// closer still, but its Player tag keeps it out. b and c enter in the same step and are expected
// in creation order.
TEST_F(TowerTest, TopListsMonstersInOrderOfEntryUntilTheyLeaveOrGo) {
  ObjectRef a = monster({3, 1});
  ObjectRef hero = monster({0, 2}, "Player");
  step();
  ObjectRef b = monster({-3, 1});
  ObjectRef c = monster({0, -2});
  step();
  EXPECT_EQ(top->怪物列表, (std::vector<ObjectRef>{a, b, c}));
  (void)hero;

  a->set_world_position(Vec2{20, 0});  // walks out
  scene.destroy(b);                    // killed
  c->set_active(false);                // hidden
  step();
  EXPECT_TRUE(top->怪物列表.empty());
  a->set_world_position(Vec2{3, 1});
  step();
  EXPECT_EQ(top->怪物列表, (std::vector<ObjectRef>{a}));
}

// The lists are written by hand and no step runs, so contact handling cannot change them. From the
// base, east and north are both 2 away and near is 1.5. Measured from the tip, north would win at
// 1 unit, so the cases also fix which point counts.
TEST_F(TowerTest, NearestToTheBaseStrictlyNearerWinsTiesKeepTheEarlier) {
  ObjectRef east = monster({2, 0}, "");
  ObjectRef north = monster({0, 2}, "");  // as far from the base as east
  ObjectRef near = monster({0, -1.5f}, "");
  struct Case {
    std::vector<ObjectRef> list;
    ObjectRef nearest;
  };
  const Case cases[] = {
      {{east, north}, east},
      {{north, east}, north},
      {{east, north, near}, near},
      {{near, east, north}, near},
  };
  for (const Case& c : cases) {
    top->怪物列表 = c.list;
    top->算出距离最近();
    EXPECT_EQ(top->距离最近的怪物, c.nearest);
  }
  top->怪物列表.clear();
  top->算出距离最近();
  EXPECT_EQ(top->距离最近的怪物, near);  // an empty list keeps the previous result
}

TEST_F(TowerTest, ShootsTheNearestEveryTwoSecondsAndTheBulletHitsIt) {
  ObjectRef far = monster({4, 1});
  ObjectRef near = monster({-2.5f, 1});
  step(99);  // the 0.02 s steps add up to 2 s on the 101st
  EXPECT_TRUE(bullets().empty());
  step(2);
  ASSERT_EQ(bullets().size(), 1u);
  ObjectRef shot = bullets()[0];
  // Shot from the tip and pushed at once: 500 x 0.02 s / mass 1 = 10 units a second.
  const Vec2 v = shot->get_component<engine::Body>()->velocity;
  EXPECT_FLOAT_EQ(shot->position2().y, 1);
  EXPECT_NEAR(v.x, -10, 1e-4);
  EXPECT_NEAR(v.y, 0, 1e-4);
  // The bullet covers 2.5 units less the radii 0.2 and 0.3, about 10 steps at 10 units a second.
  // 30 steps leave room, yet are too few for a second shot.
  step(30);
  EXPECT_FALSE(shot.alive());
  EXPECT_EQ(hp(near), 70);
  EXPECT_EQ(hp(far), 100);
}

TEST_F(TowerTest, NoMonsterInRangeNoShot) {
  monster({0, 9});  // outside the range
  step(250);
  EXPECT_TRUE(bullets().empty());
  EXPECT_LT(tower->atk_speed, 2);  // the timer still runs and starts again
}

TEST_F(TowerTest, AMonsterKilledJustBeforeTheShotIsNotAimedAt) {
  ObjectRef near = monster({1, 1});
  ObjectRef other = monster({0, 4});
  step();
  // One more step takes the timer past 2, so the shot falls in the very step in which near is gone
  // but may still be listed. Velocity straight up shows that other was chosen.
  tower->atk_speed = 1.99f;
  scene.destroy(near);  // its exit comes only with this step's contact handling
  step();
  ASSERT_EQ(bullets().size(), 1u);
  const Vec2 v = bullets()[0]->get_component<engine::Body>()->velocity;
  EXPECT_NEAR(v.x, 0, 1e-4);
  EXPECT_NEAR(v.y, 10, 1e-4);
  (void)other;
}

TEST_F(TowerTest, ABulletHitsOneMonsterAtMost) {
  ObjectRef a = monster({6, -6});
  ObjectRef b = monster({6.1f, -6});
  ObjectRef shot = scene.instantiate(bullet_tpl, {6, -6, 0});
  step();
  EXPECT_FALSE(shot.alive());
  // The bullet overlaps both monsters, and either may be the one hit, so only the sum is fixed:
  // 100 + 70.
  EXPECT_EQ(hp(a) + hp(b), 170);
}

TEST_F(TowerTest, ABulletThatMeetsNothingIsGoneAfterThreeSeconds) {
  ObjectRef shot = scene.instantiate(bullet_tpl, {-8, -8, 0});
  monster({-8, -8}, "Player");  // not a monster: no hit
  // 145 steps are 2.9 s and 155 are 3.1 s, which brackets the limit of 3 s without depending on
  // the exact step.
  step(145);
  ASSERT_TRUE(shot.alive());
  EXPECT_FLOAT_EQ(shot->transform.rotation, 145 * 2.0f);  // spins 2 degrees a step
  step(10);
  EXPECT_FALSE(shot.alive());
}

TEST_F(TowerTest, OneTowerManagerPerScene) {
  auto& first = scene.create("TowerManager")->add_component<TowerManager>();
  auto& second = scene.create("copy")->add_component<TowerManager>();
  EXPECT_EQ(TowerManager::instance, &first);
  EXPECT_FALSE(second.alive());
  scene.destroy(first.object_ref());
  EXPECT_EQ(TowerManager::instance, nullptr);
}

}  // namespace
}  // namespace ck
