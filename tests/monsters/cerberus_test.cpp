#include "monsters/cerberus.hpp"

#include <gtest/gtest.h>

#include "monsters/boss_scene.hpp"

namespace ck {
namespace {

class CerberusTest : public test::BossScene {};

TEST_F(CerberusTest, AKilledCerberusSplitsIntoThreeCopiesOnce) {
  auto& cerberus = boss<地狱三头犬_球形子弹技能>({3, 4});
  cerberus.分裂的狱三头犬 = &marker_tpl;
  cerberus.get_component<怪物属性>()->mon_hp = 0;
  frames(1);  // the death at the fixed step splits it
  EXPECT_FALSE(cerberus.alive());
  const auto copies = markers();
  ASSERT_EQ(copies.size(), 3u);
  for (engine::Vec2 p : copies) EXPECT_EQ(p, (engine::Vec2{3, 4}));
}

TEST_F(CerberusTest, ASecondSplitDoesNothing) {
  auto& cerberus = boss<地狱三头犬_球形子弹技能>({0, 0});
  cerberus.分裂的狱三头犬 = &marker_tpl;
  cerberus.boos_skill_2();
  cerberus.boos_skill_2();
  EXPECT_EQ(markers().size(), 3u);
}

TEST_F(CerberusTest, ACopyWithoutASplitTemplateNeverSplits) {
  auto& copy = boss<地狱三头犬_球形子弹技能>({0, 0});
  copy.boos_skill_2();
  copy.分裂的狱三头犬 = &marker_tpl;  // the flag was not set by the empty call
  copy.boos_skill_2();
  EXPECT_EQ(markers().size(), 3u);
}

}  // namespace
}  // namespace ck
