// The HUD in the default scene, played through its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allies/blessings.hpp"
#include "defence/crystal.hpp"
#include "defence/wave_director.hpp"
#include "economy/item_records.hpp"
#include "engine/audio.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/town_tuning.hpp"
#include "ui/attribute_panel.hpp"
#include "ui/player_ui_info.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::Scene;

// Every test here starts with the run already going: the default scene is built, the start button
// pressed and one more frame run. Google Test makes a new fixture for each test, so coins, waves
// and panels changed by one test never reach the next. The helpers look objects up by name at each
// call and keep no pointers between frames.
class TownHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    // The start page holds the clock until its button is pressed, so this frame brings the scene
    // up without a fixed step; the one after the click is the first of the run.
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    scene.frame(1.0 / 60);
  }
  // Hidden parents count, so a control on a closed panel is not shown. A name that is not in the
  // scene gives false as well, so a false result alone does not prove that the object exists.
  bool shown(const char* name) {
    GameObject* o = scene.find(name);
    return o && o->active_in_hierarchy();
  }
  // False when the button cannot be pressed, for instance while its panel is hidden. Tests
  // therefore open the panel first and assert each click on the way.
  bool click(const char* name) { return click_button(scene, name); }
  Player_Ui_Info& info() { return *scene.find_component<Player_Ui_Info>(); }
  engine::SoundSource& music() {
    return *scene.find(scene_names::kBackgroundMusic)->get_component<engine::SoundSource>();
  }
  Crystal& crystal() { return *scene.find(scene_names::kCrystal)->get_component<Crystal>(); }
  Scene scene{5};
};

TEST_F(TownHudTest, StatusShowsTheHeroAndTheWaveFromTheStart) {
  EXPECT_EQ(info().t_lv->text(), "LV.1");
  EXPECT_EQ(info().t_hp->text(), "102/102");
  EXPECT_EQ(info().t_mp->text(), "11/11");
  EXPECT_FLOAT_EQ(info().s_hp->normalized(), 1.0f);
  EXPECT_FLOAT_EQ(info().s_exp->value(), 0.0f);
  EXPECT_EQ(info().t_batch->text(), "第1波");
  // The wave clock counts its first second as soon as it starts.
  EXPECT_EQ(info().倒计时->text(), "19S后来袭");
  // 180 frames of 1/60 s make 3 s, which takes the countdown from 19 to 16.
  for (int i = 0; i < 60 * 3; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(info().倒计时->text(), "16S后来袭");
  EXPECT_TRUE(music().is_playing());
}

TEST_F(TownHudTest, DetailsPanelTabsAndClose) {
  EXPECT_FALSE(shown(scene_names::kHeroDetailsPanel));
  EXPECT_FALSE(click(scene_names::kPanelButtons[0]));  // hidden with its panel
  ASSERT_TRUE(click(scene_names::kHeroDetailsButton));
  EXPECT_TRUE(shown(scene_names::kAttributePanel));
  // The panel was hidden until the click, so it gets a frame to write its texts before one is
  // read.
  scene.frame(1.0 / 60);
  GameObject* attributes = scene.find(scene_names::kAttributePanel);
  EXPECT_EQ(attributes->get_component<属性面板>()->攻击速度->text(), " 攻击速度:1.5");

  // In the order of kPanelButtons: the loop uses one index for the button and for the panel it
  // must show.
  const char* panels[] = {scene_names::kAttributePanel, scene_names::kBagPanel,
                          scene_names::kPetPanel, scene_names::kSettingsPanel};
  // The attribute panel is already up, so its button comes last: each press has to change the
  // page, and the return to 0 is the button's work, not the state left by opening.
  for (int pressed : {3, 1, 2, 0}) {
    ASSERT_TRUE(click(scene_names::kPanelButtons[static_cast<std::size_t>(pressed)]));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(panels[i]), i == pressed) << pressed << " " << i;
  }
  ASSERT_TRUE(click(scene_names::kCloseDetailsButton));
  EXPECT_FALSE(shown(scene_names::kHeroDetailsPanel));
}

TEST_F(TownHudTest, MusicButtonTwiceRestoresTheMusic) {
  ASSERT_TRUE(click(scene_names::kHeroDetailsButton));
  // The music button is on the settings tab, the fourth, and cannot be clicked until that tab is
  // shown.
  ASSERT_TRUE(click(scene_names::kPanelButtons[3]));
  ASSERT_TRUE(click(scene_names::kMusicButton));
  EXPECT_FALSE(music().is_playing());
  ASSERT_TRUE(click(scene_names::kMusicButton));
  EXPECT_TRUE(music().is_playing());
}

// A plain test without the fixture, because the fixture's SetUp would press the start button and
// let the clock run.
TEST(TownHudFirstFrameTest, TheFirstFrameShowsTrueValuesBeforeTimeRuns) {
  Scene scene;
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  // No fixed step has run, so the values below must be filled in by the frame itself and not by
  // the first step.
  ASSERT_EQ(scene.step_count(), 0u) << "the start page holds the clock";
  auto text = [&](const char* name) {
    return scene.find(name)->get_component<engine::Text>()->plain_text();
  };
  EXPECT_EQ(text("血量"), "102/102");
  EXPECT_EQ(text("魔法"), "11/11");
  EXPECT_EQ(text("水晶血量"), "3000/3000");
  EXPECT_EQ(text("防御阵文本"), "(魔法防御阵：未使用)");
  EXPECT_EQ(text("金币"), "0");
  // Only the potions the hero holds have their buttons: two small red, two small blue.
  for (std::size_t i = 0; i < scene_names::kDrinkPotionButtons.size(); ++i)
    EXPECT_EQ(scene.find(scene_names::kDrinkPotionButtons[i])->active_self(), i == 0 || i == 3)
        << scene_names::kDrinkPotionButtons[i];
  // The details, opened before the run starts, show the real totals.
  scene.find(scene_names::kHeroDetailsPanel)->set_active(true);
  // The start button is still not pressed; this frame only lets the newly shown panel fill in its
  // texts.
  scene.frame(1.0 / 60);
  EXPECT_EQ(text("属性_生命值"), " 生命值:102/102");
  EXPECT_EQ(text("属性_攻击力"), " 攻击力:20");
}

TEST_F(TownHudTest, EachCountInTheCornerReadsBesideItsIconAndCaption) {
  // The trial souls and the kills read ":" and the count, so the caption before them is what
  // says which count it is; the coins and skill points read the count alone, so their captions
  // bring the colon: every row reads "caption:count".
  struct Row {
    const char* value;
    const char* caption;
    const char* shown;  // the caption's text
    const char* text;   // null: not checked here
  };
  // The caption name plus 标题 or 图标 gives the caption's and the icon's object. It can differ from
  // the value's own name: 技能点数 goes with 技能点标题 and 技能点图标.
  const Row rows[] = {{"金币", "金币", "金币:", nullptr},
                      {"试炼之魂", "试炼之魂", "试炼之魂", ":0"},
                      {"技能点数", "技能点", "技能点:", nullptr},
                      {"杀敌数显示", "祝福杀敌", "祝福杀敌", ":0"}};
  // The kills' row shows while the blessing line is learned.
  勇气与信念管理器::instance->勇气与信念 = true;
  scene.frame(1.0 / 60);
  const auto& canvas = *scene.find_component<engine::Canvas>();
  auto on_canvas = [&](const std::string& name) -> GameObject* {  // other panels reuse names
    for (const engine::ObjectRef& child : canvas.game_object().children())
      if (child->name == name) return child.try_get();
    return nullptr;
  };
  // A missing object fails the check and gives an empty rectangle, so the loop goes on and reports
  // the other rows too.
  auto rect = [&](const std::string& name) {
    GameObject* o = on_canvas(name);
    EXPECT_TRUE(o && o->active_in_hierarchy()) << name;
    return o ? o->get_component<engine::UiRect>()->screen_rect(canvas) : engine::Rect{};
  };
  // Starts with the status block and grows by each finished row, so every row is compared with all
  // those before it.
  std::vector<engine::Rect> taken{rect("人物状态")};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    if (r.text) {
      EXPECT_EQ(on_canvas(r.value)->get_component<engine::Text>()->plain_text(), r.text);
    }
    EXPECT_EQ(on_canvas(std::string(r.caption) + "标题")->get_component<engine::Text>()->text(),
              r.shown);
    const engine::Rect icon = rect(std::string(r.caption) + "图标");
    const engine::Rect caption = rect(std::string(r.caption) + "标题");
    const engine::Rect value = rect(r.value);
    EXPECT_LE(icon.max.x, caption.min.x);
    EXPECT_LE(caption.max.x, value.min.x);
    EXPECT_FLOAT_EQ(caption.center().y, value.center().y);
    EXPECT_FLOAT_EQ(icon.center().y, value.center().y);
    // From the icon's lower corner to the value's upper one; the checks above have put icon,
    // caption and value in that order from left to right.
    const engine::Rect row{icon.min, value.max};
    for (const engine::Rect& other : taken)  // clear of the rows above and of the status block
      EXPECT_TRUE(row.max.y <= other.min.y || row.min.y >= other.max.y ||
                  row.max.x <= other.min.x || row.min.x >= other.max.x);
    taken.push_back(row);
  }
}

// The HUD's own buttons (skills, hero details, the way home, pause, the potions...) must each be
// reachable: one lying over another hides it from the pointer.
TEST_F(TownHudTest, NoHudButtonLiesOverAnother) {
  const auto& canvas = *scene.find_component<engine::Canvas>();
  struct Shown {
    std::string name;
    engine::Rect rect;
  };
  // Only active buttons directly under the canvas are gathered; those inside panels are left out,
  // since a panel may well cover the HUD.
  std::vector<Shown> buttons;
  for (const engine::ObjectRef& child : canvas.game_object().children()) {
    GameObject* o = child.try_get();
    if (o && o->active_in_hierarchy() && o->get_component<engine::Button>())
      buttons.push_back({o->name, o->get_component<engine::UiRect>()->screen_rect(canvas)});
  }
  // With an empty list the loops below would pass without comparing anything.
  ASSERT_GE(buttons.size(), 4u);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const engine::Rect& a = buttons[i].rect;
      const engine::Rect& b = buttons[j].rect;
      // Two rectangles are apart if a gap separates them on at least one axis. Touching edges are
      // allowed: one ending at x = 100 and another beginning at 100 pass.
      EXPECT_TRUE(a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y ||
                  b.max.y <= a.min.y)
          << buttons[i].name << " and " << buttons[j].name << " overlap";
    }
}

TEST_F(TownHudTest, TheBossBarShowsTheLivingWaveBossByNameAndGoesWithIt) {
  EXPECT_FALSE(shown("首领血条"));
  GameObject* boss = scene.find(kBossNames[0]);
  ASSERT_NE(boss, nullptr);
  // Switched on by hand, so the test need not play up to the boss's wave.
  boss->set_active(true);
  scene.frame(1.0 / 60);
  auto& attributes = *boss->get_component<怪物属性>();
  attributes.mon_hp = attributes.mon_maxhp / 4;
  scene.frame(1.0 / 60);
  ASSERT_TRUE(shown("首领血条"));
  EXPECT_EQ(scene.find("首领名字")->get_component<engine::Text>()->text(), kBossNames[0]);
  EXPECT_FLOAT_EQ(scene.find("首领血量条")->get_component<engine::Slider>()->value(), 0.25f);
  boss->set_active(false);
  scene.frame(1.0 / 60);
  EXPECT_FALSE(shown("首领血条"));
}

// A lair's boss stays alive far from town: its bar shows while the hero is in its lair, naming
// it rather than a boss elsewhere, and goes when he leaves.
TEST_F(TownHudTest, ALairsBossShowsItsBarOnlyWhileTheHeroIsNearIt) {
  // The lair buttons are on this panel and cannot be clicked while it is hidden.
  scene.find(scene_names::kMageGuildPanel)->set_active(true);
  ASSERT_TRUE(click(scene_names::kLairButtons[0]));
  scene.frame(1.0 / 60);
  ASSERT_TRUE(shown("首领血条"));
  EXPECT_EQ(scene.find("首领名字")->get_component<engine::Text>()->text(), "千年青龙");
  GameObject* hero = scene.find(scene_names::kHero);
  // The crystal's point stands for the town, out of the lair's reach.
  const engine::Vec2 home = scene.find(scene_names::kCrystalPoint)->position2();
  hero->set_world_position({home.x, home.y, 0});
  scene.frame(1.0 / 60);
  EXPECT_FALSE(shown("首领血条"));
}

TEST_F(TownHudTest, TheBagTabListsTheItemRecordsWithTheirCounts) {
  // Set on the record before the tab is opened, so the row must take its number from the record.
  scene.records().get<Item_SO>("魔矿石").itemCount = 7;
  ASSERT_TRUE(click(scene_names::kHeroDetailsButton));
  ASSERT_TRUE(click(scene_names::kPanelButtons[1]));
  scene.frame(1.0 / 60);
  GameObject* row = scene.find("物品_魔矿石");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->active_in_hierarchy());
  // Stays empty if the row has no 数量 child, and the comparison with 7 then fails.
  std::string count;
  for (const engine::ObjectRef& c : row->children())
    if (c->name == "数量") count = c->get_component<engine::Text>()->text();
  EXPECT_EQ(count, "7");
  EXPECT_TRUE(shown("物品_金币"));
}

TEST_F(TownHudTest, SelfDestructAsksFirstAndEndsTheRunOnlyAfterTheFirstWave) {
  ASSERT_TRUE(click(scene_names::kHeroDetailsButton));
  ASSERT_TRUE(click(scene_names::kPanelButtons[3]));
  // Past the first wave the self-destruct would work, so only the cancel button can be what keeps
  // the crystal whole here.
  MonsterMangaer::instance->batchs = 2;
  ASSERT_TRUE(click(scene_names::kSelfDestructButton));
  EXPECT_TRUE(shown(scene_names::kConfirmSelfDestruct));
  ASSERT_TRUE(click(
      (std::string(scene_names::kConfirmSelfDestruct) + scene_names::kCancelButtonSuffix).c_str()));
  scene.frame(1.0 / 60);
  EXPECT_FALSE(shown(scene_names::kConfirmSelfDestruct));
  EXPECT_GT(crystal().current_crystal_hp, 0) << "cancelled: nothing happens";

  // In the first wave the dialog still opens and can be confirmed, but the confirmation does
  // nothing: the crystal keeps its health and the details stay open.
  MonsterMangaer::instance->batchs = 1;
  ASSERT_TRUE(click(scene_names::kSelfDestructButton));
  ASSERT_TRUE(click(scene_names::kConfirmSelfDestructButton));
  scene.frame(1.0 / 60);
  EXPECT_GT(crystal().current_crystal_hp, 0);
  EXPECT_TRUE(shown(scene_names::kHeroDetailsPanel));
  EXPECT_FALSE(shown(scene_names::kGameOverPanel));

  MonsterMangaer::instance->batchs = 2;
  ASSERT_TRUE(click(scene_names::kSelfDestructButton));
  ASSERT_TRUE(click(scene_names::kConfirmSelfDestructButton));
  // The panels close within the click itself, before any frame; the game-over panel is checked
  // only after the next one.
  EXPECT_FALSE(shown(scene_names::kHeroDetailsPanel));
  EXPECT_FALSE(shown(scene_names::kConfirmSelfDestruct));
  scene.frame(1.0 / 60);
  EXPECT_TRUE(shown(scene_names::kGameOverPanel));
  EXPECT_EQ(scene.time_scale, 0);
}

TEST_F(TownHudTest, QuittingAsksFirstFromTheSettingsTabAndFromThePauseMenu) {
  ASSERT_TRUE(click(scene_names::kHeroDetailsButton));
  ASSERT_TRUE(click(scene_names::kPanelButtons[3]));
  ASSERT_TRUE(click(scene_names::kQuitButton));
  EXPECT_FALSE(scene.quit_requested());
  ASSERT_TRUE(
      click((std::string(scene_names::kConfirmQuit) + scene_names::kCancelButtonSuffix).c_str()));
  ASSERT_TRUE(click(scene_names::kPauseButton));
  ASSERT_TRUE(click(scene_names::kPauseQuitButton));
  // Covers both the cancelled dialog and the newly opened one: neither asks the scene to quit
  // until the confirm button is pressed.
  EXPECT_FALSE(scene.quit_requested());
  ASSERT_TRUE(click(scene_names::kConfirmQuitButton));
  EXPECT_TRUE(scene.quit_requested());
}

TEST_F(TownHudTest, ThePauseMenuStopsTimeAndGivesBackTheScaleItFound) {
  // Starting from 1, the scale must go to 0 and back to 1. Starting from 0 it must still be 0
  // after resuming, which a menu that simply set 1 would fail.
  for (float found : {1.0f, 0.0f}) {
    SCOPED_TRACE(found);
    scene.time_scale = found;  // 0: a page that paused the game itself
    ASSERT_TRUE(click(scene_names::kPauseButton));
    EXPECT_EQ(scene.time_scale, 0.0f);
    const std::uint64_t steps = scene.step_count();
    // Frames still run while paused, so buttons keep working, but no fixed step may be added.
    for (int i = 0; i < 30; ++i) scene.frame(1.0 / 60);
    EXPECT_EQ(scene.step_count(), steps);
    // The settings page is left open on purpose, so that resuming has to close it along with the
    // menu.
    ASSERT_TRUE(click(scene_names::kOpenSettingsButton));
    ASSERT_TRUE(click(scene_names::kResumeButton)) << "still there under the settings page";
    EXPECT_FALSE(shown(scene_names::kSettingsPage)) << "its pages close with it";
    EXPECT_EQ(scene.time_scale, found);
  }
}

}  // namespace
}  // namespace ck
