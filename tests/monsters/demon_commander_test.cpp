/*
 * Checks the Demon Commander's eye from its opening to its end. The commander's second skill
 * places an eye near the hero, and the eye then runs on scene frames, firing rings and, after
 * twenty seconds, healing the commander held in slot 3 of the director's boss list. Tests that
 * follow the eye through time therefore register the commander there first and move the hero far
 * away. The heal function is also called directly to check its upper end.
 */
#include "monsters/demon_commander.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "monsters/boss_scene.hpp"

namespace ck {
namespace {

using engine::Vec2;

class DemonCommanderTest : public test::BossScene {
 protected:
  engine::Template eye_tpl{"eye",
                           [this](engine::GameObject& root) {
                             // The builder captures the fixture to reach bullet_tpl, which has to
                             // outlive the eyes pointing at it.
                             auto& eye = root.add_component<恶魔统领_魔眼技能>();
                             eye.球形子弹 = &bullet_tpl;
                             eye.num = 8;
                             eye.bullet_speed = 1;
                           },
                           {},
                           true};
  std::vector<恶魔统领_魔眼技能*> eyes() {
    std::vector<恶魔统领_魔眼技能*> out;
    scene.each<恶魔统领_魔眼技能>([&out](恶魔统领_魔眼技能& e) { out.push_back(&e); });
    return out;
  }
  // The scripted Commander at 1000 of 10000 health, and an eye of its own.
  恶魔统领_球形子弹技能& commander_with_eye() {
    auto& commander = boss<恶魔统领_球形子弹技能>({0, 0});
    commander.get_component<怪物属性>()->mon_hp = 1000;
    // The eye looks for its commander in this slot; with the slot empty it neither heals nor
    // closes.
    director->batch_boss_prefabs[3] = commander.object_ref();
    commander.召唤物 = &eye_tpl;
    commander.技能CD_2 = 10;
    commander.boos_skill_2();
    return commander;
  }
};

TEST_F(DemonCommanderTest, OpensAnEyeSevenUnitsAboveBelowRightOrLeftOfTheHero) {
  auto& commander = boss<恶魔统领_球形子弹技能>({0, 0});
  commander.召唤物 = &eye_tpl;
  const Vec2 hero_at = hero_obj->position2();
  // The side can differ from one eye to the next, so the check accepts any of the four and is
  // repeated over sixteen eyes.
  for (int i = 0; i < 16; ++i) {
    commander.技能CD_2 = 10;
    commander.boos_skill_2();
    EXPECT_EQ(commander.技能CD_2, 0);
  }
  const auto opened = eyes();
  ASSERT_EQ(opened.size(), 16u);
  for (auto* eye : opened) {
    const Vec2 d = eye->game_object().position2() - hero_at;
    EXPECT_TRUE((d.x == 0 && std::abs(d.y) == 7) || (d.y == 0 && std::abs(d.x) == 7))
        << d.x << ", " << d.y;
  }
  commander.技能CD_2 = 9.9f;
  commander.boos_skill_2();
  EXPECT_EQ(eyes().size(), 16u);
}

TEST_F(DemonCommanderTest, TheEyeFiresARingEveryTwoAndAHalfSeconds) {
  commander_with_eye();
  hero_obj->set_world_position(Vec2{100, 100});  // out of the way of the rings
  // Frames of 0.02 s add up to the thresholds within a frame.
  frames(123);
  EXPECT_TRUE(bullets().empty());
  frames(3);  // 2.5 s
  EXPECT_EQ(bullets().size(), 8u);
  // 253 frames in all make 5.06 s; the first ring is then about 2.5 s old, so both rings of 8 are
  // counted.
  frames(127);  // 5 s: the first ring still flies (3 s), a second has come
  EXPECT_EQ(bullets().size(), 16u);
}

TEST_F(DemonCommanderTest, AfterTwentySecondsTheEyeHealsTheCommanderBeyondNothingAndCloses) {
  auto& commander = commander_with_eye();
  hero_obj->set_world_position(Vec2{100, 100});
  frames(998);
  EXPECT_EQ(commander.get_component<怪物属性>()->mon_hp, 1000);
  frames(3);  // 20 s
  // The heal is 0.15 of the maximum health: 1000 + 0.15 x 10000 = 2500.
  EXPECT_EQ(commander.get_component<怪物属性>()->mon_hp, 2500);
  EXPECT_TRUE(eyes().empty());
}

TEST_F(DemonCommanderTest, TheHealHasNoCap) {
  auto& commander = boss<恶魔统领_球形子弹技能>({0, 0});
  auto* attributes = commander.get_component<怪物属性>();
  attributes->mon_hp = 9900;
  回血(commander.game_object(), 0.15f);
  // 9900 + 1500 = 11400, above the maximum of 10000.
  EXPECT_EQ(attributes->mon_hp, 11400);
}

TEST_F(DemonCommanderTest, WithoutTheScriptedCommanderTheEyeStaysAndKeepsFiring) {
  auto& commander = commander_with_eye();
  director->batch_boss_prefabs[3] = {};  // an endless copy's eye: the scripted one is gone
  hero_obj->set_world_position(Vec2{100, 100});
  frames(1100);  // 22 s
  EXPECT_EQ(eyes().size(), 1u);
  EXPECT_EQ(commander.get_component<怪物属性>()->mon_hp, 1000);
  EXPECT_FALSE(bullets().empty());
}

}  // namespace
}  // namespace ck
