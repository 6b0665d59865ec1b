#include "hero/player_point.hpp"

#include <gtest/gtest.h>

#include "engine/trigger_area.hpp"
#include "hero/player_control.hpp"
#include "scene/layers.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec2;

// The hero at the origin with a targeting area of radius 5 on a child object, and monsters that
// walk in and out of it.
class PlayerPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configure_contact_layers(scene.contacts());
    aim_tpl = Template{"aim", {}, {0, 0, 0}, true};
    hero_obj = scene.create("玩家");
    hero_obj->tag = "Player";
    control = &hero_obj->add_component<PlayerControl>();
    ObjectRef area = scene.create("PlayerPoint", {}, hero_obj);
    area->layer = kLayerHeroTargeting;
    area->add_component<engine::TriggerArea>().radius = 5;
    point = &area->add_component<PlayerPoint>();
    point->玩家自身 = hero_obj;
    point->aim_icon = &aim_tpl;
    step();
    aim = scene.find("aim")->ref();
  }
  ObjectRef monster(Vec2 at, const char* tag = "Enemy", int shapes = 1) {
    ObjectRef m = scene.create("monster", {at.x, at.y, 0});
    m->tag = tag;
    m->layer = kLayerEnemy;
    for (int i = 0; i < shapes; ++i) m->add_component<engine::TriggerArea>().radius = 0.5f;
    return m;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  Scene scene;
  Template aim_tpl;
  ObjectRef hero_obj, aim;
  PlayerControl* control = nullptr;
  PlayerPoint* point = nullptr;
};

TEST_F(PlayerPointTest, NearestIsTheTargetAndTiesKeepTheEarlierEntry) {
  ObjectRef first = monster({3, 0});
  step();
  ObjectRef second = monster({0, -3});  // the same distance, entered later
  monster({1, 0}, "Player");
  step(2);
  ASSERT_EQ(point->怪物列表.size(), 2u);  // only "Enemy" objects are listed
  EXPECT_EQ(control->攻击目标, first);
  EXPECT_EQ(control->player_sta, Player_Sta::攻击);
  EXPECT_EQ(point->距离最近的怪物, first);

  second->set_world_position(Vec2{0, -2.9f});
  step();
  EXPECT_EQ(control->攻击目标, second);
  EXPECT_EQ(aim->position2(), (Vec2{3, 0}));  // the marker uses the previous step's result
  step();
  EXPECT_EQ(aim->position2(), (Vec2{0, -2.9f}));
}

TEST_F(PlayerPointTest, LastMonsterLeavingStopsTheAttackButTheMarkerStays) {
  ObjectRef m = monster({2, 0});
  step(2);
  ASSERT_EQ(control->攻击目标, m);
  m->set_world_position(Vec2{20, 0});
  step(2);
  EXPECT_TRUE(point->怪物列表.empty());
  EXPECT_FALSE(control->攻击目标.alive());
  EXPECT_EQ(control->player_sta, Player_Sta::休息);
  EXPECT_EQ(point->距离最近的怪物, m);
  EXPECT_TRUE(aim->active_self());
  EXPECT_EQ(aim->position2(), (Vec2{20, 0}));
  scene.destroy(m);
  step();
  EXPECT_FALSE(aim->active_self());
}

TEST_F(PlayerPointTest, EachShapeIsAnEntryAndDestroyedMonstersAreDropped) {
  ObjectRef twice = monster({2, 0}, "Enemy", 2);
  ObjectRef other = monster({4, 0});
  step(2);
  EXPECT_EQ(point->怪物列表.size(), 3u);
  // Destroyed between two steps: passed over at once, then removed by its contact exits.
  scene.destroy(twice);
  step();
  EXPECT_EQ(control->攻击目标, other);
  EXPECT_EQ(point->怪物列表.size(), 1u);
  scene.destroy(other);
  step(2);
  EXPECT_TRUE(point->怪物列表.empty());
  EXPECT_EQ(control->player_sta, Player_Sta::休息);
}

TEST_F(PlayerPointTest, AFallenHeroForgetsWhatHeListed) {
  ObjectRef stays = monster({2, 0});
  ObjectRef leaves = monster({3, 0});
  step(2);
  ASSERT_EQ(point->怪物列表.size(), 2u);
  hero_obj->set_active(false);
  leaves->set_world_position(engine::Vec2{30, 0});
  step(3);
  hero_obj->set_active(true);
  step(2);
  ASSERT_EQ(point->怪物列表.size(), 1u);  // listed once, although it entered twice
  EXPECT_EQ(point->怪物列表[0], stays);
  stays->set_world_position(engine::Vec2{-30, 0});
  step(2);
  EXPECT_TRUE(point->怪物列表.empty());
  EXPECT_EQ(control->player_sta, Player_Sta::休息);
}

TEST_F(PlayerPointTest, AHeroHiddenAndShownWithinOneStepStillSeesTheMonstersAround) {
  ObjectRef near = monster({2, 0});
  ObjectRef far = monster({4, 0});
  step(2);
  ASSERT_EQ(point->怪物列表.size(), 2u);
  hero_obj->set_active(false);  // the hide clears the list...
  hero_obj->set_active(true);
  step();
  // ...and the next contact handling lists both again, so the hero keeps shooting.
  EXPECT_EQ(point->怪物列表, (std::vector<ObjectRef>{near, far}));
  step();
  EXPECT_EQ(control->攻击目标, near);
  EXPECT_EQ(control->player_sta, Player_Sta::攻击);
}

}  // namespace
}  // namespace ck
