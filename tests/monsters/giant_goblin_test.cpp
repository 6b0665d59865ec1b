/*
 * Checks the Giant Goblin's scatter, from the drop to the ring of bullets. The goblin's second
 * skill puts a scatter object at the hero's position and resets its timer; after two seconds of
 * frames the scatter is replaced by twelve orb bullets. The owner and its attack have to pass from
 * goblin to scatter to bullet.
 */
#include "monsters/giant_goblin.hpp"

#include <gtest/gtest.h>

#include "monsters/boss_scene.hpp"

namespace ck {
namespace {

class GiantGoblinTest : public test::BossScene {
 protected:
  // The numbers of the ring live on this template, not on the goblin.
  engine::Template scatter_tpl{"scatter",
                               [this](engine::GameObject& root) {
                                 auto& burst = root.add_component<巨型哥布林_球形子弹爆裂>();
                                 burst.球形子弹 = &bullet_tpl;
                                 burst.num = 12;
                                 burst.bullet_speed = 3;
                               },
                               {},
                               true};
  int scatters() {
    int n = 0;
    scene.each<巨型哥布林_球形子弹爆裂>([&n](auto&) { ++n; });
    return n;
  }
};

TEST_F(GiantGoblinTest, DropsAScatterOnTheHeroThatBurstsIntoARingTwoSecondsLater) {
  auto& goblin = boss<巨型哥布林_球形子弹技能>({0, 5}, 4000);
  goblin.球形散弹 = &scatter_tpl;
  goblin.技能CD_2 = 5;
  goblin.boos_skill_2();
  EXPECT_EQ(goblin.技能CD_2, 0);
  ASSERT_EQ(scatters(), 1);
  hero_obj->set_world_position(engine::Vec2{40, 40});  // the hero steps away from the scatter
  // The burst is bracketed: 98 x 0.02 = 1.96 s is too early, 101 frames make 2.02 s.
  frames(98);                                          // 1.96 s
  EXPECT_TRUE(bullets().empty());
  frames(3);  // 2 s, within a frame of summed steps
  const auto ring = bullets();
  ASSERT_EQ(ring.size(), 12u);
  EXPECT_EQ(scatters(), 0);
  for (球形子弹* b : ring) {
    EXPECT_EQ(b->game_object().position2(), (engine::Vec2{0, -10}));  // where the hero stood
    // The scatter is gone by now, so each bullet must name the goblin itself and carry its attack.
    EXPECT_EQ(b->所属BOSS.boss(), goblin.object_ref());
    EXPECT_EQ(b->所属BOSS.attack(), 4000);
  }
}

TEST_F(GiantGoblinTest, NoScatterBeforeFiveSeconds) {
  auto& goblin = boss<巨型哥布林_球形子弹技能>({0, 5});
  goblin.球形散弹 = &scatter_tpl;
  goblin.技能CD_2 = 4.99f;
  goblin.boos_skill_2();
  EXPECT_EQ(scatters(), 0);
}

}  // namespace
}  // namespace ck
