// The HUD's own readouts in the default scene: the crystal's numbers, the alarm when the crystal
// is hit out of the player's sight, the blessing kills' row, the boss bar's whole numbers.
#include "ui/hud_readouts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allies/blessings.hpp"
#include "defence/crystal.hpp"
#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "ui/boss_bar.hpp"

namespace ck {
namespace {

using engine::GameObject;

class HudReadoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    scene.frame(1.0 / 60);
    crystal = scene.find(scene_names::kCrystal)->get_component<Crystal>();
    readouts = scene.find_component<HudReadouts>();
    ASSERT_NE(readouts, nullptr);
  }
  std::string text(const char* name) {
    return scene.find(name)->get_component<engine::Text>()->text();
  }
  bool shown(const char* name) { return scene.find(name)->active_in_hierarchy(); }
  // One hit on the crystal, then a frame.
  void hit() {
    // More than a regeneration tick gives back, so a hit in the frame of a tick still shows.
    crystal->current_crystal_hp -= crystal->max_crystal_hp * 0.05f;
    scene.frame(1.0 / 60);
  }
  std::uint64_t alarms() { return readouts->alarm.try_get()->play_count(); }

  engine::Scene scene;
  Crystal* crystal = nullptr;
  HudReadouts* readouts = nullptr;
};

TEST_F(HudReadoutsTest, TheCrystalsBarShowsItsHealthInWholeNumbers) {
  EXPECT_EQ(text("主水晶血条标题"), "主水晶 3000/3000");
  crystal->current_crystal_hp = 512.3f;
  scene.frame(1.0 / 60);
  EXPECT_EQ(text("主水晶血条标题"), "主水晶 513/3000") << "a sliver left still counts";
}

TEST_F(HudReadoutsTest, AHitOutOfSightFlashesTheEdgesAndSoundsTheAlarmOnce) {
  struct Case {
    const char* what;
    const char* panel;  // shown over the town, or null
    bool away;          // the hero far from the crystal
    bool warned;
  };
  const Case cases[] = {
      {"in sight", nullptr, false, false},
      {"in the merchant's panel", scene_names::kMerchantPanel, false, true},
      {"in the hero's details", scene_names::kHeroDetailsPanel, false, true},
      {"away from the crystal", nullptr, true, true},
  };
  GameObject* hero = scene.find(scene_names::kHero);
  const engine::Vec2 home = hero->position2();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Let any earlier flash and alarm run out.
    for (int i = 0; i < 300; ++i) scene.frame(1.0 / 60);
    if (c.panel) scene.find(c.panel)->set_active(true);
    hero->set_world_position({c.away ? 40.0f : home.x, c.away ? -30.0f : home.y, 0});
    scene.frame(1.0 / 60);
    const std::uint64_t before = alarms();
    hit();
    EXPECT_EQ(shown("水晶警报"), c.warned);
    EXPECT_EQ(alarms(), before + (c.warned ? 1 : 0));
    hit();
    EXPECT_EQ(alarms(), before + (c.warned ? 1 : 0)) << "one alarm for a burst of hits";
    if (c.panel) scene.find(c.panel)->set_active(false);
  }
  // The flash fades away.
  for (int i = 0; i < 120; ++i) scene.frame(1.0 / 60);
  EXPECT_FALSE(shown("水晶警报"));
  // Regeneration is no hit.
  scene.find(scene_names::kMerchantPanel)->set_active(true);
  for (int i = 0; i < 300; ++i) scene.frame(1.0 / 60);
  crystal->current_crystal_hp += 5;
  scene.frame(1.0 / 60);
  EXPECT_FALSE(shown("水晶警报"));
}

TEST_F(HudReadoutsTest, TheBlessingKillsShowOnlyWhileTheyCount) {
  EXPECT_FALSE(shown("祝福杀敌标题"));
  EXPECT_FALSE(shown("祝福杀敌图标"));
  勇气与信念管理器::instance->勇气与信念 = true;
  scene.frame(1.0 / 60);
  EXPECT_TRUE(shown("祝福杀敌标题"));
  EXPECT_EQ(text("祝福杀敌标题"), "祝福杀敌") << "its value brings the colon";
  EXPECT_EQ(text("金币标题"), "金币:") << "a value without one gets it on the caption";
}

TEST_F(HudReadoutsTest, TheBossBarShowsWholeNumbers) {
  GameObject* boss = scene.find(kBossNames[0]);
  ASSERT_NE(boss, nullptr);
  boss->set_active(true);
  auto* m = boss->get_component<怪物属性>();
  struct Case {
    float hp, most;
    const char* shown;
  };
  for (const Case& c : {Case{88912.84f, 89212, "88913/89212"}, Case{0.2f, 89212, "1/89212"},
                        Case{119678.4f, 119678.4f, "119679/119679"}, Case{500, 500, "500/500"}}) {
    m->mon_maxhp = c.most;
    m->mon_hp = c.hp;
    scene.frame(1.0 / 60);
    EXPECT_EQ(text("首领血量"), c.shown) << c.hp << " of " << c.most;
  }
}

// The bar remembers per monster whether it is a boss: a monster made in the slot of one destroyed
// is judged by its own name, both ways round.
TEST(BossBarSlotTest, AMonsterInAFreedSlotIsJudgedByItsOwnName) {
  engine::Scene scene;
  auto& bar = scene.create("bar")->add_component<BossBar>();
  bar.boss_names = {"首领"};
  bar.root = scene.create("root");
  auto monster = [&](const char* name) {
    engine::ObjectRef o = scene.create(name);
    auto& m = o->add_component<怪物属性>();
    m.mon_hp = m.mon_maxhp = 10;
    scene.frame(1.0 / 60);
    return o;
  };
  const std::vector<const char*> order[] = {{"小怪", "首领", "小怪"}, {"首领", "小怪", "首领"}};
  for (const auto& names : order) {
    engine::ObjectRef last;
    for (const char* name : names) {
      if (last) {
        scene.destroy(last);
        scene.frame(1.0 / 60);
      }
      engine::ObjectRef o = monster(name);
      if (last) {
        ASSERT_EQ(o.index(), last.index()) << "the slot is reused";
      }
      EXPECT_EQ(bar.root->active_self(), std::string(name) == "首领") << name;
      last = o;
    }
    scene.destroy(last);
    scene.frame(1.0 / 60);
  }
}

}  // namespace
}  // namespace ck
