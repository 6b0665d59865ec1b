#include "scene/forest_and_lairs.hpp"

#include <gtest/gtest.h>

#include "common/messages.hpp"
#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/field_tables.hpp"
#include "scene/forest_tuning.hpp"
#include "scene/guidance.hpp"
#include "scene/world_tuning.hpp"
#include "ui/lair_level_warning.hpp"
#include "world/ancient_ruins.hpp"
#include "world/death_abyss.hpp"
#include "world/forest_manager.hpp"
#include "world/purgatory.hpp"
#include "world/trial_tower.hpp"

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

// The mage guild's panel in the default scene, with the run started and the panel open.
class LairEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    scene.frame(1.0 / 60);
    hero = scene.find(scene_names::kHero);
    home = hero->position2();
  }
  void open_panel() { scene.find(scene_names::kMageGuildPanel)->set_active(true); }
  bool panel_shown() { return scene.find(scene_names::kMageGuildPanel)->active_in_hierarchy(); }
  std::string text_of(const char* name) {
    auto* t = scene.find(name)->get_component_in_children<engine::Text>();
    return t ? std::string(t->text()) : "";
  }
  bool hero_at(const char* point) {
    return engine::length(hero->position2() - scene.find(point)->position2()) < 0.2f;
  }
  engine::Scene scene{5};
  engine::GameObject* hero = nullptr;
  engine::Vec2 home;
};

// Each entry sends the hero to its lair, summons its boss and closes the panel; the way home on
// the HUD brings him back from every lair.
TEST_F(LairEntriesTest, EachEntryLeadsToItsLairAndTheWayHomeLeadsBack) {
  ThingsManager::instance->coin = 20000;
  scene.records().get<Item_SO>("神话星石").itemCount = 1;
  struct Case {
    const char* button;
    const char* point;
    const std::vector<engine::ObjectRef>* bosses;
  };
  const Case cases[] = {
      {scene_names::kLairButtons[0], scene_names::kAncientRuinsPoint,
       &远古遗迹管理器::instance->boss_list},
      {scene_names::kLairButtons[1], scene_names::kPurgatoryPoint,
       &炼狱管理器::instance->boss_list},
      {scene_names::kLairButtons[2], scene_names::kTrialTowerPoint,
       &试炼之塔管理器::instance->boss_list},
      {scene_names::kLairButtons[3], scene_names::kDeathAbyssPoint,
       &死亡深渊管理器::instance->boss_list},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    open_panel();
    ASSERT_TRUE(click_button(scene, c.button));
    EXPECT_TRUE(hero_at(c.point));
    EXPECT_FALSE(panel_shown());
    EXPECT_EQ(c.bosses->size(), 1u);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kHomeButton));
    EXPECT_TRUE(hero_at(scene_names::kCrystalPoint));
  }
  EXPECT_EQ(ThingsManager::instance->coin, 0);
}

// A refused entry leaves the hero in town and the panel open: the tower without its ticket, the
// ruins while their dragon rests (its line counting the seconds down).
TEST_F(LairEntriesTest, RefusedEntriesKeepTheHeroInTownAndTheLinesSayWhy) {
  open_panel();
  EXPECT_EQ(text_of(scene_names::kLairStatusLabels[0]), "千年青龙 · 可挑战");
  EXPECT_EQ(text_of(scene_names::kLairButtons[2]), "试炼之塔第0层");
  EXPECT_EQ(text_of(scene_names::kLairButtons[3]), "死亡深渊第0层");

  ThingsManager::instance->coin = 19999;
  scene.records().get<Item_SO>("神话星石").itemCount = 1;
  ASSERT_TRUE(click_button(scene, scene_names::kLairButtons[2]));
  EXPECT_EQ(hero->position2(), home);
  EXPECT_TRUE(panel_shown());
  EXPECT_TRUE(试炼之塔管理器::instance->boss_list.empty());

  远古遗迹管理器& ruins = *远古遗迹管理器::instance;
  ruins.进入CD = true;  // as the dragon's death leaves it
  scene.time_scale = 1;
  for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60);
  ASSERT_TRUE(click_button(scene, scene_names::kLairButtons[0]));
  EXPECT_EQ(hero->position2(), home);
  EXPECT_TRUE(panel_shown());
  EXPECT_TRUE(ruins.boss_list.empty());
  EXPECT_EQ(text_of(scene_names::kLairStatusLabels[0]),
            engine::format("千年青龙 · {0}秒后重生", ruins.设置重生时间 - 1));

  试炼之塔管理器::instance->layers = 7;
  死亡深渊管理器::instance->layers = 12;
  scene.frame(1.0 / 60);
  EXPECT_EQ(text_of(scene_names::kLairButtons[2]), "试炼之塔第7层");
  EXPECT_EQ(text_of(scene_names::kLairButtons[3]), "死亡深渊第12层");
}

// A hero below a lair's recommended level who enters it is told so in a toast the moment he
// arrives; at that level, or when the entry is refused, no such toast.
TEST_F(LairEntriesTest, AHeroBelowTheRecommendedLevelIsWarnedOnArrival) {
  auto warnings = [&] {
    int n = 0;
    for (const engine::ObjectRef& c : MesManager::instance->mes_parent->children())
      if (const auto* t = c->get_component_in_children<engine::Text>();
          t && std::string(t->text()).find("推荐") != std::string::npos)
        ++n;
    return n;
  };
  const float purgatory_hp = forest::kFieldBosses[4].numbers.hp;
  const int recommended = guidance::recommended_level(purgatory_hp);
  ASSERT_GT(recommended, 1);
  open_panel();
  ASSERT_TRUE(click_button(scene, scene_names::kLairButtons[1]));
  ASSERT_TRUE(hero_at(scene_names::kPurgatoryPoint));
  EXPECT_EQ(warnings(), 1);
  bool named = false;
  for (const engine::ObjectRef& c : MesManager::instance->mes_parent->children())
    if (const auto* t = c->get_component_in_children<engine::Text>())
      named = named || std::string(t->text()) == lair_level_warning("炼狱", recommended, 1);
  EXPECT_TRUE(named);
  ASSERT_TRUE(click_button(scene, scene_names::kHomeButton));

  // Refused (the tower without its ticket): he stays home, unwarned.
  open_panel();
  ASSERT_TRUE(click_button(scene, scene_names::kLairButtons[2]));
  EXPECT_EQ(warnings(), 1);

  // At the recommended level: no word.
  人物属性::instance->p_lv =
      static_cast<float>(guidance::recommended_level(forest::kFieldBosses[5].numbers.hp));
  open_panel();
  ASSERT_TRUE(click_button(scene, scene_names::kLairButtons[3]));
  ASSERT_TRUE(hero_at(scene_names::kDeathAbyssPoint));
  EXPECT_EQ(warnings(), 1);
}

}  // namespace
}  // namespace ck
