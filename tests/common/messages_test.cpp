/*
 * Checks toasts and self-removing effects in the default scene, using its real templates. Messages
 * go in through MesManager and appear as children of the toast area, where the tests read their
 * text, position and transparency. Time advances in frames of a sixtieth of a second, and the
 * expected numbers are counted in those frames. Drift and fading go by frame, while a toast's
 * timer and lifetime follow game time, so pausing separates the two.
 */
#include "common/messages.hpp"

#include <gtest/gtest.h>

#include "engine/animation.hpp"
#include "engine/ui.hpp"
#include "scene/default_scene.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;

// The toasts of the default scene.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(0);  // the start panel pauses the game; start it as the player would
    scene.find(scene_names::kStartButton)->get_component<engine::Button>()->click();
    area = scene.find(scene_names::kToastArea)->ref();
  }
  std::vector<ObjectRef> toasts() const {
    std::vector<ObjectRef> out;
    for (const ObjectRef& c : area->children()) out.push_back(c);
    return out;
  }
  static Text_Prefab& toast_of(ObjectRef o) { return *o->get_component<Text_Prefab>(); }
  static float alpha_of(ObjectRef o) { return toast_of(o).canvasgroup->alpha; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
  }

  Scene scene{5};
  ObjectRef area;
};

TEST_F(MessagesTest, TwoMessagesInOneFrameStandAtTheSameSpot) {
  MesManager::instance->mes_box("金币不足");
  MesManager::instance->mes_skill("第1波怪物来袭");
  auto list = toasts();
  ASSERT_EQ(list.size(), 2u);
  const engine::Template& tpl = default_templates().toast;
  // Both stand at the template's own position, since no frame has yet made them drift and the
  // second is not moved aside for the first.
  for (ObjectRef t : list) EXPECT_EQ(t->transform.position, tpl.position);
  EXPECT_EQ(toast_of(list[0]).text->text(), "金币不足");
  EXPECT_EQ(toast_of(list[1]).text->text(), "第1波怪物来袭");
  // The announcement has its own look.
  EXPECT_NE(toast_of(list[0]).text->font_size(), toast_of(list[1]).text->font_size());
}

TEST_F(MessagesTest, AToastDriftsFadesPerFrameAndGoesAfterItsLifetime) {
  MesManager::instance->mes_box("");  // an empty message shows an empty toast
  ObjectRef t = toasts().at(0);
  toast_of(t).time = 0;  // start fading on the first frame
  float y0 = t->transform.position.y;
  frames(10);
  // Ten frames at 0.1 downwards each.
  EXPECT_FLOAT_EQ(t->transform.position.y, y0 - 1.0f);
  // Ten frames at 0.001 each, so a complete fade would take 1000 frames, far longer than the toast
  // lives.
  EXPECT_NEAR(alpha_of(t), 1.0f - 0.010f, 1e-5);
  frames(140);  // 2.5 s of game time, give or take the float sum
  // With the first ten this is frame 151; the extra one absorbs rounding in the summed time.
  frames(1);
  EXPECT_FALSE(t.alive());
}

TEST_F(MessagesTest, ANegativeStartDelaysTheFading) {
  MesManager::instance->mes_box("x");
  ObjectRef t = toasts().at(0);
  toast_of(t).time = -0.5f;
  // 29 frames are about 0.483 seconds, which leaves the timer just below 0. Three more bring it to
  // about 0.533 seconds, past the start of the fading.
  frames(29);
  EXPECT_FLOAT_EQ(alpha_of(t), 1.0f);
  frames(3);
  EXPECT_LT(alpha_of(t), 1.0f);
}

TEST_F(MessagesTest, WhilePausedToastsDriftAndFadeButNeverGo) {
  MesManager::instance->mes_box("fading");
  MesManager::instance->mes_box("waiting");
  auto list = toasts();
  toast_of(list[0]).time = 0.1f;   // already fading
  toast_of(list[1]).time = -1.0f;  // not yet
  scene.time_scale = 0;
  float y0 = list[1]->transform.position.y;
  // 2000 frames would take 2 off the transparency value, well past the full 1, and move a toast
  // down by 200. The drift check below allows 1 of that for float error.
  frames(2000);
  ASSERT_TRUE(list[0].alive());
  ASSERT_TRUE(list[1].alive());
  EXPECT_LE(alpha_of(list[0]), 0.0f);  // faded on to full transparency
  EXPECT_FLOAT_EQ(alpha_of(list[1]), 1.0f);
  // The timer has not moved, because game time stands still at a time scale of 0.
  EXPECT_FLOAT_EQ(toast_of(list[0]).time, 0.1f);
  EXPECT_LT(list[1]->transform.position.y, y0 - 199.0f);
  scene.time_scale = 1;
  // Four seconds cover the whole lifetime of 2.5 seconds, none of which was used up during the
  // pause.
  frames(60 * 4);
  EXPECT_FALSE(list[0].alive());
  EXPECT_FALSE(list[1].alive());
}

TEST_F(MessagesTest, EffectsRemoveThemselves) {
  const DefaultTemplates& t = default_templates();
  ObjectRef number = scene.instantiate(t.damage_number, {1, 1, 0});
  ObjectRef death = scene.instantiate(t.monster_death_effect, {1, 1, 0});
  ObjectRef level_up = scene.instantiate(t.level_up_effect, {0, 0, 0});
  float des_time = number->get_component<Damage_Font>()->des_time;
  // Stops two frames short of the number's lifetime; the next four frames end two past it.
  frames(static_cast<int>(des_time * 60) - 2);
  EXPECT_TRUE(number.alive());
  frames(4);
  EXPECT_FALSE(number.alive());
  // Brings the total to 58 frames, whatever des_time is. The last six make 64, so the other two
  // effects must end at around one second.
  frames(60 - static_cast<int>(des_time * 60) - 4);
  EXPECT_TRUE(death.alive());
  EXPECT_TRUE(level_up.alive());
  frames(6);
  EXPECT_FALSE(death.alive());
  EXPECT_FALSE(level_up.alive());  // its animation ended by calling damage_Self
}

TEST_F(MessagesTest, ASecondManagerDestroysItself) {
  MesManager* first = MesManager::instance;
  MesManager& second = scene.create("copy")->add_component<MesManager>();
  // The copy is already gone when add_component returns, before any frame runs, and the first
  // manager keeps its place.
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(MesManager::instance, first);
}

}  // namespace
}  // namespace ck
