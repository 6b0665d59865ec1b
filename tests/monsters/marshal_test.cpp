/*
 * Checks the Marshal's half-moon slash and its ground fire. The second skill throws a slash at the
 * hero with a force that grows with the distance, and the slash passes through the players it
 * hurts. The third skill drops a fire at a point near the hero, which burns one target at a time.
 * Both objects take their damage from their owner's attack and remove themselves after their
 * lifetime, so the tests run frames and compare the health lost by the hero and a clone.
 */
#include "monsters/marshal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "monsters/boss_scene.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Vec2;

class MarshalTest : public test::BossScene {
 protected:
  engine::Template slash_tpl{"半月斩",
                             [](engine::GameObject& root) {
                               root.layer = kLayerEnemyBullet;
                               root.add_component<engine::TriggerArea>().radius = 0.6f;
                               root.add_component<engine::Body>();
                               auto& slash = root.add_component<魔王主帅技能_半月斩>();
                               // The share is of the owner's attack: with 3000 a slash deals 1500.
                               slash.子弹伤害百分比 = 0.5f;
                               slash.lifetime = 2;
                             },
                             {},
                             true};
  engine::Template fire_tpl{"黑色地火",
                            [](engine::GameObject& root) {
                              root.layer = kLayerEnemyBullet;
                              root.add_component<engine::TriggerArea>().radius = 1.5f;
                              auto& fire = root.add_component<魔王主帅技能_黑色地火>();
                              fire.子弹伤害百分比 = 0.2f;
                              fire.lifetime = 3;
                            },
                            {},
                            true};

  魔王主帅_球形子弹技能& marshal(float atk = 1000) {
    auto& m = boss<魔王主帅_球形子弹技能>({0, 0}, atk);
    m.半月斩 = &slash_tpl;
    m.半月斩弹道速度 = 50;
    m.黑色地火 = &fire_tpl;
    // Half the side of the square the fires land in: up to 3 units from the hero on each axis.
    m.黑色地火半径 = 3;
    return m;
  }
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    scene.each<T>([&out](T& t) { out.push_back(&t); });
    return out;
  }
};

TEST_F(MarshalTest, ASlashIsThrownHarderAtAFartherHero) {
  auto& m = marshal();
  std::vector<Vec2> speeds;
  // The force is the offset to the hero times 50, so after one step the speeds are 5 x 50 x 0.02 =
  // 5 and 10 x 50 x 0.02 = 10.
  for (float distance : {5.0f, 10.0f}) {
    hero_obj->set_world_position(Vec2{0, -distance});
    m.技能CD_2 = 5;
    m.boos_skill_2();
    EXPECT_EQ(toasts.texts().back(), "半月斩");
    auto* slash = all<魔王主帅技能_半月斩>().back();
    EXPECT_NEAR(slash->game_object().transform.rotation, -90, 1e-3f);  // turned toward the hero
    frames(1);  // the push acts in the next step
    speeds.push_back(slash->get_component<engine::Body>()->velocity);
    scene.destroy(slash->object_ref());
  }
  EXPECT_NEAR(speeds[1].y, 2 * speeds[0].y, 1e-3f);
  EXPECT_NEAR(speeds[0].y, -5 * 50 * 0.02f, 1e-3f);  // force x step / mass
}

TEST_F(MarshalTest, ASlashHurtsEveryPlayerItPassesAndFliesOnUntilItsLifetimeEnds) {
  auto& m = marshal(3000);
  hero_obj->set_world_position(Vec2{0, -8});
  ObjectRef c = clone({0, -4}, 10000);
  m.技能CD_2 = 5;
  m.boos_skill_2();
  // Thrown at a hero 8 units away, the slash flies at about 8 units a second, so 1.2 s takes it
  // past the clone at 4 and the hero at 8. Each loses 1500 once, although the overlap lasts
  // several frames.
  frames(60);
  EXPECT_EQ(c->get_component<玩家分身>()->else_player_hp, 8500);
  EXPECT_EQ(hero_lost(), 1500);
  EXPECT_EQ(all<魔王主帅技能_半月斩>().size(), 1u);
  frames(45);  // 2.1 s
  EXPECT_TRUE(all<魔王主帅技能_半月斩>().empty());
}

TEST_F(MarshalTest, GroundFireLandsInsideTheSquareAroundTheHero) {
  auto& m = marshal();
  const Vec2 hero_at = hero_obj->position2();
  // The landing point varies, so forty fires are checked against the bounds.
  for (int i = 0; i < 40; ++i) {
    m.技能CD_3 = 1;
    m.boos_skill_3();
  }
  // Below 1 the skill does nothing, which keeps the count at 40.
  m.技能CD_3 = 0.9f;
  m.boos_skill_3();
  const auto fires = all<魔王主帅技能_黑色地火>();
  ASSERT_EQ(fires.size(), 40u);
  for (auto* f : fires) {
    const Vec2 d = f->game_object().position2() - hero_at;
    EXPECT_LE(std::abs(d.x), 3.0f);
    EXPECT_LE(std::abs(d.y), 3.0f);
  }
}

TEST_F(MarshalTest, GroundFireBurnsOneTargetEveryHalfSecondAndGoesOut) {
  marshal(1000);
  // Half a unit from the hero, so the fire's radius of 1.5 covers both.
  ObjectRef c = clone(hero_obj->position2() + Vec2{0.5f, 0}, 1e6f);
  ObjectRef fire = scene.instantiate(fire_tpl, {0, -10, 0});
  // The fire is made straight from its template here, so its owner must be set by hand to give it
  // the attack of 1000.
  fire->get_component<魔王主帅技能_黑色地火>()->所属BOSS.set(
      all<魔王主帅_球形子弹技能>()[0]->object_ref());
  const float* clone_hp = &c->get_component<玩家分身>()->else_player_hp;
  int hits = 0, last_hit = -100;
  for (int f = 0; f < 140; ++f) {
    // With both losses summed, two targets burnt in one step would show as 400.
    const float before = hero_lost() + (1e6f - *clone_hp);
    frames(1);
    const float dealt = hero_lost() + (1e6f - *clone_hp) - before;
    if (dealt == 0) continue;
    EXPECT_EQ(dealt, 200);  // one target, round(1000 x 0.2)
    EXPECT_GE(f - last_hit, 25);
    last_hit = f;
    ++hits;
  }
  // The first burn comes only after a wait of half a second; a burn on contact would make room for
  // a sixth in 140 frames.
  EXPECT_EQ(hits, 5);  // 2.8 s
  frames(20);          // 3.2 s
  EXPECT_FALSE(fire.alive());
}

TEST_F(MarshalTest, DamageSelfEndsASkillObjectAtOnce) {
  ObjectRef slash = scene.instantiate(slash_tpl, {0, 0, 0});
  // No frame runs before the check, so the object must be gone as soon as the call returns.
  slash->get_component<魔王主帅技能_半月斩>()->damage_Self();
  EXPECT_FALSE(slash.alive());
}

}  // namespace
}  // namespace ck
