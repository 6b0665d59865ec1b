// The skills as the town authors them, played through their buttons.
#include <gtest/gtest.h>

#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_manager.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::Scene;

class TownSkillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    frames(1);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
  }
  bool shown(const char* name) {
    GameObject* o = scene.find(name);
    return o && o->active_in_hierarchy();
  }
  // Looks the record up on every call, so the checks after the reload read what the records hold
  // then, not a reference kept from before it.
  ActiveSkill_SO& storm() { return scene.records().get<ActiveSkill_SO>(skill_records::k雷暴); }
  Scene scene{5};
};

TEST_F(TownSkillsTest, TheStormUnlocksAtLevelFiveAndStrikesFromItsButton) {
  EXPECT_FALSE(shown(scene_names::kSkillButtons[0]));
  人物属性::instance->p_lv = 5;
  人物属性::instance->p_extra_mp = 100;  // the level alone does not raise his mana
  人物属性::instance->p_current_mp = 100;
  frames(1);
  EXPECT_TRUE(shown(scene_names::kSkillButtons[0]));
  // Level 5 opens the first skill only.
  EXPECT_FALSE(shown(scene_names::kSkillButtons[1]));

  const DefaultTemplates& t = default_templates();
  GameObject* hero = scene.find(scene_names::kHero);
  // Spawned right on the hero, so that it is the target his search finds.
  engine::ObjectRef m = scene.instantiate(t.wave_monsters[0], hero->world_position());
  frames(3);  // the hero's targeting finds it
  ASSERT_EQ(Skill_Manager::instance->攻击目标, m);
  // Read after the targeting frames, so that damage dealt during them does not count as the
  // storm's.
  const float before = m->get_component<怪物属性>()->mon_hp;
  ASSERT_TRUE(click_button(scene, scene_names::kSkillButtons[0]));
  frames(3);
  EXPECT_LT(m->get_component<怪物属性>()->mon_hp, before);
  const auto* label = scene.find(scene_names::kSkillButtons[0])->find_child("冷却");
  // Read three frames, about 0.05 s, after the click.
  EXPECT_EQ(label->get_component<engine::Text>()->text(), "7S");
}

TEST_F(TownSkillsTest, TheSkillMasterSellsALevelAndAReloadStartsTheRecordsAfresh) {
  人物属性::instance->p_lv = 5;
  frames(1);
  ASSERT_TRUE(click_button(scene, scene_names::kSkillMasterShortcut));
  // Exactly the price of the first level: the record asks 100 points when fresh and 200 once level
  // 1 is bought.
  ThingsManager::instance->skill_point = 100;
  ThingsManager::instance->coin = 100;
  ASSERT_TRUE(click_button(scene, scene_names::kSkillUpgradeButtons[0]));
  EXPECT_EQ(storm().Lv, 1);
  EXPECT_EQ(storm().cost_point, 200);
  EXPECT_FALSE(click_button(scene, scene_names::kSkillUpgradeButtons[1]));  // still locked

  // A new run: the buttons are hidden again, and the records start at level 0 all the same.
  storm().cool_remain = 4;
  // This only asks for the reload; the frames after it carry it out, so the checks have to come
  // after them.
  scene.request_reload();
  frames(2);
  EXPECT_FALSE(shown(scene_names::kSkillButtons[0]));
  EXPECT_EQ(storm().Lv, 0);
  EXPECT_EQ(storm().cost_point, 100);
  EXPECT_EQ(storm().cool_remain, 0);
}

}  // namespace
}  // namespace ck
