/*
 * Checks how a monster picks what to walk to and what to strike. A sensing child lists the towers
 * and players that enter its area and works out the nearest; the movement component strikes that
 * target when it is within reach and otherwise heads for the crystal it gets from the wave
 * director. Sensing and strikes both need fixed steps, so each test places its objects, runs a
 * number of steps and then reads health, state and the agent's destination. The typed tests at the
 * end repeat the strike with each boss's skill component attached.
 */
#include "monsters/monster_move.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "allies/hero_clone.hpp"
#include "defence/crystal.hpp"
#include "defence/wave_director.hpp"
#include "engine/nav_agent.hpp"
#include "engine/trigger_area.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/cerberus.hpp"
#include "monsters/chimera.hpp"
#include "monsters/demon_commander.hpp"
#include "monsters/giant_goblin.hpp"
#include "monsters/great_dragon.hpp"
#include "monsters/marshal.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/monster_point.hpp"
#include "scene/layers.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Vec2;

// A crystal at (20, 0) known to the wave director, and a wave monster at the origin that strikes
// for 10 every second within a reach of 2 (attack distance 4), sensing 6 units around. The
// targets' own hooks are switched off so that only the strikes change their health. Navigation
// does not move anything here: the monsters and targets are placed by hand.
class MonsterMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Contact rules are set before any object exists, so the first contacts already follow them.
    configure_contact_layers(scene.contacts());
    crystal_obj = target("主水晶", "Tower", kLayerTower, {20, 0});
    auto& crystal = crystal_obj->add_component<Crystal>();
    crystal.current_crystal_hp = 1000;
    crystal.set_enabled(false);
    auto& director = scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
    director.主水晶 = crystal_obj;
    director.set_enabled(false);  // only its crystal is read; its clock never runs here
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  ObjectRef target(const char* name, const char* tag, int layer, Vec2 at) {
    ObjectRef o = scene.create(name, {at.x, at.y, 0});
    o->tag = tag;
    o->layer = layer;
    // This radius adds to the sensing radius of 6, so a target is met while its centre is still up
    // to 6.5 units away.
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
  // Skills is an optional boss component added beside the movement; with the default void, the
  // monster is a plain one.
  template <class Skills = void>
  ObjectRef monster(Vec2 at) {
    engine::Template tpl{"m",
                         [](GameObject& root) {
                           root.tag = "Enemy";
                           root.layer = kLayerEnemy;
                           root.add_component<engine::TriggerArea>().radius = 0.4f;
                           root.add_component<engine::NavAgent>();
                           auto& attrs = root.add_component<怪物属性>();
                           attrs.mon_hp = attrs.mon_maxhp = 100;
                           attrs.mon_atk = 10;
                           attrs.mon_atk_speed = 1;
                           // Compared with the squared distance, so 4 means a reach of 2 units.
                           root.add_component<MonsterMove>().攻击距离 = 4;
                           if constexpr (!std::is_void_v<Skills>) root.add_component<Skills>();
                           // The sensing area is a child with its own layer and radius, which
                           // keeps it apart from the small body area on the root.
                           ObjectRef sense = root.scene().create("sense", {}, root.ref());
                           sense->layer = kLayerEnemySensing;
                           sense->add_component<engine::TriggerArea>().radius = 6;
                           sense->add_component<MonsterPoint>().怪物自身 = root.ref();
                         },
                         {},
                         true};
    return scene.instantiate(tpl, {at.x, at.y, 0});
  }
  static MonsterMove& move_of(ObjectRef m) { return *m->get_component<MonsterMove>(); }
  static MonsterPoint& point_of(ObjectRef m) {
    return *m->find_child("sense")->get_component<MonsterPoint>();
  }
  static engine::NavAgent& agent_of(ObjectRef m) { return *m->get_component<engine::NavAgent>(); }
  float crystal_hp() const { return crystal_obj->get_component<Crystal>()->current_crystal_hp; }
  static float hero_hp(ObjectRef h) { return h->get_component<人物属性>()->p_current_hp; }

  Scene scene{9};
  ObjectRef crystal_obj;
};

TEST_F(MonsterMoveTest, StartsAdvancingOnTheCrystal) {
  ObjectRef m = monster({0, 0});
  step();
  EXPECT_EQ(move_of(m).move_sta, Mon_Sta::进攻);
  // The crystal is the fallback destination and is not recorded as a sensed target, so this handle
  // stays empty while the agent walks to it.
  EXPECT_FALSE(move_of(m).前往目标.alive());
  EXPECT_EQ(agent_of(m).destination(), (Vec2{20, 0}));
  EXPECT_FALSE(agent_of(m).is_stopped());
}

TEST_F(MonsterMoveTest, TheReachIsTheSquareRootOfTheAttackDistance) {
  struct Case {
    float hero_x;
    float hp_after;  // after 5.2 s: one strike of 10 a second, or none
    bool struck;
  };
  const Case cases[] = {
      {1.9f, 1000 - 5 * 10, true},  // 1.9 x 1.9 = 3.61 <= 4
      {2.0f, 1000 - 5 * 10, true},  // at the reach itself
      {2.1f, 1000, false},          // 4.41 > 4: walks on to the crystal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero_x);
    ObjectRef h = hero({c.hero_x, 0});
    ObjectRef m = monster({0, 0});
    // At 0.02 s a step this is 5.2 s. The first strike needs a full second, so five land and the
    // sixth is still 0.8 s away.
    step(260);
    EXPECT_EQ(move_of(m).前往目标, h);  // seen either way
    EXPECT_EQ(hero_hp(h), c.hp_after);
    EXPECT_EQ(agent_of(m).is_stopped(), c.struck);
    if (!c.struck) {
      EXPECT_EQ(move_of(m).move_sta, Mon_Sta::进攻);
      EXPECT_EQ(agent_of(m).destination(), (Vec2{20, 0}));
    }
    scene.destroy(h);
    scene.destroy(m);
    // One more step after the destruction, so the next case does not begin with contacts of this
    // one.
    step();
  }
}

TEST_F(MonsterMoveTest, NearestTargetStrictlyNearerWinsTiesKeepTheEarlierEntry) {
  ObjectRef m = monster({0, 0});
  ObjectRef east = target("east", "Player", 0, {3, 0});
  ObjectRef south = target("south", "Tower", 0, {0, -3});  // as far as east
  ObjectRef near = target("near", "Player", 0, {1, 1});
  step();
  MonsterPoint& point = point_of(m);
  struct Case {
    std::vector<ObjectRef> list;
    ObjectRef nearest;
  };
  // East and south are both 9 away in squared distance and near is 1 + 1 = 2. The first two cases
  // swap the tied pair, so the winner must change with the list order; the last two move near from
  // the end to the front.
  const Case cases[] = {
      {{east, south}, east},
      {{south, east}, south},
      {{east, south, near}, near},
      {{near, south, east}, near},
  };
  for (const Case& c : cases) {
    point.塔_玩家列表 = c.list;
    point.算出距离最近();
    EXPECT_EQ(point.距离最近的塔_玩家, c.nearest);
  }
  // The last case left near as the result, which is what has to survive the empty list.
  point.塔_玩家列表.clear();
  point.算出距离最近();
  EXPECT_EQ(point.距离最近的塔_玩家, near);  // an empty list keeps the previous result
}

TEST_F(MonsterMoveTest, SensingListsTowersAndPlayersInOrderOfEntryOnly) {
  ObjectRef m = monster({0, 0});
  ObjectRef h = hero({4, 0});
  step();
  ObjectRef other = target("other", "Enemy", kLayerHero, {-4, 0});  // an Enemy on a hero layer
  ObjectRef tower = target("tower", "Tower", kLayerTower, {0, 4});
  step();
  // The hero was stepped in before the tower was created, so he comes first. The Enemy object
  // touches the area as well, but its tag keeps it off the list.
  EXPECT_EQ(point_of(m).塔_玩家列表, (std::vector<ObjectRef>{h, tower}));
  (void)other;
  h->set_world_position(Vec2{40, 0});
  step();
  EXPECT_EQ(point_of(m).塔_玩家列表, (std::vector<ObjectRef>{tower}));
}

TEST_F(MonsterMoveTest, EachStrikeHitsTheTargetByItsKind) {
  struct Case {
    const char* name;
    const char* tag;
    int layer;
  };
  // The bare tower has no health component at all: the monster must still stop and strike at it,
  // with nothing to lower.
  const Case cases[] = {
      {"crystal", "Tower", kLayerTower},
      {"hero", "Player", kLayerHero},
      {"clone", "Player", kLayerHero},
      {"bare tower", "Tower", kLayerTower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRef t;
    // A std::string makes the comparisons below go by content; comparing the const char* values
    // would compare addresses.
    std::string kind = c.name;
    if (kind == "crystal") {
      t = crystal_obj;
      crystal_obj->set_world_position(Vec2{1.5f, 0});
    } else if (kind == "hero") {
      t = hero({1.5f, 0});
    } else {
      t = target(c.name, c.tag, c.layer, {1.5f, 0});
      if (kind == "clone") t->add_component<玩家分身>().else_player_hp = 1000;
    }
    ObjectRef m = monster({0, 0});
    // 160 steps are 3.2 s, which leaves the third strike behind and the fourth well ahead.
    step(160);  // three strikes
    if (kind == "crystal") {
      EXPECT_EQ(crystal_hp(), 1000 - 3 * 10);
    } else if (kind == "hero") {
      EXPECT_EQ(hero_hp(t), 1000 - 3 * 10);
    } else if (kind == "clone") {
      EXPECT_EQ(t->get_component<玩家分身>()->else_player_hp, 1000 - 3 * 10);
    }
    EXPECT_TRUE(agent_of(m).is_stopped());
    scene.destroy(m);
    if (t != crystal_obj) scene.destroy(t);
    // The crystal belongs to the fixture and is shared by the cases, so it is moved back out of
    // sensing range instead of being destroyed.
    crystal_obj->set_world_position(Vec2{20, 0});
    step();
  }
}

TEST_F(MonsterMoveTest, AFallenHeroLeavesTheListAndTheMonsterTurnsBackToTheCrystal) {
  ObjectRef h = hero({1, 0});
  ObjectRef m = monster({0, 0});
  step(60);
  ASSERT_EQ(hero_hp(h), 990);
  ASSERT_TRUE(agent_of(m).is_stopped());
  h->set_active(false);  // the fallen hero is hidden until he revives
  // Four seconds would be enough for several more strikes, so health still at 990 below proves
  // that the hidden hero was really let go.
  step(200);
  EXPECT_TRUE(point_of(m).塔_玩家列表.empty());
  EXPECT_FALSE(move_of(m).前往目标.alive());
  EXPECT_EQ(move_of(m).move_sta, Mon_Sta::进攻);
  EXPECT_FALSE(agent_of(m).is_stopped());
  EXPECT_EQ(agent_of(m).destination(), (Vec2{20, 0}));
  EXPECT_EQ(hero_hp(h), 990);
  h->set_active(true);  // revived at the same spot: struck again
  // Long enough for at least one strike at one a second; the check asks only for a loss, not for a
  // count.
  step(60);
  EXPECT_LT(hero_hp(h), 990);
}

TEST_F(MonsterMoveTest, ATargetDestroyedWhileStruckIsLetGo) {
  ObjectRef clone = target("clone", "Player", kLayerHero, {1, 0});
  clone->add_component<玩家分身>().else_player_hp = 1000;
  ObjectRef m = monster({0, 0});
  step(49);
  scene.destroy(clone);  // gone just before the first strike
  // Steps 50 to 54 cover the moment the first strike falls due, with its target already destroyed.
  step(5);
  EXPECT_TRUE(point_of(m).塔_玩家列表.empty());
  EXPECT_EQ(move_of(m).move_sta, Mon_Sta::进攻);
}

TEST_F(MonsterMoveTest, AHeroInTheAreaButOutOfReachIsWalkedPastNotFollowed) {
  // Five units is inside the sensing radius of 6 but well beyond the reach: 25 against the 4 of
  // the attack distance.
  ObjectRef h = hero({0, 5});
  ObjectRef m = monster({0, 0});
  step(3);
  EXPECT_EQ(move_of(m).前往目标, h);
  EXPECT_EQ(move_of(m).move_sta, Mon_Sta::进攻);
  EXPECT_EQ(agent_of(m).destination(), (Vec2{20, 0}));
}

// The six wave bosses, and whether a strike on the crystal fires their skills (a strike on the
// hero fires them all).
template <class S, bool AtCrystal>
struct Boss {
  using Skills = S;
  static constexpr bool fires_at_crystal = AtCrystal;
};
using Bosses =
    ::testing::Types<Boss<地狱三头犬_球形子弹技能, false>, Boss<合成兽_球形子弹技能, true>,
                     Boss<巨型哥布林_球形子弹技能, false>, Boss<恶魔统领_球形子弹技能, false>,
                     Boss<巨龙_球形子弹技能, false>, Boss<魔王主帅_球形子弹技能, false>>;

template <class B>
class BossStrikeTest : public MonsterMoveTest {
 protected:
  // A fired fan shot starts its cooldown again: set above the 2 s threshold, the fan timer tells
  // whether the strikes fired the boss's skills (unfired, it only grows).
  static float& fan_timer(typename B::Skills& s) {
    // The skill types name their fan timer in one of two ways. The requires test picks the member
    // that exists at compile time, so the other branch is never compiled for that type.
    if constexpr (requires { s.技能CD; })
      return s.技能CD;
    else
      return s.技能CD_1;
  }
  bool fires_when_striking(ObjectRef m) {
    float& timer = fan_timer(*m->get_component<typename B::Skills>());
    // 60 steps are 1.2 s, enough for one strike. Without firing, the timer would grow from 5 to
    // about 6.2; a restarted one can reach only about 1.2, so a value under 5 means the skills
    // fired.
    timer = 5;
    step(60);
    return timer < 5;
  }
};
TYPED_TEST_SUITE(BossStrikeTest, Bosses);

TYPED_TEST(BossStrikeTest, FiresItsSkillsAtTheHeroAndOnlyTheChimeraAtTheCrystal) {
  ObjectRef h = this->hero({1, 0});
  // The base class depends on the template parameter, so its members need this->, and the template
  // keyword marks the following < as an argument list.
  ObjectRef m = this->template monster<typename TypeParam::Skills>({0, 0});
  EXPECT_TRUE(this->fires_when_striking(m));
  EXPECT_LT(this->hero_hp(h), 1000);

  this->scene.destroy(h);
  // The same monster is used again, now with the crystal 1 unit away and no hero left. The step
  // lets its target list catch up before the timer is set again.
  this->crystal_obj->set_world_position(Vec2{-1, 0});
  this->step();
  EXPECT_EQ(this->fires_when_striking(m), TypeParam::fires_at_crystal);
  EXPECT_LT(this->crystal_hp(), 1000);
}

TEST(MonsterMoveAlone, WithoutADirectorTheMonsterHasNoCrystalToWalkTo) {
  Scene scene;
  // The instance is static and outlives a single test, so a director left over from an earlier
  // scene would give this monster a crystal and void the check.
  ASSERT_EQ(MonsterMangaer::instance, nullptr);
  ObjectRef m = scene.create("m");
  m->add_component<engine::NavAgent>();
  m->add_component<MonsterMove>();
  scene.frame(Scene::kFixedStep);
  EXPECT_EQ(m->get_component<MonsterMove>()->move_sta, Mon_Sta::进攻);
  EXPECT_FALSE(m->get_component<engine::NavAgent>()->has_destination());
}

}  // namespace
}  // namespace ck
