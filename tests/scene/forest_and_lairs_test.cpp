#include "scene/forest_and_lairs.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "scene/default_scene.hpp"
#include "scene/forest_tuning.hpp"
#include "scene/world_tuning.hpp"
#include "world/death_abyss.hpp"
#include "world/forest_manager.hpp"

namespace ck {
namespace {

// The default scene's forest fills its bands and places its bosses in the forest zone, and the
// abyss summons its gate at its spawn point, with the run started.
TEST(ForestAndLairsTest, TheForestFillsItsBandsAndTheAbyssSummonsItsGate) {
  engine::Scene scene{3};
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  scene.time_scale = 1;  // as the start button does
  const double end = scene.time() + 10.5;
  while (scene.time() < end) scene.frame(1.0 / 60);
  星夜森林野怪管理器* forest = 星夜森林野怪管理器::instance;
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->蘑菇怪个数, 3);
  EXPECT_EQ(forest->野怪狼人个数, 3);
  EXPECT_EQ(forest->森林恶鬼个数, 3);
  for (const auto& m : forest->蘑菇怪列表) {
    const engine::Vec2 p = m->position2();
    EXPECT_TRUE(p.y >= world::kForestBottom - 1 && p.y <= world::kForestMiddle2 + 1) << p.y;
  }
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(forest->boss(i).alive());
    const engine::Vec2 p = forest->boss(i)->position2();
    EXPECT_NEAR(p.x, world::kForestBossSpots[static_cast<std::size_t>(i)].x, 20);
  }
  死亡深渊管理器* abyss = 死亡深渊管理器::instance;
  ASSERT_NE(abyss, nullptr);
  abyss->前往死亡深渊();
  ASSERT_EQ(abyss->boss_list.size(), 1u);
  EXPECT_EQ(abyss->boss_list.front()->position2(),
            scene.find(scene_names::kDeathAbyssBossSpawn)->position2());
}

}  // namespace
}  // namespace ck
