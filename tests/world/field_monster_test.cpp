#include "world/field_monster.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "allies/hero_clone.hpp"
#include "defence/crystal.hpp"
#include "engine/nav_agent.hpp"
#include "engine/trigger_area.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/layers.hpp"
#include "world/patrol_range.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Vec2;

// A field monster at the origin that strikes for 10 every second within a reach of 2 (attack
// distance 4) and patrols 6 units around. Navigation moves nothing here: the test places the
// monster and its targets by hand and reads where the agent was sent.
class FieldMonsterTest : public ::testing::Test {
 protected:
  void SetUp() override { configure_contact_layers(scene.contacts()); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  ObjectRef target(const char* name, const char* tag, int layer, Vec2 at) {
    ObjectRef o = scene.create(name, {at.x, at.y, 0});
    o->tag = tag;
    o->layer = layer;
    o->add_component<engine::TriggerArea>().radius = 0.5f;
    return o;
  }
  ObjectRef hero(Vec2 at) {
    ObjectRef o = target("玩家", "Player", kLayerHero, at);
    auto& attrs = o->add_component<人物属性>();
    attrs.set_enabled(false);
    attrs.p_current_hp = 1000;
    return o;
  }
  ObjectRef monster(Vec2 at) {
    engine::Template tpl{"野怪",
                         [](GameObject& root) {
                           root.tag = "Enemy";
                           root.layer = kLayerEnemy;
                           root.add_component<engine::NavAgent>();
                           auto& attrs = root.add_component<怪物属性>();
                           attrs.mon_hp = attrs.mon_maxhp = 100;
                           attrs.mon_atk = 10;
                           attrs.mon_atk_speed = 1;
                           root.add_component<野怪脚本>().攻击距离 = 4;
                           ObjectRef range = root.scene().create("range", {}, root.ref());
                           range->layer = kLayerEnemySensing;
                           range->add_component<engine::TriggerArea>().radius = 6;
                           range->add_component<野怪巡逻范围>().怪物自身 = root.ref();
                         },
                         {},
                         true};
    return scene.instantiate(tpl, {at.x, at.y, 0});
  }
  static 野怪脚本& script_of(ObjectRef m) { return *m->get_component<野怪脚本>(); }
  static 野怪巡逻范围& range_of(ObjectRef m) {
    return *m->find_child("range")->get_component<野怪巡逻范围>();
  }
  static engine::NavAgent& agent_of(ObjectRef m) { return *m->get_component<engine::NavAgent>(); }
  static float hero_hp(ObjectRef h) { return h->get_component<人物属性>()->p_current_hp; }

  Scene scene{9};
};

TEST_F(FieldMonsterTest, WithNoTargetItWalksHome) {
  ObjectRef m = monster({3, 4});
  step();
  EXPECT_EQ(script_of(m).move_sta, Mon_Sta::进攻);
  EXPECT_EQ(agent_of(m).destination(), (Vec2{3, 4}));
  EXPECT_FALSE(agent_of(m).is_stopped());
}

TEST_F(FieldMonsterTest, ChasesOutOfReachStrikesWithinAndChasesAgainWhenTheTargetStepsBack) {
  ObjectRef m = monster({0, 0});
  ObjectRef h = hero({4, 0});
  step(3);  // entered, state set by the range, then the script's walk
  EXPECT_EQ(script_of(m).前往目标, h);
  EXPECT_EQ(script_of(m).move_sta, Mon_Sta::警戒);
  EXPECT_EQ(agent_of(m).destination(), (Vec2{4, 0}));
  h->set_world_position(Vec2{1.5f, 0});
  step(160);  // 3.2 s: three strikes
  EXPECT_EQ(script_of(m).move_sta, Mon_Sta::攻击);
  EXPECT_TRUE(agent_of(m).is_stopped());
  EXPECT_EQ(hero_hp(h), 1000 - 3 * 10);
  h->set_world_position(Vec2{5, 0});
  step(2);
  EXPECT_EQ(script_of(m).move_sta, Mon_Sta::警戒);
  EXPECT_FALSE(agent_of(m).is_stopped());  // the chase resumes the stopped agent
  EXPECT_EQ(agent_of(m).destination(), (Vec2{5, 0}));
}

TEST_F(FieldMonsterTest, ATargetLeavingTheRangeSendsItHomeAndItNeverStrikesFromThere) {
  ObjectRef m = monster({0, 0});
  ObjectRef h = hero({1.5f, 0});
  step(40);  // 0.8 s of striking time, short of the first strike
  ASSERT_EQ(script_of(m).move_sta, Mon_Sta::攻击);
  h->set_world_position(Vec2{40, 0});
  step();
  step(200);
  EXPECT_EQ(script_of(m).move_sta, Mon_Sta::进攻);
  EXPECT_FALSE(script_of(m).前往目标.alive());
  EXPECT_EQ(agent_of(m).destination(), (Vec2{0, 0}));
  EXPECT_FALSE(agent_of(m).is_stopped());
  EXPECT_EQ(hero_hp(h), 1000);
}

TEST_F(FieldMonsterTest, TheRangeListsTowersAndPlayersInOrderOfEntryAndTiesKeepTheFirst) {
  ObjectRef m = monster({0, 0});
  ObjectRef east = target("east", "Player", kLayerHero, {3, 0});
  step();
  ObjectRef south = target("south", "Tower", kLayerTower, {0, -3});  // as far as east
  ObjectRef enemy = target("enemy", "Enemy", kLayerHero, {0, 3});    // not a target
  step();
  EXPECT_EQ(range_of(m).塔_玩家列表, (std::vector<ObjectRef>{east, south}));
  EXPECT_EQ(script_of(m).前往目标, east);
  east->set_world_position(Vec2{40, 0});
  step();
  east->set_world_position(Vec2{3, 0});
  step();
  EXPECT_EQ(range_of(m).塔_玩家列表, (std::vector<ObjectRef>{south, east}));  // listed once
  EXPECT_EQ(script_of(m).前往目标, south);
  (void)enemy;
}

TEST_F(FieldMonsterTest, AVanishedEntryIsPassedOver) {
  ObjectRef m = monster({0, 0});
  ObjectRef near = hero({2.5f, 0});
  ObjectRef far = target("tower", "Tower", kLayerTower, {0, 5});
  step();
  near->set_active(false);  // a fallen hero; the exit comes at the next contact handling
  range_of(m).算出距离最近();
  EXPECT_EQ(range_of(m).距离最近的塔_玩家, far);
}

TEST_F(FieldMonsterTest, EachStrikeHitsTheTargetByItsKind) {
  ObjectRef h = hero({1.5f, 0});
  ObjectRef clone = target("clone", "Player", kLayerHero, {-1.5f, 0});
  clone->add_component<玩家分身>().else_player_hp = 1000;
  ObjectRef crystal = target("crystal", "Tower", kLayerTower, {0, 1.5f});
  auto& c = crystal->add_component<Crystal>();
  c.set_enabled(false);
  c.current_crystal_hp = 1000;
  h->get_component<人物属性>()->p_current_hp = 1000;
  ObjectRef m = monster({0, 0});
  step(60);  // one strike, at the first listed: the hero
  EXPECT_EQ(hero_hp(h), 990);
  for (ObjectRef t : {clone, crystal}) {
    script_of(m).前往目标 = t;  // the strike hits whatever the target is at that moment
    range_of(m).set_enabled(false);
    step(50);
  }
  EXPECT_EQ(clone->get_component<玩家分身>()->else_player_hp, 990);  // straight off its health
  EXPECT_EQ(c.current_crystal_hp, 990);
}

}  // namespace
}  // namespace ck
