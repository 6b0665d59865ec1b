// The autoplay walks to the astrologer and learns talents on his panel, along its path, as it can
// pay.
#include <gtest/gtest.h>

#include <string>

#include "defence/crystal.hpp"
#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"
#include "talents/talent_table.hpp"

namespace ck {
namespace {

class AutopilotTalentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    pilot.act(scene);  // presses start
    scene.frame(1.0 / 60);
    // The crystal fully upgraded, so that the coins go to the talents.
    scene.find(scene_names::kCrystal)->get_component<Crystal>()->crystal_lv = 14;
    ThingsManager::instance->初级红水晶 = 10;  // and no potion to buy
  }
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      pilot.act(scene);
      scene.frame(1.0 / 60);
    }
  }
  bool learned(const char* key) {
    return scene.find(std::string("天赋效果"))->find_child(key)->active_self();
  }
  engine::Scene scene{7};
  Autopilot pilot;
};

TEST_F(AutopilotTalentsTest, LearnsTheRootsWithCoinsThenFollowsThePathAsStonesCome) {
  ThingsManager::instance->coin = 700 + 50;  // the three roots and the reserve
  play(600);
  EXPECT_TRUE(learned("锋利"));
  EXPECT_TRUE(learned("体魄"));
  EXPECT_TRUE(learned("启灵"));
  EXPECT_FALSE(learned("战意"));  // it needs star stones
  EXPECT_EQ(ThingsManager::instance->coin, 50);
  EXPECT_FALSE(scene.find(scene_names::kAstrologerPanel)->active_self());

  ThingsManager::instance->coin = 600 + 50;
  scene.records().get<Item_SO>(talents::kCommonStone).itemCount = 2;
  play(600);
  EXPECT_TRUE(learned("战意"));  // the first on the path within reach
  EXPECT_EQ(scene.records().get<Item_SO>(talents::kCommonStone).itemCount, 0);
}

// The allies' tiers are on the panel's second page: it turns to it for them. The clones wait for a
// legendary star stone to summon one with.
TEST_F(AutopilotTalentsTest, TurnsToTheAlliesPageAndLearnsTheClonesOnceAStoneIsHeld) {
  for (const char* root : {"锋利", "体魄", "启灵"})
    scene.find("天赋效果")->find_child(root)->set_active(true);
  ThingsManager::instance->coin = 700 + 900 + 50;
  play(600);
  EXPECT_TRUE(learned("勇气与信念I"));
  EXPECT_FALSE(learned("玩家分身I"));
  EXPECT_EQ(ThingsManager::instance->coin, 900 + 50);

  scene.records().get<Item_SO>(talents::kLegendStone).itemCount = 1;
  play(600);
  EXPECT_TRUE(learned("玩家分身I"));
  EXPECT_TRUE(scene.find(scene_names::kSummonCloneButton)->active_self());
}

}  // namespace
}  // namespace ck
