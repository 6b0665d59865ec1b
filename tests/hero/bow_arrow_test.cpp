#include "hero/bow_arrow.hpp"

#include <gtest/gtest.h>

#include "engine/bodies.hpp"
#include "engine/numbers.hpp"
#include "engine/trigger_area.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/layers.hpp"
#include "talents/talent_flags.hpp"
#include "talents/talent_tree.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec3;

// A hero whose hits are never critical, a monster of 100 health at (5, 0), and arrows shot
// straight into it.
class BowArrowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configure_contact_layers(scene.contacts());
    arrow_tpl = Template{"bow_arrow",
                         [](engine::GameObject& root) {
                           root.layer = kLayerArrow;
                           root.add_component<engine::Body>();
                           root.add_component<engine::TriggerArea>().radius = 0.2f;
                           root.add_component<Bow_Arrow>();
                         },
                         {},
                         true};
    hero = &scene.create("玩家")->add_component<人物属性>();
    talents = &scene.create("TalentStaste")->add_component<TalentStaste>();
    monster_obj = scene.create("monster", {5, 0, 0});
    monster_obj->tag = "Enemy";
    monster_obj->layer = kLayerEnemy;
    monster_obj->add_component<engine::TriggerArea>().radius = 0.5f;
    monster = &monster_obj->add_component<怪物属性>();
    monster->mon_hp = monster->mon_maxhp = 100;
    step();
    set_attack(4);  // a spread of at most 0.4 rounds away: every hit deals exactly 4
  }
  void set_attack(float atk) {
    hero->p_base_atk = atk;
    hero->基础暴击率 = -1;
    step();
  }
  ObjectRef shoot() { return scene.instantiate(arrow_tpl, Vec3{5, 0, 0}); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  Scene scene;
  Template arrow_tpl;
  人物属性* hero = nullptr;
  TalentStaste* talents = nullptr;
  ObjectRef monster_obj;
  怪物属性* monster = nullptr;
};

TEST_F(BowArrowTest, HitDealsTheHerosDamageAndEndsTheArrow) {
  ObjectRef arrow = shoot();
  step();
  EXPECT_EQ(monster->mon_hp, 96);
  EXPECT_FALSE(arrow.alive());
}

TEST_F(BowArrowTest, OtherObjectsAreIgnoredAndAMissEndsAfterThreeSeconds) {
  monster_obj->tag = "Tower";
  ObjectRef arrow = shoot();
  step();
  EXPECT_EQ(monster->mon_hp, 100);
  EXPECT_TRUE(arrow.alive());
  step(140);  // 2.82 s since it was made
  EXPECT_TRUE(arrow.alive());
  step(10);
  EXPECT_FALSE(arrow.alive());
}

TEST_F(BowArrowTest, WeaknessSenseFromSeventyPercentDown) {
  struct Case {
    bool one, two;
    float hp_before, hp_after;
  };
  const Case cases[] = {
      {true, false, 74, 70 - 0.8f},  // exactly 70 % after the hit: a fifth of 4 more
      {true, false, 75, 71},         // 71 %: nothing more
      {false, true, 74, 70 - 1.2f},  // tier II: three tenths
      {true, true, 10, 6},           // both tiers set at once count as neither
      {false, false, 10, 6},
      {true, false, 3, -1 - 0.8f},  // the killing hit still takes the extra
  };
  for (const Case& c : cases) {
    talents->弱点感知I = c.one;
    talents->弱点感知II = c.two;
    monster->mon_hp = c.hp_before;
    shoot();
    step();
    EXPECT_FLOAT_EQ(monster->mon_hp, c.hp_after) << c.one << c.two << " from " << c.hp_before;
  }
}

TEST_F(BowArrowTest, WeaknessSenseBonusesAreTalliedRounded) {
  auto& tally = scene.create("TalentDateManager")->add_component<TalentDateManager>();
  talents->弱点感知I = true;
  monster->mon_hp = 50;
  for (int i = 0; i < 2; ++i) {
    shoot();
    step();
  }
  EXPECT_EQ(tally.extra_damage, 2);  // 0.8 a hit, rounded to 1 each time
  monster->mon_hp = 99;              // above 70 % after the hit: no bonus, nothing tallied
  shoot();
  step();
  EXPECT_EQ(tally.extra_damage, 2);
}

TEST_F(BowArrowTest, BloodthirstHealsAShareOfTheDamage) {
  set_attack(1000);
  struct Case {
    bool one, two;
    float share;
  };
  const Case cases[] = {
      {true, false, 0.03f}, {false, true, 0.06f}, {true, true, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    talents->嗜血I = c.one;
    talents->嗜血II = c.two;
    monster->mon_hp = monster->mon_maxhp = 1e6f;
    hero->p_current_hp = 10;
    shoot();
    step();
    float damage = 1e6f - monster->mon_hp;
    ASSERT_GE(damage, 900);
    ASSERT_LE(damage, 1100);
    EXPECT_EQ(hero->p_current_hp, 10 + engine::round_even(damage * c.share)) << c.one << c.two;
  }
}

}  // namespace
}  // namespace ck
