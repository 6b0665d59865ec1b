// The town's NPCs, the training rooms and the ways home in the default scene, played through the
// stick and the buttons a person uses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/navigation.hpp"
#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/economy_tuning.hpp"
#include "scene/npc_table.hpp"
#include "scene/town_tuning.hpp"
#include "scene/world_map.hpp"
#include "talents/passive_records.hpp"
#include "world/training_grounds.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// Entry i must belong to the same room as town::kTrainingMonsters[i] and
// scene_names::kTrainingRoomButtons[i]: the room test walks all three tables with one index, so
// reordering one of them alone makes it fail.
constexpr const char* kRoomPoints[9] = {"初级经验传送点", "中级经验传送点", "高级经验传送点",
                                        "初级技能传送点", "中级技能传送点", "高级技能传送点",
                                        "初级金币传送点", "中级金币传送点", "高级金币传送点"};

// Each test gets its own fixture object and so its own freshly built scene with seed 11. Nothing a
// test opens, buys or kills carries over to the next.
class TownNpcsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    // The run stays paused until this button fires. A failed ASSERT in SetUp also skips the test
    // body, so no test goes on to play a paused scene.
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    scene.frame(1.0 / 60);
    hero = scene.find(scene_names::kHero);
  }
  // False for an object that is missing as well as for one hidden by itself or by an inactive
  // parent.
  bool shown(const char* name) {
    GameObject* o = scene.find(name);
    return o && o->active_in_hierarchy();
  }
  bool click(const char* name) { return click_button(scene, name); }
  // Advances in frames of 1/60 s, so play(1.5) is about 90 frames.
  void play(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) scene.frame(1.0 / 60);
  }
  // Stands the hero a few steps south of the NPC and walks him north into it until `panel` opens.
  bool walk_into(const char* npc, const char* panel) {
    const Vec2 at = scene.find(npc)->position2();
    hero->set_world_position(at + Vec2{0, -3});
    scene.input().set_stick(0, 1);
    // Stops at the first frame that shows the panel and gives up after 120 frames, or 2 s of
    // walking. A panel that is already open ends the loop before the hero moves, so callers close
    // it first.
    for (int i = 0; i < 120 && !shown(panel); ++i) scene.frame(1.0 / 60);
    // The stick keeps its value until it is set again; without this the hero would go on walking
    // north through the frames that follow.
    scene.input().set_stick(0, 0);
    return shown(panel);
  }
  Vec2 point(const char* name) { return scene.find(name)->position2(); }
  // Compares by distance with a tolerance of 0.2, not by exact position. Both names are looked up
  // without a null check, so `name` must exist in the scene.
  bool hero_at(const char* name) { return engine::length(hero->position2() - point(name)) < 0.2f; }
  Scene scene{11};
  GameObject* hero = nullptr;
};

// Each NPC of the table stands where its row puts it, looks as its row says, and walking into it
// opens its row's panel, which its close button closes.
TEST_F(TownNpcsTest, WalkingIntoEachNpcOpensItsPanelWhichItsCloseButtonCloses) {
  for (const town::NpcRow& row : town::kNpcs) {
    SCOPED_TRACE(row.key);
    const GameObject* npc = scene.find(row.key);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->position2(), row.position);
    EXPECT_EQ(npc->get_component<engine::SpriteRenderer>()->sprite, row.icon);
    EXPECT_EQ(npc->get_component_in_children<engine::WorldText>()->text, row.key);
    EXPECT_FALSE(shown(row.panel));
    ASSERT_TRUE(walk_into(row.key, row.panel));
    // Walking on through and out leaves it open.
    scene.input().set_stick(0, 1);
    play(1.5);
    scene.input().set_stick(0, 0);
    EXPECT_TRUE(shown(row.panel));
    ASSERT_TRUE(click(scene_names::close_button(row.panel).c_str()));
    EXPECT_FALSE(shown(row.panel));
  }
}

// The forge, the exchanges and the merchant's rarer goods are reached at their NPCs, each panel
// whole (no other piece made a second panel of the same name), and they trade from there.
TEST_F(TownNpcsTest, TheEconomysGoodsAreOnTheirNpcsPanels) {
  struct Case {
    const char* npc;
    const char* panel;
    std::vector<const char*> buttons;
  };
  const Case cases[] = {
      {scene_names::kBlacksmith,
       scene_names::kBlacksmithPanel,
       {"打开锻造按钮", "打开升阶按钮", "打开熔炼按钮", "屠龙者锻造按钮"}},
      {scene_names::kFlowerSpirit,
       scene_names::kFlowerSpiritPanel,
       {"兑换金币按钮", "兑换神话星石按钮"}},
      {scene_names::kPaladin, scene_names::kPaladinPanel, {"兑换灵巧按钮", "兑换锐利按钮"}},
      {scene_names::kMerchant,
       scene_names::kMerchantPanel,
       {scene_names::kBuyPotionButtons[5], "购买封印宝箱按钮", "购买沙雕按钮",
        "购买虚无之炎按钮"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npc);
    for (const char* b : c.buttons) EXPECT_FALSE(shown(b)) << b;
    ASSERT_TRUE(walk_into(c.npc, c.panel));
    for (const char* b : c.buttons) EXPECT_TRUE(shown(b)) << b;
    // The close button hides them all: they are on the panel the NPC opens.
    ASSERT_TRUE(click(scene_names::close_button(c.panel).c_str()));
    for (const char* b : c.buttons) EXPECT_FALSE(shown(b)) << b;
  }
}

// The pet's three shortcuts are hidden in a new run; the sand sculpture, bought at the merchant,
// shows them, once per run.
TEST_F(TownNpcsTest, ThePetsShortcutsAppearOnlyOnceTheSandSculptureIsBought) {
  auto pets_shown = [&] {
    EXPECT_TRUE(click(scene_names::kHeroDetailsButton));
    EXPECT_TRUE(click(scene_names::kPanelButtons[2]));
    EXPECT_TRUE(shown(scene_names::kPetPanel));
    int n = 0;
    for (const char* pet : scene_names::kPetButtons) n += shown(pet) ? 1 : 0;
    EXPECT_TRUE(click(scene_names::kCloseDetailsButton));
    return n;
  };
  EXPECT_EQ(pets_shown(), 0);
  ASSERT_TRUE(walk_into(scene_names::kMerchant, scene_names::kMerchantPanel));
  // One coin short: refused, and the shortcuts stay hidden.
  ThingsManager::instance->coin = town::kSandSculptureCoins - 1;
  ASSERT_TRUE(click("购买沙雕按钮"));
  EXPECT_EQ(ThingsManager::instance->coin, town::kSandSculptureCoins - 1);
  EXPECT_EQ(pets_shown(), 0);
  ThingsManager::instance->coin = town::kSandSculptureCoins;
  ASSERT_TRUE(click("购买沙雕按钮"));
  EXPECT_EQ(ThingsManager::instance->coin, 0);
  EXPECT_FALSE(shown("购买沙雕按钮"));  // bought once
  EXPECT_EQ(pets_shown(), 3);
  // A new run hides them again and offers the sculpture anew.
  scene.request_reload();
  scene.frame(1.0 / 60);
  scene.frame(1.0 / 60);
  ASSERT_TRUE(click(scene_names::kStartButton));
  scene.frame(1.0 / 60);
  hero = scene.find(scene_names::kHero);
  EXPECT_EQ(pets_shown(), 0);
  ASSERT_TRUE(walk_into(scene_names::kMerchant, scene_names::kMerchantPanel));
  EXPECT_TRUE(shown("购买沙雕按钮"));
}

TEST_F(TownNpcsTest, TheShopAndTheCrystalAreOnTheirNpcsPanels) {
  EXPECT_FALSE(shown(scene_names::kBuyPotionButtons[0]));
  EXPECT_FALSE(shown(scene_names::kCrystalUpgradeButton));
  EXPECT_TRUE(shown(scene_names::kDrinkPotionButtons[0]));  // the potions stay on the HUD
  ASSERT_TRUE(walk_into(scene_names::kMerchant, scene_names::kMerchantPanel));
  for (const char* buy : scene_names::kBuyPotionButtons) EXPECT_TRUE(shown(buy)) << buy;
  ASSERT_TRUE(walk_into(scene_names::kMageGuild, scene_names::kMageGuildPanel));
  EXPECT_TRUE(shown(scene_names::kCrystalUpgradeButton));
  EXPECT_TRUE(shown(scene_names::kHurryButton));
  scene.frame(1.0 / 60);
  EXPECT_EQ(scene.find("水晶血量")->get_component<engine::Text>()->text(), "3000/3000");
}

// Forged at the blacksmith's, an artifact shows its passive's icon, which the talents' piece
// made: the forge found it whichever piece came first.
TEST_F(TownNpcsTest, ForgingShowsTheArtifactsPassiveIcon) {
  ThingsManager::instance->coin = town::kForgeCoins[2];
  scene.records().get<Item_SO>("魔矿石").itemCount = 5;
  scene.records().get<Item_SO>("传说星石").itemCount = 10;
  ASSERT_TRUE(walk_into(scene_names::kBlacksmith, scene_names::kBlacksmithPanel));
  EXPECT_FALSE(shown(scene_names::kPassiveIcons[2]));
  ASSERT_TRUE(click(scene_names::kForgeButtons[2]));
  EXPECT_TRUE(shown(scene_names::kPassiveIcons[2]));
  EXPECT_FALSE(shown(scene_names::kPassiveIcons[0]));
  scene.frame(1.0 / 60);
  EXPECT_EQ(scene.records().get<PassiveSkill_SO>("水晶箭").Lv, 1);
  ASSERT_TRUE(click(scene_names::kBlacksmithTabButtons[1]));
  EXPECT_TRUE(shown(scene_names::kAscensionPanels[2]));
  EXPECT_FALSE(shown(scene_names::kAscensionPanels[0]));
}

TEST_F(TownNpcsTest, EveryTrainingRoomFillsAroundItsPointAndTheWayHomeClearsIt) {
  for (std::size_t i = 0; i < world::kTrainingRooms.size(); ++i) {
    const world::TrainingRoom& room = world::kTrainingRooms[i].room;
    const town::TrainingMonster& kind = room.monster;
    SCOPED_TRACE(room.key);
    ASSERT_TRUE(walk_into(scene_names::kTrainingHall, scene_names::kTrainingScreen));
    const std::string caption = scene.find(scene_names::kTrainingRoomButtons[i])
                                    ->get_component_in_children<engine::Text>()
                                    ->text();
    EXPECT_EQ(caption.rfind(room.key, 0), 0u) << caption;
    ASSERT_TRUE(click(scene_names::kTrainingRoomButtons[i]));
    EXPECT_FALSE(shown(scene_names::kTrainingScreen));
    EXPECT_TRUE(hero_at(kRoomPoints[i]));
    EXPECT_TRUE(scene.nav_mesh().is_walkable(point(kRoomPoints[i])));
    play(3.0);
    // The hero shoots from where he stands, so a few may have died already.
    ASSERT_FALSE(ExerciseManager::instance->mon_list.empty());
    for (engine::ObjectRef m : ExerciseManager::instance->mon_list) {
      EXPECT_EQ(m->name, std::string(room.key) + "怪");
      EXPECT_LE(engine::length(m->position2() - point(kRoomPoints[i])),
                town::kTrainingSpread * 1.5f);
      EXPECT_EQ(m->get_component<怪物属性>()->drop_exp, kind.exp);
    }
    // The way home is on screen in the room.
    ASSERT_TRUE(click(scene_names::kHomeButton));
    EXPECT_TRUE(hero_at(scene_names::kCrystalPoint));
    EXPECT_TRUE(ExerciseManager::instance->mon_list.empty());
    play(3.0);
    EXPECT_TRUE(ExerciseManager::instance->mon_list.empty());
  }
}

TEST_F(TownNpcsTest, TheMageGuildSendsTheHeroToTheForestAndTheWayHomeBringsHimBack) {
  ASSERT_TRUE(walk_into(scene_names::kMageGuild, scene_names::kMageGuildPanel));
  ASSERT_TRUE(click(scene_names::kForestButton));
  EXPECT_TRUE(hero_at(scene_names::kStarryForestPoint));
  EXPECT_FALSE(shown(scene_names::kMageGuildPanel));
  // Tests the spot where the hero really stands, which may lie up to 0.2 from the named point.
  EXPECT_TRUE(scene.nav_mesh().is_walkable(hero->position2()));
  ASSERT_TRUE(click(scene_names::kHomeButton));
  EXPECT_TRUE(hero_at(scene_names::kCrystalPoint));
}

TEST_F(TownNpcsTest, ThePetsShortcutsOpenTheirPanelsFromTheHeroDetails) {
  ASSERT_TRUE(walk_into(scene_names::kMerchant, scene_names::kMerchantPanel));
  ThingsManager::instance->coin = town::kSandSculptureCoins;
  ASSERT_TRUE(click("购买沙雕按钮"));
  ASSERT_TRUE(click(scene_names::close_button(scene_names::kMerchantPanel).c_str()));
  const char* panels[3] = {scene_names::kAstrologerPanel, scene_names::kSkillMasterPanel,
                           scene_names::kMerchantPanel};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(scene_names::kPetButtons[i]);
    ASSERT_TRUE(click(scene_names::kHeroDetailsButton));
    ASSERT_TRUE(click(scene_names::kPanelButtons[2]));
    ASSERT_TRUE(click(scene_names::kPetButtons[i]));
    EXPECT_FALSE(shown(scene_names::kHeroDetailsPanel));
    EXPECT_TRUE(shown(panels[i]));
    ASSERT_TRUE(click(scene_names::close_button(panels[i]).c_str()));
  }
}

}  // namespace
}  // namespace ck
