/*
 * Checks that the chimera's summoning waits for its timer to reach 5, creates three objects at the
 * boss's position and sets the timer back to 0.
 */
#include "monsters/chimera.hpp"

#include <gtest/gtest.h>

#include "monsters/boss_scene.hpp"

namespace ck {
namespace {

class ChimeraTest : public test::BossScene {};

TEST_F(ChimeraTest, SummonsThreeAtItsFeetEveryFiveSecondsAtMost) {
  auto& chimera = boss<合成兽_球形子弹技能>({2, 1});
  chimera.召唤物 = &marker_tpl;
  chimera.技能CD_2 = 4.9f;
  chimera.boos_skill_2();
  EXPECT_TRUE(markers().empty());
  chimera.技能CD_2 = 5;
  chimera.boos_skill_2();
  const auto summons = markers();
  ASSERT_EQ(summons.size(), 3u);
  for (engine::Vec2 p : summons) EXPECT_EQ(p, (engine::Vec2{2, 1}));
  EXPECT_EQ(chimera.技能CD_2, 0);
  // The timer is now 0, so a second call adds nothing to the three.
  chimera.boos_skill_2();
  EXPECT_EQ(markers().size(), 3u);
}

}  // namespace
}  // namespace ck
