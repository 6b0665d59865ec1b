// The cues in the default scene, shown and hidden with their conditions.
#include "ui/hud_cues.hpp"

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "skills/skill_manager.hpp"

namespace ck {
namespace {

using engine::GameObject;

// Plays the real default scene up to the running game: it loads, runs a frame, presses the start
// button and runs another frame. The cues and the hero are looked up after that, and a failed
// ASSERT here keeps the test body from running.
class HudCuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    scene.frame(1.0 / 60);
    cues = scene.find_component<HudCues>();
    ASSERT_NE(cues, nullptr);
    hero = 人物属性::instance;
  }
  // The veil is an object laid over a control; the control looks unavailable while the veil is
  // active.
  static bool shown(const engine::ObjectRef& veil) { return veil->active_self(); }

  engine::Scene scene;
  HudCues* cues = nullptr;
  人物属性* hero = nullptr;
};

TEST_F(HudCuesTest, ASkillThatNeedsATargetLooksUnavailableWhileNoMonsterIsInReach) {
  // Without this, an empty list would let the loops below pass having checked nothing.
  ASSERT_FALSE(cues->target_veils.empty());
  for (const engine::ObjectRef& v : cues->target_veils) EXPECT_TRUE(shown(v));
  engine::ObjectRef monster = scene.create("怪物");
  // The hero's own control picks his target; here one is handed to the skills directly.
  Skill_Manager::instance->攻击目标 = monster;
  // Updates the cues directly instead of running a frame, in which the hero's control could
  // replace the target just set.
  cues->update(0);
  for (const engine::ObjectRef& v : cues->target_veils) EXPECT_FALSE(shown(v));
  // The test does not clear the skills' target itself; the veils must return because the monster
  // it refers to is gone.
  scene.destroy(monster);
  scene.frame(1.0 / 60);
  for (const engine::ObjectRef& v : cues->target_veils) EXPECT_TRUE(shown(v)) << "gone again";
}

TEST_F(HudCuesTest, APotionLooksSpentWhileItsPoolIsFull) {
  struct Case {
    float hp, mp;  // shares of the maximum
    bool health_spent, mana_spent;
  };
  // The last row shows that a pool at nine tenths already makes its potion useful: it looks spent
  // only when the pool is full.
  for (const Case& c : {Case{1, 1, true, true}, Case{0.5f, 1, false, true},
                        Case{1, 0.2f, true, false}, Case{0.9f, 0.9f, false, false}}) {
    SCOPED_TRACE(std::to_string(c.hp) + " " + std::to_string(c.mp));
    hero->p_current_hp = hero->p_maxhp * c.hp;
    hero->p_current_mp = hero->p_maxmp * c.mp;
    cues->update(0);  // before the next regeneration tick fills them
    // The potion's mana mark chooses which pool it is judged by, so in the mixed rows one kind is
    // veiled and the other is not.
    for (const HudCues::Potion& p : cues->potions)
      EXPECT_EQ(shown(p.veil), p.mana ? c.mana_spent : c.health_spent);
  }
}

TEST_F(HudCuesTest, AQuantityBoxAndItsButtonLookInvalidWhileItHoldsNoWholeNumber) {
  ASSERT_FALSE(cues->quantities.empty());
  for (HudCues::Quantity& q : cues->quantities) {
    ASSERT_GE(q.veils.size(), 2u) << "the box and its button";
    engine::InputField* box = q.field.try_get();
    struct Case {
      const char* text;
      bool valid;
    };
    // An empty box and a lone minus sign are no numbers, while spaces around one are accepted.
    for (const Case& c : {Case{"3", true}, Case{"", false}, Case{"-", false}, Case{" 12 ", true}}) {
      // Set without notifying, so the box's listeners do not react and the cue is judged on this
      // exact text.
      box->set_text_without_notify(c.text);
      cues->update(0);
      for (const engine::ObjectRef& v : q.veils) EXPECT_EQ(shown(v), !c.valid) << c.text;
    }
    // Leaves a valid number behind before the next box is tried.
    box->set_text_without_notify("1");
  }
}

TEST_F(HudCuesTest, TheFallenHerosCountdownHasItsBanner) {
  EXPECT_FALSE(shown(cues->death_banner));
  // Health is set to zero directly, and a few frames give the hero's own logic time to notice the
  // death.
  hero->p_current_hp = 0;
  for (int i = 0; i < 5; ++i) scene.frame(1.0 / 60);
  EXPECT_TRUE(shown(cues->death_banner));
  EXPECT_EQ(cues->death_banner->get_component<engine::Text>()->text(), "英雄阵亡 · 复活倒计时");
  // Waits for up to 25 seconds of game time, 1500 frames, and stops as soon as the banner goes. If
  // it never does, the next check fails instead of the loop running forever.
  for (int i = 0; i < 60 * 25 && shown(cues->death_banner); ++i) scene.frame(1.0 / 60);
  EXPECT_FALSE(shown(cues->death_banner)) << "gone with the revival";
  EXPECT_GT(hero->p_current_hp, 0);
}

}  // namespace
}  // namespace ck
