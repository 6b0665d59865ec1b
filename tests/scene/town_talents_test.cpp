// The talent tree as the town authors it, learned through the astrologer's panel.
#include <gtest/gtest.h>

#include <string>

#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/talent_tuning.hpp"
#include "talents/talent_flags.hpp"
#include "talents/talent_tree.hpp"

namespace ck {
namespace {

using engine::GameObject;

class TownTalentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    scene.find(scene_names::kStartButton)->get_component<engine::Button>()->click();
    EXPECT_FALSE(scene.find(scene_names::kAstrologerPanel)->active_self());
    // The pet's shortcut opens the astrologer's panel from anywhere.
    for (const char* b : {scene_names::kHeroDetailsButton, scene_names::kPanelButtons[2],
                          scene_names::kPetButtons[0]}) {
      scene.find(b)->get_component<engine::Button>()->click();
      scene.frame(1.0 / 60);
    }
    ASSERT_TRUE(scene.find(scene_names::kAstrologerPanel)->active_in_hierarchy());
  }
  GameObject& button_of(const char* key) {
    GameObject* b = scene.find(std::string("天赋_") + key);
    EXPECT_NE(b, nullptr) << key;
    return *b;
  }
  TalentButton& talent(const char* key) { return *button_of(key).get_component<TalentButton>(); }
  engine::Scene scene{5};
};

TEST_F(TownTalentsTest, EveryTalentHasAButtonAHiddenEffectAndAPrerequisiteThatCanBeMet) {
  for (const town::TalentEntry& e : town::kTalentTree) {
    TalentButton& b = talent(e.key);
    ASSERT_TRUE(b.talen_skill.alive()) << e.key;
    EXPECT_FALSE(b.talen_skill->active_self()) << e.key;
    EXPECT_EQ(b.talenDate->talentName, e.name);
    ASSERT_TRUE(b.技能前置条件.alive()) << e.key;
    if (!e.pre) {
      EXPECT_TRUE(b.技能前置条件->active_in_hierarchy()) << e.key << ": a root is always open";
      EXPECT_EQ(b.typeA, nullptr) << e.key << ": the roots cost coins only";
    } else {
      EXPECT_EQ(b.技能前置条件, talent(e.pre).talen_skill) << e.key;
    }
    std::string key = e.key;
    if (key.ends_with("II")) {  // tier II needs tier I
      EXPECT_EQ(std::string(e.pre), key.substr(0, key.size() - 1)) << e.key;
    }
  }
}

TEST_F(TownTalentsTest, TheWholeTreeCanBeLearnedInTheWindowInItsOrder) {
  ThingsManager& things = *ThingsManager::instance;
  things.coin = 1e6f;
  for (const char* stone : {town::kCommonStone, town::kRareStone, town::kEpicStone,
                            town::kLegendStone, town::kMythStone})
    scene.records().get<Item_SO>(stone).itemCount = 100;
  float price = 0;
  auto* learn = scene.find(scene_names::kLearnTalentButton)->get_component<engine::Button>();
  for (const town::TalentEntry& e : town::kTalentTree) {
    ASSERT_TRUE(button_of(e.key).get_component<engine::Button>()->click()) << e.key;
    EXPECT_EQ(TalentManager::instance->ta_name->text(), e.name);
    ASSERT_TRUE(learn->click());
    EXPECT_TRUE(talent(e.key).talen_skill->active_self()) << e.key;
    price += static_cast<float>(e.coin);
  }
  EXPECT_EQ(things.coin, 1e6f - price);
  scene.frame(1.0 / 60);
  const TalentStaste& flags = *TalentStaste::instance;
  EXPECT_TRUE(flags.野性呼吸II && !flags.野性呼吸I);
  EXPECT_TRUE(flags.弱点感知II && !flags.弱点感知I);
  EXPECT_TRUE(flags.天籁II && !flags.天籁I);
  EXPECT_TRUE(flags.绝对防御 && flags.奥术大师 && flags.成长);
  EXPECT_EQ(人物属性::instance->p_extra_speed, 10 + 20 + 35);
}

}  // namespace
}  // namespace ck
