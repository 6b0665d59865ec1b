// The attribute panel's eight labels.
#include "ui/attribute_panel.hpp"

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {
namespace {

using engine::Scene;
using engine::Text;

// Keeps the hero and the panel in one scene, with a separate label for each panel field, so a
// value written to the wrong field shows up as a wrong text.
class AttributePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = &scene.create("玩家")->add_component<人物属性>();
    panel_obj = scene.create("属性面板");
    panel = &panel_obj->add_component<属性面板>();
    // Pointers to the panel's own fields, so the loop below fills the panel itself and not copies.
    engine::Ref<Text>* labels[] = {&panel->生命值,     &panel->魔法值,  &panel->生命值回复,
                                   &panel->魔法值回复, &panel->攻击力,  &panel->暴击率,
                                   &panel->暴击伤害,   &panel->攻击速度};
    for (engine::Ref<Text>* l : labels)
      *l = engine::ref_of(scene.create("label", {}, panel_obj)->add_component<Text>());
    scene.frame(Scene::kFixedStep);  // the hero starts
  }
  void refresh() { scene.frame(0); }  // no fixed step: the hero's numbers stay as set

  Scene scene;
  人物属性* hero = nullptr;
  engine::ObjectRef panel_obj;
  属性面板* panel = nullptr;
};

// The values differ from label to label, and health is below its maximum, so swapped fields would
// fail. The critical rate keeps its three decimals, unlike the attack interval.
TEST_F(AttributePanelTest, EveryLabelIsACaptionAndTheHerosTotal) {
  hero->p_current_hp = 98.5f;
  hero->p_maxhp = 102;
  hero->p_current_mp = 11;
  hero->p_maxmp = 11;
  hero->p_total_hp_recovery = 2;
  hero->p_total_mp_recovery = 0.25f;
  hero->total_atk = 20;
  hero->总暴击率 = 5.075f;
  hero->总暴击伤害 = 100;
  hero->p_total_speed = 1.5f;
  refresh();
  EXPECT_EQ(panel->生命值->text(), " 生命值:98.5/102");
  EXPECT_EQ(panel->魔法值->text(), " 魔法值:11/11");
  EXPECT_EQ(panel->生命值回复->text(), " 生命值回复:2");
  EXPECT_EQ(panel->魔法值回复->text(), " 魔法值回复:0.25");
  EXPECT_EQ(panel->攻击力->text(), " 攻击力:20");
  EXPECT_EQ(panel->暴击率->text(), " 暴击率:5.075");
  EXPECT_EQ(panel->暴击伤害->text(), " 暴击伤害:100");
  EXPECT_EQ(panel->攻击速度->text(), " 攻击速度:1.5");
}

// Trailing zeros are dropped after rounding: 1.5 stays "1.5" and 0.004 becomes "0". The tie case
// uses 0.125 because a float holds it exactly, so the rounding rule alone decides.
TEST_F(AttributePanelTest, AttackIntervalIsShownToTwoDecimals) {
  struct Case {
    float interval;
    const char* text;
  };
  const Case cases[] = {
      {1.4563f, " 攻击速度:1.46"},     {1.5f, " 攻击速度:1.5"},
      {1.5f / 1.3f, " 攻击速度:1.15"},  // 1.1538...
      {0.125f, " 攻击速度:0.12"},       // 12.5 rounds to even
      {0.004f, " 攻击速度:0"},
  };
  for (const Case& c : cases) {
    hero->p_total_speed = c.interval;
    refresh();
    EXPECT_EQ(panel->攻击速度->text(), c.text) << c.interval;
  }
}

// The total rises from 20 to 35 while the panel is hidden. The label must stay at 20 through that
// frame and catch up in the first frame after the panel is shown.
TEST_F(AttributePanelTest, AHiddenPanelKeepsItsLastTexts) {
  hero->total_atk = 20;
  refresh();
  panel_obj->set_active(false);
  hero->total_atk = 35;
  refresh();
  EXPECT_EQ(panel->攻击力->text(), " 攻击力:20");
  panel_obj->set_active(true);
  refresh();
  EXPECT_EQ(panel->攻击力->text(), " 攻击力:35");
}

}  // namespace
}  // namespace ck
