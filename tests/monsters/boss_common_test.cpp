/*
 * Checks when the bosses' fan volleys fire, how many bullets each boss fires, and how a rotation
 * is interpolated. The fan tests give a skill component the fixture's bullet template, bring its
 * timer to a chosen value, call 扇形发射 directly and count the orb bullets then in the scene. No
 * frame runs in between, so the timer holds just what the test put there.
 */
#include "monsters/boss_common.hpp"

#include <gtest/gtest.h>

#include "monsters/boss_scene.hpp"
#include "monsters/cerberus.hpp"
#include "monsters/chimera.hpp"
#include "monsters/demon_commander.hpp"
#include "monsters/giant_goblin.hpp"
#include "monsters/great_dragon.hpp"
#include "monsters/marshal.hpp"

namespace ck {
namespace {

class FanShotTest : public test::BossScene {
 protected:
  // The bullets of one fan of `skills`, whose timer is set to the threshold first.
  template <class Skills, class Bullet>
  std::size_t fan_of(Skills& skills, Bullet bullet, float& timer) {
    // The bosses name their template field and their timer differently, so the field comes as a
    // pointer to member and the timer by reference.
    skills.*bullet = &bullet_tpl;
    timer = 2;
    skills.扇形发射();
    const std::size_t n = bullets().size();
    // Clears the scene so that the next boss's count starts from zero.
    for (球形子弹* b : bullets()) scene.destroy(b->object_ref());
    return n;
  }
};

TEST_F(FanShotTest, FiresOnlyOnceItsTimerHasReachedTwoSeconds) {
  auto& cerberus = boss<地狱三头犬_球形子弹技能>({0, 0});
  cerberus.地狱三头犬_球形子弹 = &bullet_tpl;
  cerberus.bullet_speed = 4;
  // The refused volley leaves the timer alone, so 1.9 + 0.1 reaches the threshold of 2.
  cerberus.update(1.9f);
  cerberus.扇形发射();
  EXPECT_TRUE(bullets().empty());
  EXPECT_FLOAT_EQ(cerberus.技能CD, 1.9f);
  cerberus.update(0.1f);
  cerberus.扇形发射();
  EXPECT_EQ(bullets().size(), 4u);
  EXPECT_EQ(cerberus.技能CD, 0);
  cerberus.扇形发射();  // straight after: still cooling down
  EXPECT_EQ(bullets().size(), 4u);
}

TEST_F(FanShotTest, EachBossFiresItsOwnCount) {
  auto& a = boss<地狱三头犬_球形子弹技能>({0, 0});
  EXPECT_EQ(fan_of(a, &地狱三头犬_球形子弹技能::地狱三头犬_球形子弹, a.技能CD), 4u);
  auto& b = boss<合成兽_球形子弹技能>({0, 0});
  EXPECT_EQ(fan_of(b, &合成兽_球形子弹技能::合成兽_球形子弹, b.技能CD_1), 5u);
  auto& c = boss<巨型哥布林_球形子弹技能>({0, 0});
  EXPECT_EQ(fan_of(c, &巨型哥布林_球形子弹技能::巨型哥布林_球形子弹, c.技能CD_1), 5u);
  auto& d = boss<恶魔统领_球形子弹技能>({0, 0});
  EXPECT_EQ(fan_of(d, &恶魔统领_球形子弹技能::恶魔统领_球形子弹, d.技能CD_1), 6u);
  auto& e = boss<巨龙_球形子弹技能>({0, 0});
  EXPECT_EQ(fan_of(e, &巨龙_球形子弹技能::巨龙_球形子弹, e.技能CD_1), 6u);
  auto& f = boss<魔王主帅_球形子弹技能>({0, 0});
  EXPECT_EQ(fan_of(f, &魔王主帅_球形子弹技能::魔王主帅_球形子弹, f.技能CD_1), 7u);
}

TEST_F(FanShotTest, EverySkillTimerCountsUpWithTheFrames) {
  auto& commander = boss<恶魔统领_球形子弹技能>({0, 0});
  frames(50);  // one second
  EXPECT_NEAR(commander.技能CD_1, 1.0f, 1e-4f);
  EXPECT_NEAR(commander.技能CD_2, 1.0f, 1e-4f);
  EXPECT_NEAR(commander.技能CD_3, 1.0f, 1e-4f);
}

// From 170 to -170 the shorter way is 20 degrees, so half of it gives 170 + 10 = 180.
TEST(BossRotation, InterpolatesAlongTheShorterWayRound) {
  EXPECT_FLOAT_EQ(interpolate_rotation(0, 90, 0.5f), 45);
  EXPECT_FLOAT_EQ(interpolate_rotation(170, -170, 0.5f), 180);  // across 180, not back through 0
  EXPECT_FLOAT_EQ(interpolate_rotation(10, 50, 3), 50);         // a fraction beyond 1 arrives
}

}  // namespace
}  // namespace ck
