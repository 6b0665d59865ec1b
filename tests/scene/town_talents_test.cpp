// The talent tree as the town authors it, learned through the astrologer's panel.
#include <gtest/gtest.h>

#include <string>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "common/messages.hpp"
#include "economy/exchanges.hpp"
#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/economy_tuning.hpp"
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
    // The pet's shortcut opens the astrologer's panel from anywhere, once the sand sculpture is
    // bought (its price given, so that the coins are as they were).
    ThingsManager::instance->coin += town::kSandSculptureCoins;
    scene.find("沙雕")->get_component<沙雕>()->购买();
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
  // Turns to the talent's page, taps it and presses learn, as a player does; false when a button
  // could not be pressed.
  bool learn(const town::TalentEntry& e) {
    const char* tab =
        scene_names::kTalentPageTabs[static_cast<std::size_t>(town::talent_page(e.branch))];
    return scene.find(tab)->get_component<engine::Button>()->click() &&
           button_of(e.key).get_component<engine::Button>()->click() &&
           scene.find(scene_names::kLearnTalentButton)->get_component<engine::Button>()->click();
  }
  bool learn(const char* key) {
    for (const town::TalentEntry& e : town::kTalentTree)
      if (std::string_view(e.key) == key) return learn(e);
    ADD_FAILURE() << key << " is not in the tree";
    return false;
  }
  bool learned(const char* key) { return talent(key).talen_skill->active_self(); }
  // Plenty of coins and of every star stone.
  void rich() {
    ThingsManager::instance->coin = 1e6f;
    for (const char* stone : {town::kCommonStone, town::kRareStone, town::kEpicStone,
                              town::kLegendStone, town::kMythStone})
      scene.records().get<Item_SO>(stone).itemCount = 100;
  }
  // How many toasts showing `text` are on screen.
  int toasts(const std::string& text) {
    int n = 0;
    scene.each<Text_Prefab>([&](Text_Prefab& t) {
      if (const engine::Text* label = t.text.try_get(); label && label->text() == text) ++n;
    });
    return n;
  }
  // Kills `n` wave monsters at once, away from the hero.
  void kill_monsters(int n) {
    const engine::Template& monster = default_templates().wave_monsters[0];
    for (int i = 0; i < n; ++i)
      scene.instantiate(monster, engine::Vec3{-40, static_cast<float>(i % 10), 0})
          ->get_component<怪物属性>()
          ->mon_hp = 0;
    scene.frame(1.0 / 60);
    scene.frame(1.0 / 60);
  }
  int blessing_panels() {
    int panels = 0;
    scene.each<祝福面板初始化>([&](祝福面板初始化&) { ++panels; });
    return panels;
  }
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
  rich();
  ThingsManager& things = *ThingsManager::instance;
  float price = 0;
  for (const town::TalentEntry& e : town::kTalentTree) {
    ASSERT_TRUE(learn(e)) << e.key;
    EXPECT_EQ(TalentManager::instance->ta_name->text(), e.name);
    EXPECT_TRUE(learned(e.key)) << e.key;
    price += static_cast<float>(e.coin);
  }
  EXPECT_EQ(things.coin, 1e6f - price);
  scene.frame(1.0 / 60);
  const TalentStaste& flags = *TalentStaste::instance;
  EXPECT_TRUE(flags.野性呼吸II && !flags.野性呼吸I);
  EXPECT_TRUE(flags.弱点感知II && !flags.弱点感知I);
  EXPECT_TRUE(flags.天籁II && !flags.天籁I);
  EXPECT_TRUE(flags.绝对防御 && flags.奥术大师 && flags.成长 && flags.魔法分身);
  EXPECT_EQ(人物属性::instance->p_extra_speed, 10 + 20 + 35);
  // The five tiers of each ally line, in order: the threshold 120, 100, 85, 85, 70, the doubled
  // bonuses, and the last clone tier's rules.
  EXPECT_EQ(勇气与信念管理器::instance->祝福所需数量, 70);
  EXPECT_EQ(勇气与信念管理器::instance->祝福_攻击值, 50);
  EXPECT_EQ(玩家分身管理器::instance->玩家分身上限, 2);
  EXPECT_EQ(玩家分身管理器::instance->所需魔术值, 1200);
}

// Each tier of the blessings and of the clones needs the tier before it: tapped out of order it
// is refused and charges nothing; learned twice, the second press is refused too.
TEST_F(TownTalentsTest, TheAllyTiersAreLearnedOnlyEachAfterTheOneBefore) {
  rich();
  const ThingsManager& things = *ThingsManager::instance;
  for (const char* line : {"勇气与信念", "玩家分身"}) {
    const std::string tiers[] = {"I", "II", "III", "IV", "V"};
    for (std::size_t t = 0; t < std::size(tiers); ++t) {
      const std::string key = line + tiers[t];
      if (t + 1 < std::size(tiers)) {
        const std::string next = line + tiers[t + 1];
        const float coins = things.coin;
        const int epic = scene.records().get<Item_SO>(town::kEpicStone).itemCount;
        const int refusals = toasts("请先激活前置天赋");
        ASSERT_TRUE(learn(next.c_str()));
        EXPECT_FALSE(learned(next.c_str())) << next << " before " << key;
        EXPECT_EQ(toasts("请先激活前置天赋"), refusals + 1) << next;
        EXPECT_EQ(things.coin, coins) << next;
        EXPECT_EQ(scene.records().get<Item_SO>(town::kEpicStone).itemCount, epic) << next;
      }
      ASSERT_TRUE(learn(key.c_str()));
      EXPECT_TRUE(learned(key.c_str())) << key;
      const float coins = things.coin;
      const int repeats = toasts("无法重复占星！");
      ASSERT_TRUE(learn(key.c_str()));
      EXPECT_EQ(toasts("无法重复占星！"), repeats + 1) << key;
      EXPECT_EQ(things.coin, coins) << key;
    }
  }
}

// Kills count toward a blessing only once 勇气与信念I is learned; its 120th kill opens a panel of
// three different offers in the middle of the screen.
TEST_F(TownTalentsTest, CourageAndFaithIMakesBlessingsAppearAfterKills) {
  kill_monsters(130);
  EXPECT_EQ(勇气与信念管理器::instance->杀敌数, 0);
  EXPECT_EQ(blessing_panels(), 0);

  ThingsManager::instance->coin = 1500;
  ASSERT_TRUE(learn("勇气与信念I"));
  ASSERT_TRUE(learned("勇气与信念I"));
  kill_monsters(119);
  EXPECT_EQ(blessing_panels(), 0);
  kill_monsters(1);
  ASSERT_EQ(blessing_panels(), 1);
  EXPECT_EQ(勇气与信念管理器::instance->杀敌数, 0);
  int offers = 0;
  scene.each<祝福选择>([&](祝福选择&) { ++offers; });
  EXPECT_EQ(offers, 3);
}

// 玩家分身I shows the summon button, which then summons a clone for mana and a legendary stone.
TEST_F(TownTalentsTest, HeroCloneIShowsTheSummonButton) {
  GameObject& summon = *scene.find(scene_names::kSummonCloneButton);
  EXPECT_FALSE(summon.active_self());
  ThingsManager::instance->coin = 2000;
  ASSERT_TRUE(learn("玩家分身I"));
  scene.frame(1.0 / 60);
  ASSERT_TRUE(summon.active_in_hierarchy());
  EXPECT_TRUE(TalentStaste::instance->魔法分身);

  人物属性& hero = *人物属性::instance;
  hero.p_extra_mp = 500;
  scene.frame(1.0 / 60);
  hero.p_current_mp = hero.p_maxmp;
  Item_SO& legend = scene.records().get<Item_SO>(town::kLegendStone);
  legend.itemCount = 1;
  ASSERT_TRUE(summon.get_component<engine::Button>()->click());
  EXPECT_EQ(玩家分身管理器::instance->已召唤分身数量, 1);
  EXPECT_EQ(legend.itemCount, 0);
  EXPECT_TRUE(玩家分身管理器::instance->玩家分身.alive());
}

}  // namespace
}  // namespace ck
