#include "hero/hero_attributes.hpp"

#include <gtest/gtest.h>

#include "engine/sprite.hpp"
#include "talents/talent_flags.hpp"
#include "world/trial_tower.hpp"

namespace ck {
namespace {

using engine::Color;
using engine::ObjectRef;
using engine::Scene;

// A bare hero: his object with a sprite and the attributes, started by one fixed step.
class HeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero_obj = scene.create("玩家");
    hero_obj->tag = "Player";
    hero_obj->add_component<engine::SpriteRenderer>().color = Color{0.2f, 0.4f, 0.6f, 1};
    hero = &hero_obj->add_component<人物属性>();
    step();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  TalentStaste& talents() {
    if (!TalentStaste::instance) scene.create("talents")->add_component<TalentStaste>();
    return *TalentStaste::instance;
  }
  Scene scene{11};
  ObjectRef hero_obj;
  人物属性* hero = nullptr;
};

TEST_F(HeroTest, StartsAtLevelOneWithTheAuthoredValues) {
  EXPECT_EQ(人物属性::instance, hero);
  EXPECT_EQ(hero->p_lv, 1);
  EXPECT_EQ(hero->p_maxhp, 102);
  EXPECT_EQ(hero->p_current_hp, 102);
  EXPECT_EQ(hero->p_maxmp, 11);
  EXPECT_EQ(hero->total_atk, 20);
  EXPECT_EQ(hero->总暴击率, 5);
  EXPECT_EQ(hero->总暴击伤害, 100);
  EXPECT_FLOAT_EQ(hero->p_total_speed, 1.5f);
  // round(102 x 0.02) = round(2.04) = 2 health, round(11 x 0.02) = round(0.22) = 0 mana.
  EXPECT_EQ(hero->p_total_hp_recovery, 2);
  EXPECT_EQ(hero->p_total_mp_recovery, 0);
}

TEST_F(HeroTest, SecondHeroDestroysItself) {
  人物属性& second = scene.create("copy")->add_component<人物属性>();
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(人物属性::instance, hero);
}

TEST_F(HeroTest, TenExperienceGivesOneLevelPerStep) {
  hero->p_exp = 10;
  const float levels[] = {2, 3, 4, 5, 5};
  const float surplus[] = {9, 7, 4, 0, 0};
  for (int i = 0; i < 5; ++i) {
    step();
    EXPECT_EQ(hero->p_lv, levels[i]) << "step " << i;
    EXPECT_EQ(hero->p_exp, surplus[i]) << "step " << i;
  }
}

TEST_F(HeroTest, LevelTwoValuesAndTheFullRefill) {
  hero->p_current_hp = 3;
  hero->p_extra_hp = 7;
  hero->p_exp = 1;
  step();
  EXPECT_EQ(hero->p_lv, 2);
  EXPECT_EQ(hero->p_base_hp, 216);
  EXPECT_EQ(hero->p_current_hp, 216 + 7);
  EXPECT_EQ(hero->p_base_mp, 22);
  EXPECT_EQ(hero->p_base_atk, 22);
  EXPECT_FLOAT_EQ(hero->基础暴击率, 5.075f);
  EXPECT_FLOAT_EQ(hero->基础暴击伤害, 100.5f);
  EXPECT_EQ(hero->p_extra_speed, 3);
  step();  // the totals follow at the next step
  EXPECT_FLOAT_EQ(hero->p_total_speed, 1.5f / 1.03f);
  EXPECT_EQ(hero->p_maxhp, 223);
}

TEST_F(HeroTest, LevelCurveMatchesItsClosedForm) {
  hero->p_exp = 20 * 19 / 2;  // exactly enough for level 20
  step(40);
  ASSERT_EQ(hero->p_lv, 20);
  EXPECT_EQ(hero->p_exp, 0);
  EXPECT_EQ(hero->p_base_hp, 20 * (4 * 20 + 100));
  EXPECT_EQ(hero->p_base_mp, 11 * 20);
  EXPECT_EQ(hero->p_base_atk, 19 + 20 * 21 / 2);
  EXPECT_EQ(hero->p_extra_speed, 3 * 19);
}

TEST_F(HeroTest, SpeedGainDropsFromThreeToTwoAfterLevelFifty) {
  hero->p_lv = 49;
  hero->p_extra_speed = 100;
  hero->p_exp = 49;
  step();
  EXPECT_EQ(hero->p_lv, 50);
  EXPECT_EQ(hero->p_extra_speed, 103);
  hero->p_exp = 50;
  step();
  EXPECT_EQ(hero->p_lv, 51);
  EXPECT_EQ(hero->p_extra_speed, 105);
  hero->p_exp = 51;
  step();
  EXPECT_EQ(hero->p_extra_speed, 107);
}

TEST_F(HeroTest, RegeneratesOncePerSecondAndClampsOnlyFromAbove) {
  hero->p_current_hp = 50;
  hero->p_current_mp = 0;
  // The tick timer sums fixed steps of 0.02 s in single precision: 50 of them make 0.99999958,
  // so a second is 51 steps, counting the one SetUp ran; the overshoot is dropped at the tick.
  int steps = 1;
  while (hero->p_current_hp == 50 && steps < 60) {
    step();
    ++steps;
  }
  EXPECT_EQ(steps, 51);
  EXPECT_EQ(hero->p_current_hp, 52);
  EXPECT_EQ(hero->p_current_mp, 0);  // round(0.22) = 0 mana a second
  step(50);
  EXPECT_EQ(hero->p_current_hp, 52);  // not before the next full second, from 0 again
  step();
  EXPECT_EQ(hero->p_current_hp, 54);

  hero->p_current_hp = -30;  // no lower clamp
  step();
  EXPECT_EQ(hero->p_current_hp, -30);
  hero->p_current_hp = 500;  // an overheal lasts until the next step
  step();
  EXPECT_EQ(hero->p_current_hp, 102);
}

TEST_F(HeroTest, RegenerationRatesFollowTheTalentTiers) {
  struct Case {
    bool one, two;
    float hp, mp;
  };
  // Level 1: 102 health and 11 mana.
  const Case cases[] = {{false, false, 2, 0}, {true, false, 3, 0}, {false, true, 5, 0}};
  hero->p_extra_mp = 89;  // 100 mana: round(2) / round(3) / round(4.5) = 4
  const float mp_rates[] = {2, 3, 4};
  for (int i = 0; i < 3; ++i) {
    talents().野性呼吸I = talents().明镜I = cases[i].one;
    talents().野性呼吸II = talents().明镜II = cases[i].two;
    step();
    EXPECT_EQ(hero->p_total_hp_recovery, cases[i].hp) << i;  // round(4.59) = 5
    EXPECT_EQ(hero->p_total_mp_recovery, mp_rates[i]) << i;
  }
}

TEST_F(HeroTest, GrowthAddsAfterTheRefill) {
  talents().成长 = true;
  hero->p_exp = 1;
  step();
  EXPECT_EQ(hero->p_extra_hp, 10);
  EXPECT_EQ(hero->p_extra_atk, 2);
  EXPECT_EQ(hero->p_current_hp, 216);  // refilled to base + old extra, before the 10
}

TEST_F(HeroTest, SavageryTwoReplacesTierOneAtTheNextLevelUp) {
  talents().野蛮I = true;
  hero->p_exp = 1;
  step();
  EXPECT_EQ(hero->p_extra_atk, 1);  // round(216 x 0.005) = round(1.08)
  talents().野蛮I = false;
  talents().野蛮II = true;
  step(5);
  EXPECT_EQ(hero->p_extra_atk, 1);  // nothing changes before a level-up
  hero->p_exp = 2;
  step();
  EXPECT_EQ(hero->p_base_hp, 336);
  EXPECT_EQ(hero->p_extra_atk, 5);  // round(336 x 0.015) = round(5.04), the old 1 taken back
}

// To_Damage draws the spread first, then the roll; a copy of the generator predicts both.
struct Draw {
  float spread, roll;
};
Draw predict(engine::Random copy, float atk) {
  float spread = engine::round_even(copy.range(-0.1f * atk, 0.1f * atk));
  return {spread, copy.range(0.0f, 100.0f)};
}

TEST_F(HeroTest, CriticalRollIncludesTheExactRate) {
  hero->total_atk = 100;
  for (int i = 0; i < 200; ++i) {
    Draw d = predict(scene.random(), 100);
    hero->总暴击率 = d.roll;  // a roll exactly at the rate is critical
    hero->总暴击伤害 = 100;
    EXPECT_EQ(hero->To_Damage(), engine::round_even((100 + d.spread) * 2));
    EXPECT_TRUE(hero->is_big);
    d = predict(scene.random(), 100);
    hero->总暴击率 = std::nextafter(d.roll, -1.0f);
    EXPECT_EQ(hero->To_Damage(), 100 + d.spread);
    EXPECT_FALSE(hero->is_big);
    EXPECT_LE(std::abs(d.spread), 10);
  }
}

TEST_F(HeroTest, CriticalDamageOf150TriplesAHitWithoutSpread) {
  hero->total_atk = 100;
  hero->总暴击率 = 100;  // every hit critical
  hero->总暴击伤害 = 150;
  int seen = 0;
  for (int i = 0; i < 2000 && seen < 3; ++i) {
    Draw d = predict(scene.random(), 100);
    float dmg = hero->To_Damage();
    if (d.spread == 0) {
      EXPECT_EQ(dmg, 300);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 3);
}

TEST_F(HeroTest, DamageIntakeHasAFlatReductionAndAMinimumOfOne) {
  auto& tower = scene.create("试炼之塔")->add_component<试炼之塔管理器>();
  struct Case {
    float reduction, hit, lost;
  };
  const Case cases[] = {{0, 7, 7}, {50, 30, 1}, {50, 50, 1}, {50, 50.5f, 0.5f}, {0, 0, 1}};
  for (const Case& c : cases) {
    tower.伤害减免 = c.reduction;
    hero->p_current_hp = 100;
    hero->take_damage(c.hit);
    EXPECT_FLOAT_EQ(hero->p_current_hp, 100 - c.lost) << c.reduction << " vs " << c.hit;
  }
}

TEST_F(HeroTest, HitFlashTurnsRedAndAlwaysRestoresTheStartTint) {
  auto* sprite = hero_obj->get_component<engine::SpriteRenderer>();
  const Color start = sprite->color;
  hero->take_damage(5);
  EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
  for (int i = 0; i < 6; ++i) scene.frame(1.0 / 60);  // 0.1 s
  hero->take_damage(5);                               // a second hit inside the flash
  for (int i = 0; i < 7; ++i) scene.frame(1.0 / 60);  // first restore due at 0.2 s
  EXPECT_EQ(sprite->color, start);
  for (int i = 0; i < 12; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(sprite->color, start);
}

}  // namespace
}  // namespace ck
