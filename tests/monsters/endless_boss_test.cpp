/*
 * Checks what endless mode adds to the bosses: burst objects that land around the hero, and copies
 * whose health follows the wave number. The burst tests use the Cerberus as the boss and call its
 * third skill with the timer set by hand. The health test builds its own small scene instead of
 * using the fixture.
 */
#include "monsters/endless_boss.hpp"

#include <gtest/gtest.h>

#include "monsters/boss_scene.hpp"
#include "monsters/cerberus.hpp"

namespace ck {
namespace {

using engine::Vec2;

class EndlessBurstTest : public test::BossScene {};

// The count is the wave divided by 30 in whole numbers, but at least 1: 25 gives 0 and so 1, 89
// gives 2, 90 gives 3.
TEST(EndlessBurstCount, OneUntilWaveSixtyThenOneMoreEveryThirtyWaves) {
  const std::pair<int, int> cases[] = {{25, 1}, {31, 1}, {59, 1}, {60, 2},
                                       {65, 2}, {89, 2}, {90, 3}};
  for (auto [wave, n] : cases) EXPECT_EQ(endless_burst_count(wave), n) << wave;
}

TEST_F(EndlessBurstTest, LandsInsideTheTenByTenSquareAroundTheHero) {
  open_endless(65);
  auto& cerberus = boss<地狱三头犬_球形子弹技能>({0, 0});
  cerberus.无尽模式爆裂子弹 = &marker_tpl;
  const Vec2 hero_at = hero_obj->position2();
  for (int round = 0; round < 20; ++round) {
    cerberus.技能CD_3 = 6;
    cerberus.boos_skill_3();
    EXPECT_EQ(cerberus.技能CD_3, 0);
  }
  const auto landed = markers();
  ASSERT_EQ(landed.size(), 40u);  // two a burst at wave 65
  for (Vec2 p : landed) {
    EXPECT_LE(std::abs(p.x - hero_at.x), 5.0f);
    EXPECT_LE(std::abs(p.y - hero_at.y), 5.0f);
  }
}

// The fixture starts without a game manager, so the first call runs with endless mode closed and
// must not even reset the timer.
TEST_F(EndlessBurstTest, NothingBelowSixSecondsOrOutsideEndlessMode) {
  auto& cerberus = boss<地狱三头犬_球形子弹技能>({0, 0});
  cerberus.无尽模式爆裂子弹 = &marker_tpl;
  cerberus.技能CD_3 = 10;
  cerberus.boos_skill_3();  // endless mode closed
  EXPECT_TRUE(markers().empty());
  EXPECT_EQ(cerberus.技能CD_3, 10);
  open_endless(40);
  cerberus.技能CD_3 = 5.9f;
  cerberus.boos_skill_3();
  EXPECT_TRUE(markers().empty());
}

TEST(EndlessDouble, TakesTheWaveTimesTenThousandInEndlessModeOnly) {
  for (bool endless : {false, true}) {
    SCOPED_TRACE(endless);
    // A fresh scene for each pass keeps the two game managers apart.
    engine::Scene arena;
    auto& director = arena.create("MonsterMangaer")->add_component<MonsterMangaer>();
    director.batchs = 40;
    director.set_enabled(false);
    arena.create("游戏管理器")->add_component<游戏管理器>().无尽模式 = endless;
    engine::ObjectRef copy = arena.create("copy");
    auto& attributes = copy->add_component<怪物属性>();
    attributes.mon_hp = attributes.mon_maxhp = 1234;
    copy->add_component<无尽模式BOSS分身>();
    // The copy takes its health once the scene runs: 40 x 10000 = 400000.
    arena.frame(engine::Scene::kFixedStep);
    EXPECT_EQ(attributes.mon_hp, endless ? 400000 : 1234);
    EXPECT_EQ(attributes.mon_maxhp, endless ? 400000 : 1234);
  }
}

}  // namespace
}  // namespace ck
