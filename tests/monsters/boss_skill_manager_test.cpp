/*
 * Checks the directions of fan, straight and ring volleys as plain functions, then the launcher
 * that turns them into bullets. The direction tests need no scene and compare angles relative to
 * an aim or base vector. The launcher tests go through BossSkillManager::instance, which they can
 * use once the fixture has added that component to the scene. They read position, velocity and
 * owner from the created bullets, mostly without running a frame, so the values are those given at
 * launch.
 */
#include "monsters/boss_skill_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "monsters/boss_scene.hpp"

namespace ck {
namespace {

using engine::Vec2;

using engine::angle_of;

TEST(VolleyDirections, FansSpreadAroundTheAimWithTheExtraBulletOnTheNegativeSide) {
  struct Case {
    int num;
    std::vector<float> offsets;  // degrees from the aim
  };
  // The offsets follow (i - num / 2) x 15 with whole division: 4 bullets start at -2 x 15 = -30
  // and end at 15, while 7 start at -3 x 15 = -45 and end at 45.
  const Case cases[] = {
      {4, {-30, -15, 0, 15}},
      {5, {-30, -15, 0, 15, 30}},
      {6, {-45, -30, -15, 0, 15, 30}},
      {7, {-45, -30, -15, 0, 15, 30, 45}},
  };
  const Vec2 aim{0, -1};  // the hero straight below
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    const std::vector<Vec2> d = fan_directions(aim, c.num, 15);
    ASSERT_EQ(d.size(), c.offsets.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
      // The remainder folds the difference into -180 to 180, so that angles on either side of the
      // wrap still compare equal.
      EXPECT_NEAR(std::remainder(angle_of(d[i]) - angle_of(aim), 360.0f), c.offsets[i], 1e-3f);
      EXPECT_NEAR(engine::length(d[i]), 1.0f, 1e-5f);
    }
  }
}

TEST(VolleyDirections, RingsUseWholeDegreesSoSevenLeavesAWiderGap) {
  struct Case {
    int num;
    std::vector<float> angles;  // from the base direction
  };
  // The step is 360 / num in whole degrees: 360 / 7 gives 51, so the seventh bullet is at 6 x 51 =
  // 306.
  const Case cases[] = {
      {8, {0, 45, 90, 135, 180, 225, 270, 315}},
      {7, {0, 51, 102, 153, 204, 255, 306}},  // 306 + 54 = 360
  };
  // Straight up is 90 degrees, which the check below subtracts.
  const Vec2 base{0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    const std::vector<Vec2> d = ring_directions(base, c.num);
    ASSERT_EQ(d.size(), c.angles.size());
    for (std::size_t i = 0; i < d.size(); ++i)
      EXPECT_NEAR(std::remainder(angle_of(d[i]) - 90.0f - c.angles[i], 360.0f), 0.0f, 1e-3f);
  }
}

TEST(VolleyDirections, AStraightSpreadKeepsTheVerticalSpeedAndNarrowsSideways) {
  const Vec2 aim{0.6f, 0.8f};
  const std::vector<Vec2> d = straight_directions(aim, 3);  // 1, 121 and 241 degrees
  ASSERT_EQ(d.size(), 3u);
  const float rad = 3.14159265f / 180.0f;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(d[i].y, 0.8f);
    // Only x is scaled: for the second bullet 0.6 x cos 121 is about -0.31, which with y at 0.8
    // gives a length of about 0.86.
    EXPECT_NEAR(d[i].x, 0.6f * std::cos((120.0f * static_cast<float>(i) + 1) * rad), 1e-5f);
  }
  EXPECT_LT(engine::length(d[1]), 1.0f);  // not renormalised
}

TEST(VolleyDirections, NoBulletsForACountOfZeroOrLess) {
  for (int num : {0, -3}) {
    EXPECT_TRUE(fan_directions({1, 0}, num, 15).empty());
    EXPECT_TRUE(straight_directions({1, 0}, num).empty());
    EXPECT_TRUE(ring_directions({1, 0}, num).empty());
  }
}

class VolleyTest : public test::BossScene {};

TEST_F(VolleyTest, AFanFliesFromItsSourceAtTheHeroOwnedByTheSource) {
  // A volley needs just an object to start from, so a bare Marker stands where a skill component
  // would be.
  auto& cerberus = boss<test::BossScene::Marker>({0, 0}, 5000);
  // Four bullets, 15 degrees apart, at speed 6.
  BossSkillManager::instance->发射扇形散弹(bullet_tpl, 4, 15, 6, cerberus.game_object());
  const auto fired = bullets();
  ASSERT_EQ(fired.size(), 4u);
  for (球形子弹* b : fired) {
    EXPECT_EQ(b->game_object().position2(), (Vec2{0, 0}));
    EXPECT_NEAR(engine::length(b->get_component<engine::Body>()->velocity), 6.0f, 1e-4f);
    EXPECT_EQ(b->所属BOSS.boss(), cerberus.object_ref());
  }
  // The bullet at offset 0 (the third of four) flies straight at the hero below.
  const Vec2 v = fired[2]->get_component<engine::Body>()->velocity;
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, -6.0f, 1e-5f);
}

TEST_F(VolleyTest, ZeroBulletsCreateNothing) {
  auto& source = boss<test::BossScene::Marker>({0, 0});
  BossSkillManager::instance->发射扇形散弹(bullet_tpl, 0, 15, 6, source.game_object());
  BossSkillManager::instance->发射直形散弹(bullet_tpl, 0, 6, source.game_object());
  BossSkillManager::instance->发射圆形散弹(bullet_tpl, 0, 6, source.game_object());
  EXPECT_TRUE(bullets().empty());
}

TEST_F(VolleyTest, ARingStartsFromTheDirectionFromTheLauncherToTheWorldPointAbove) {
  // With the launcher at the origin the first bullet flies straight up, wherever the source is.
  auto& source = boss<test::BossScene::Marker>({30, 4});
  // The source at {30, 4} sets where the bullets start but not their direction, which is what the
  // two checks on the first bullet tell apart.
  BossSkillManager::instance->发射圆形散弹(bullet_tpl, 8, 2, source.game_object());
  const auto fired = bullets();
  ASSERT_EQ(fired.size(), 8u);
  const Vec2 first = fired[0]->get_component<engine::Body>()->velocity;
  EXPECT_NEAR(first.x, 0.0f, 1e-5f);
  EXPECT_NEAR(first.y, 2.0f, 1e-5f);
  EXPECT_EQ(fired[0]->game_object().position2(), (Vec2{30, 4}));
}

TEST_F(VolleyTest, ALaunchedSkillIsPushedOnceTowardTheHero) {
  auto& monster = boss<test::BossScene::Marker>({0, 0});
  BossSkillManager::instance->发射类技能(monster.game_object(), bullet_tpl, 50);
  // The push is a force, so the velocity shows only after a step: 50 x 0.02 = 1 unit a second for
  // a mass of 1.
  frames(1);
  ASSERT_EQ(bullets().size(), 1u);
  const Vec2 v = bullets()[0]->get_component<engine::Body>()->velocity;
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, -50 * 0.02f, 1e-5f);  // force x step / mass, toward the hero below
}

}  // namespace
}  // namespace ck
