#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "allies/hero_clone.hpp"
#include "defence/crystal.hpp"
#include "engine/animation.hpp"
#include "engine/bodies.hpp"
#include "engine/trigger_area.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/boss_skill_manager.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/orb_bullet.hpp"
#include "scene/layers.hpp"
#include "world/ancient_golem.hpp"
#include "world/azure_dragon.hpp"
#include "world/forest_boss_cooldowns.hpp"
#include "world/four_eyed_peacock.hpp"
#include "world/one_eyed_demon.hpp"
#include "world/patrol_range.hpp"
#include "world/teleports.hpp"
#include "world/wilderness_reaper.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec2;

TEST(ForestBossCooldownTest, OnlyACooldownFromOneToItsCapComesDown) {
  struct Case {
    int start, cap, after;
  };
  // A value up to and including its cap drops by one, so 5 of 5 gives 4 and -1 gives -2; 0 stays,
  // and a value above its cap is left alone, as 6 of 5 and 4 of 3 show.
  const Case cases[] = {{0, 5, 0}, {1, 5, 0}, {5, 5, 4}, {6, 5, 6}, {-1, 5, -2}, {4, 3, 4}};
  for (const Case& c : cases) {
    int cd = c.start;
    tick_cooldown(cd, c.cap);
    EXPECT_EQ(cd, c.after) << c.start << " cap " << c.cap;
  }
}

// A hero at (1, 0) and a boss at the origin with a patrol range of 6 and a reach of 3 (attack
// distance 9), striking every `interval` seconds with 100 attack.
class FieldBossTest : public ::testing::Test {
 protected:
  // The contact layers are configured before any area exists. At 100 a strike, 100000 health
  // outlasts the longest runs, so a fallen hero does not end a boss's attacks early.
  void SetUp() override {
    configure_contact_layers(scene.contacts());
    hero_obj = player("玩家", {1, 0});
    hero = &hero_obj->add_component<人物属性>();
    hero->set_enabled(false);
    hero->p_current_hp = 100000;
    scene.create("Trans_Manager")->add_component<Trans_Manager>().玩家 = hero_obj;
  }
  ObjectRef player(const char* name, Vec2 at) {
    ObjectRef o = scene.create(name, {at.x, at.y, 0});
    o->tag = "Player";
    o->layer = kLayerHero;
    o->add_component<engine::TriggerArea>().radius = 0.3f;
    return o;
  }
  // Instantiating the template runs the lambda, which sets the attributes first, then lets setup
  // adjust the boss, then adds the range. The template itself is a local and is gone once this
  // returns.
  template <class Boss, class Setup>
  ObjectRef boss(float interval, Setup setup) {
    Template tpl{"boss",
                 [interval, setup](GameObject& root) {
                   root.tag = "Enemy";
                   root.layer = kLayerEnemy;
                   auto& attrs = root.add_component<怪物属性>();
                   attrs.mon_hp = attrs.mon_maxhp = 1e6f;
                   attrs.mon_atk = 100;
                   attrs.mon_atk_speed = interval;
                   auto& b = root.add_component<Boss>();
                   b.攻击距离 = 9;
                   setup(b);
                   // The range is a child because it needs its own layer and its own trigger
                   // radius; it reports to the boss through the back reference set below.
                   ObjectRef range = root.scene().create("range", {}, root.ref());
                   range->layer = kLayerEnemySensing;
                   range->add_component<engine::TriggerArea>().radius = 6;
                   range->add_component<野怪巡逻范围>().怪物自身 = root.ref();
                 },
                 {},
                 true};
    return scene.instantiate(tpl, {0, 0, 0});
  }
  // Steps whole fixed frames. The 1e-9 absorbs rounding in the summed time, which could otherwise
  // let one extra frame through.
  void run(double seconds) {
    const double end = scene.time() + seconds;
    while (scene.time() + 1e-9 < end) scene.frame(Scene::kFixedStep);
  }
  std::vector<ObjectRef> named(const char* name) const {
    std::vector<ObjectRef> out;
    for (ObjectRef o : scene.find_all_with_tag(""))
      if (o->name == name) out.push_back(o);
    return out;
  }

  Scene scene{17};
  ObjectRef hero_obj;
  人物属性* hero = nullptr;
};

TEST_F(FieldBossTest, ThePeacockBurstsEveryFourToFiveSecondsAndOnlyAtItsTicks) {
  struct Case {
    float interval;
  };
  std::vector<double> times;
  // A probe in place of a real burst: its build function runs at instantiation, so it records the
  // moment the boss fires.
  Template burst{
      "爆裂", [&times](GameObject& root) { times.push_back(root.scene().time()); }, {}, true};
  // With ticks every second, a cooldown of 4.3 s ends between the fourth and fifth tick, so the
  // gap is about 5 s. With ticks every 6 s the cooldown no longer matters and the gap is the
  // interval.
  const Case cases[] = {{1.0f}, {6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    times.clear();
    ObjectRef b = boss<四眼孔雀>(c.interval, [&](四眼孔雀& p) { p.球形子弹爆裂 = &burst; });
    run(40);
    ASSERT_GE(times.size(), 3u);
    for (std::size_t i = 1; i < times.size(); ++i) {
      const double gap = times[i] - times[i - 1];
      if (c.interval == 6.0f)
        EXPECT_NEAR(gap, 6.0, 0.05);  // the cooldown is over before every tick
      else                            // 4 to 5 s of cooldown, then the next tick
        EXPECT_TRUE(gap > 3.99 && gap < 5 + 1.03) << gap;
    }
    // The old boss must go before the next case, or its bursts would mix into the same list of
    // times.
    scene.destroy(b);
    run(0.1);
  }
}

TEST_F(FieldBossTest, TheGolemLightsOneFireOnItsTargetAndTwoAroundTheHero) {
  ObjectRef tower = scene.create("tower", {0, 2, 0});
  tower->tag = "Tower";
  tower->layer = kLayerTower;
  tower->add_component<engine::TriggerArea>().radius = 0.3f;
  hero_obj->set_world_position(Vec2{20, 20});  // out of the golem's range
  Template fire{
      "地火", [](GameObject& root) { root.add_component<远古魔像技能>().间隔时间 = 1; }, {}, true};
  boss<远古魔像>(1.0f, [&](远古魔像& g) { g.蓝色地火 = &fire; });
  run(1.1);
  const auto fires = named("地火");
  ASSERT_EQ(fires.size(), 3u);
  EXPECT_EQ(fires[0]->position2(), (Vec2{0, 2}));  // the tower it targets
  // The other two fires land within 2.5 of the hero on each axis, 20 - 2.5 to 20 + 2.5, although
  // he is not the target.
  for (int i = 1; i < 3; ++i) {
    const Vec2 p = fires[static_cast<std::size_t>(i)]->position2();
    EXPECT_TRUE(p.x >= 17.5f && p.x <= 22.5f && p.y >= 17.5f && p.y <= 22.5f) << p.x << "," << p.y;
  }
  for (ObjectRef f : fires)
    EXPECT_EQ(f->get_component<远古魔像技能>()->所属BOSS.boss()->name,
              "boss");  // burns with its attack
}

TEST_F(FieldBossTest, GroundFireAndGustsHitOncePerIntervalAHeroThroughHisIntakeAndACloneDirectly) {
  ObjectRef owner = scene.create("owner");
  auto& attrs = owner->add_component<怪物属性>();
  attrs.mon_hp = attrs.mon_maxhp = 1e6f;
  attrs.mon_atk = 100;
  ObjectRef clone = player("clone", {1, 0.1f});
  auto& twin = clone->add_component<玩家分身>();
  twin.else_player_hp = 10000;
  hero->p_current_hp = 10000;
  // Both skills get the same area of radius 1, which covers the hero and the clone 0.1 away from
  // him, so the two must lose equal health.
  auto area = [](GameObject& root) {
    root.layer = kLayerEnemyBullet;
    root.add_component<engine::TriggerArea>().radius = 1;
  };
  Template fire{"地火",
                [&](GameObject& root) {
                  area(root);
                  auto& f = root.add_component<远古魔像技能>();
                  f.所属BOSS.set(owner);
                  f.子弹伤害百分比 = 0.5f;
                  f.间隔时间 = 0.5f;
                },
                {},
                true};
  Template gust{"阴风",
                [&](GameObject& root) {
                  area(root);
                  auto& g = root.add_component<荒野死神技能_阴风阵阵>();
                  g.所属BOSS.set(owner);
                  g.子弹伤害百分比 = 0.25f;
                  g.间隔时间 = 1;
                },
                {},
                true};
  ObjectRef f = scene.instantiate(fire, {1, 0, 0});
  ObjectRef g = scene.instantiate(gust, {1, 0, 0});
  run(2.1);
  // Fire: 4 wraps of 0.5 s, 50 each; gusts: 2 wraps of 1 s, 25 each.
  EXPECT_EQ(hero->p_current_hp, 10000 - 4 * 50 - 2 * 25);
  EXPECT_EQ(twin.else_player_hp, 10000 - 4 * 50 - 2 * 25);
  // The owner's attack at the hit while it lives; once it is gone, they go on wrapping but deal
  // nothing, as its orb bullets do.
  attrs.mon_atk = 200;
  // Two more seconds hold the same 4 and 2 wraps at twice the attack: 4 * 100 + 2 * 50 = 500. With
  // the first 250 that makes 750, or three times the first loss.
  run(2);
  EXPECT_EQ(hero->p_current_hp, 10000 - 3 * (4 * 50 + 2 * 25));
  scene.destroy(owner);
  run(2.1);
  EXPECT_EQ(hero->p_current_hp, 10000 - 3 * (4 * 50 + 2 * 25));
  EXPECT_EQ(twin.else_player_hp, hero->p_current_hp);
  // The removal is checked after a further step, not straight after the call.
  f->get_component<远古魔像技能>()->damage_Self();
  g->get_component<荒野死神技能_阴风阵阵>()->damage_Self();
  run(0.02);
  EXPECT_FALSE(f.alive());
  EXPECT_FALSE(g.alive());
}

TEST_F(FieldBossTest, TheGhostDescentStrikesWhoeverIsInItsAreaOnceWhenItShows) {
  ObjectRef owner = scene.create("owner");
  owner->add_component<怪物属性>().mon_hp = 1;  // alive
  owner->get_component<怪物属性>()->mon_atk = 100;
  hero->p_current_hp = 10000;
  Template descent{"恶鬼降临",
                   [&](GameObject& root) {
                     // The hitting area is a child that starts inactive, so the descent can exist
                     // for a while without touching anyone. The parent keeps the reference through
                     // which it is later shown.
                     ObjectRef a = root.scene().create("攻击范围", {}, root.ref());
                     a->layer = kLayerEnemyBullet;
                     a->add_component<engine::TriggerArea>().radius = 1;
                     auto& hit = a->add_component<荒野死神技能范围>();
                     hit.所属BOSS.set(owner);
                     hit.子弹伤害百分比 = 1.5f;
                     a->set_active(false);
                     root.add_component<荒野死神技能>().攻击范围 = a;
                   },
                   {},
                   true};
  ObjectRef d = scene.instantiate(descent, {1, 0, 0});
  run(0.5);
  EXPECT_EQ(hero->p_current_hp, 10000);  // hidden until shown
  d->get_component<荒野死神技能>()->显示范围();
  run(1);
  // 1.5 times the attack of 100, taken once although the hero stands in the area for a full
  // second.
  EXPECT_EQ(hero->p_current_hp, 10000 - 150);
}

// A laser along +x from the origin over the hero at (1, 0) and a clone at (3, 0), hidden until it
// is shown, as the demon's is; each hit costs 200 (100 attack at 2 times).
TEST_F(FieldBossTest, TheLaserHurtsOnlyWhatEntersWhileItsWindowIsOpenAndOnlyOnce) {
  ObjectRef second = player("clone", {3, 0});
  auto& twin = second->add_component<玩家分身>();
  twin.else_player_hp = 10000;
  hero->p_current_hp = 10000;
  auto hurt = [&] { return 20000 - (hero->p_current_hp + twin.else_player_hp); };
  ObjectRef owner = scene.create("owner");
  owner->add_component<怪物属性>().mon_hp = 1;  // alive
  owner->get_component<怪物属性>()->mon_atk = 100;
  ObjectRef laser = scene.create("激光");
  laser->layer = kLayerEnemyBullet;
  auto& beam = laser->add_component<engine::TriggerArea>();
  beam.shape = engine::AreaShape::box;
  beam.half_extents = {5, 0.5f};
  auto& l = laser->add_component<独眼恶魔技能_激光>();
  l.所属BOSS.set(owner);
  l.子弹伤害百分比 = 2;
  laser->set_active(false);
  run(0.1);

  // Shown over both of them before any window: they enter with it closed.
  laser->set_active(true);
  run(0.1);
  l.判断玩家位置();
  EXPECT_NEAR(laser->transform.rotation, 0, 1e-3);  // the hero is along +x
  // The window opens on two who already stand in the beam: nobody enters, nobody is hurt.
  l.显示攻击帧();
  run(0.1);
  EXPECT_EQ(hurt(), 0);
  EXPECT_TRUE(l.window_open());
  // The clone steps out and back in: hurt, and the window closes for the hero doing the same.
  second->set_world_position(Vec2{3, 3});
  run(0.1);
  second->set_world_position(Vec2{3, 0});
  run(0.1);
  EXPECT_EQ(twin.else_player_hp, 10000 - 200);
  EXPECT_FALSE(l.window_open());
  hero_obj->set_world_position(Vec2{1, 3});
  run(0.1);
  hero_obj->set_world_position(Vec2{1, 0});
  run(0.1);
  EXPECT_EQ(hurt(), 200);
  l.隐藏此技能();
  EXPECT_FALSE(laser->active_self());
  EXPECT_NEAR(laser->transform.rotation, 0, 1e-3);

  // The next laser opens its window on nobody entering and hides: the window stays open ...
  laser->set_active(true);
  run(0.1);
  l.显示攻击帧();
  run(0.1);
  l.隐藏此技能();
  run(0.1);
  EXPECT_EQ(hurt(), 200);
  EXPECT_TRUE(l.window_open());
  // ... so the one after it hurts the first of the two it is shown over, once, at once.
  laser->set_active(true);
  run(0.1);
  EXPECT_EQ(hurt(), 400);
  EXPECT_FALSE(l.window_open());
}

TEST_F(FieldBossTest, ADragonTargetingATowerFiresAtTheHeroButStrikesNothing) {
  ObjectRef tower = scene.create("tower", {0, 2, 0});
  tower->tag = "Tower";
  tower->layer = kLayerTower;
  tower->add_component<engine::TriggerArea>().radius = 0.3f;
  auto& crystal = tower->add_component<Crystal>();
  crystal.set_enabled(false);
  crystal.current_crystal_hp = 5000;
  hero_obj->set_world_position(Vec2{-20, 0});  // out of range: the tower is the target
  std::vector<ObjectRef> balls;
  Template ball{"火球",
                [](GameObject& root) {
                  root.add_component<engine::Body>();
                  root.add_component<千年青龙_火球术>();
                },
                {},
                true};
  boss<千年青龙>(1.0f, [&](千年青龙& d) {
    d.火球术 = &ball;
    d.火球术速度 = 100;
    d.火球术角度 = 90;
  });
  run(3.1);  // ticks at 1, 2, 3: the fireball at the third
  const auto fired = named("火球");
  ASSERT_EQ(fired.size(), 1u);
  // The hero lies along -x, which is 180 degrees, and the configured angle of 90 is added to the
  // rotation alone: the velocity still points at him.
  EXPECT_NEAR(fired[0]->transform.rotation, 180 + 90, 1e-3);  // toward the hero, plus its offset
  EXPECT_LT(fired[0]->get_component<engine::Body>()->velocity.x, 0);
  EXPECT_EQ(crystal.current_crystal_hp, 5000);
}

// The volleys go through the bosses' launcher with the bosses' orb bullets: a forest boss's fan
// at the hero, a lair boss's ring of 8, 10, 12 or 20, the peacock's burst a straight volley whose
// bullets are the peacock's, not the burst's.
TEST_F(FieldBossTest, TheVolleysFireOrbBulletsOwnedByTheirBoss) {
  scene.create("BossSkillManager")->add_component<BossSkillManager>().player = hero_obj;
  hero_obj->set_world_position(Vec2{2.5f, 0});
  Template orb{"orb",
               [](GameObject& root) {
                 root.add_component<engine::Body>();
                 root.add_component<球形子弹>().子弹伤害百分比 = 0.5f;
               },
               {},
               true};
  auto bullets = [&] {
    std::vector<球形子弹*> out;
    scene.each<球形子弹>([&](球形子弹& b) { out.push_back(&b); });
    return out;
  };
  // bullets() fills its own vector first, so destroying does not disturb the walk over the scene.
  // One step then lets the destroyed bullets go before the next count.
  auto clear = [&] {
    for (球形子弹* b : bullets()) scene.destroy(b->object_ref());
    run(0.02);
  };

  struct FanCase {
    const char* boss;
    std::size_t count;
  };
  std::vector<ObjectRef> made;
  made.push_back(boss<远古魔像>(1.0f, [&](远古魔像& g) { g.球形子弹 = &orb; }));
  made.push_back(boss<荒野死神>(1.0f, [&](荒野死神& r) { r.球形子弹 = &orb; }));
  const FanCase fans[] = {{"远古魔像", 8}, {"荒野死神", 11}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(fans[i].boss);
    // Only the boss of this case is active, so the count is its volley alone; 1.05 s holds a
    // single tick.
    for (std::size_t j = 0; j < 2; ++j) made[j]->set_active(i == j);
    clear();
    run(1.05);
    const auto fired = bullets();
    ASSERT_EQ(fired.size(), fans[i].count);
    for (球形子弹* b : fired) {
      EXPECT_EQ(b->所属BOSS.boss(), made[i]);
      EXPECT_EQ(b->所属BOSS.attack(), 100);
    }
  }
  for (ObjectRef b : made) scene.destroy(b);
  clear();

  ObjectRef dragon = boss<千年青龙>(1.0f, [&](千年青龙& d) { d.球形子弹 = &orb; });
  std::vector<std::size_t> rings;
  for (int tick = 0; tick < 12; ++tick) {
    clear();
    // Steps until a ring appears, at most 100 steps or 2 s. A silent dragon therefore yields a 0,
    // which fails the check below, instead of an endless loop.
    for (int step = 0; step < 100 && bullets().empty(); ++step) run(0.02);  // the next tick
    std::size_t n = 0;
    for (球形子弹* b : bullets()) n += b->所属BOSS.boss() == dragon ? 1 : 0;
    rings.push_back(n);
  }
  for (std::size_t n : rings) EXPECT_TRUE(n == 8 || n == 10 || n == 12 || n == 20) << n;
  // At least one ring must differ from the first, so a fixed size would fail.
  EXPECT_NE(std::count(rings.begin(), rings.end(), rings.front()),
            static_cast<std::ptrdiff_t>(rings.size()));
  scene.destroy(dragon);
  clear();

  // An interval of 100 s leaves room for just one burst in the run below, which waits for that
  // tick and then for the burst's fuse.
  ObjectRef peacock = boss<四眼孔雀>(100.0f, [](四眼孔雀&) {});
  Template burst{"爆裂",
                 [&](GameObject& root) {
                   auto& b = root.add_component<四眼孔雀_球形子弹爆裂>();
                   b.球形子弹 = &orb;
                   b.num = 6;
                 },
                 {},
                 true};
  peacock->get_component<四眼孔雀>()->球形子弹爆裂 = &burst;
  run(100.05 + 四眼孔雀_球形子弹爆裂::kFuse);
  const auto fired = bullets();
  ASSERT_EQ(fired.size(), 6u);
  for (球形子弹* b : fired) EXPECT_EQ(b->所属BOSS.boss(), peacock);
}

}  // namespace
}  // namespace ck
