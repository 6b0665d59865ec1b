// The four panel buttons: each shows its own panel and hides the others.
#include "ui/panel_buttons.hpp"

#include <gtest/gtest.h>

#include <array>

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;

TEST(PanelButtonsTest, EachButtonShowsOnlyItsPanel) {
  Scene scene;
  auto& buttons = scene.create("Btns_Script")->add_component<Btns_Script>();
  std::array<ObjectRef, 4> panels = {scene.create("属性面板"), scene.create("背包面板"),
                                     scene.create("宠物面板"), scene.create("设置面板")};
  buttons.属性面板 = panels[0];
  buttons.背包面板 = panels[1];
  buttons.宠物面板 = panels[2];
  buttons.设置面板 = panels[3];
  using Open = void (Btns_Script::*)();
  const std::array<Open, 4> opens = {&Btns_Script::打开属性, &Btns_Script::打开背包,
                                     &Btns_Script::打开宠物, &Btns_Script::打开设置};
  // All four start shown; any order of presses leaves just the pressed one.
  for (int pressed : {3, 0, 2, 2, 1}) {
    (buttons.*opens[static_cast<std::size_t>(pressed)])();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(panels[static_cast<std::size_t>(i)]->active_self(), i == pressed)
          << "pressed " << pressed << ", panel " << i;
  }
}

TEST(PanelButtonsTest, AMissingPanelLeavesTheOthersWorking) {
  Scene scene;
  auto& buttons = scene.create("Btns_Script")->add_component<Btns_Script>();
  buttons.属性面板 = scene.create("属性面板");
  buttons.设置面板 = scene.create("设置面板");
  buttons.打开背包();  // its panel is not set: every set panel is hidden
  EXPECT_FALSE(buttons.属性面板->active_self());
  EXPECT_FALSE(buttons.设置面板->active_self());
  buttons.打开设置();
  EXPECT_FALSE(buttons.属性面板->active_self());
  EXPECT_TRUE(buttons.设置面板->active_self());
}

}  // namespace
}  // namespace ck
