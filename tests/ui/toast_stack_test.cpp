// Toasts shown one after another stay readable: one under another, the newest where toasts
// appear.
#include "ui/toast_stack.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/messages.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck {
namespace {

TEST(ToastStackTest, ToastsInARowLieOneUnderAnother) {
  engine::Scene scene;
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  scene.frame(1.0 / 60);
  engine::GameObject* area = scene.find(scene_names::kToastArea);
  const auto& canvas = *scene.find_component<engine::Canvas>();
  for (const char* text : {"第一条", "第二条", "第三条"}) {
    toast(text);
    scene.frame(1.0 / 60);
  }
  announce("第四条");
  scene.frame(1.0 / 60);
  std::vector<engine::Rect> rects;
  for (const engine::ObjectRef& t : area->children())
    rects.push_back(t->get_component<engine::UiRect>()->screen_rect(canvas));
  ASSERT_EQ(rects.size(), 4u);
  for (std::size_t i = 1; i < rects.size(); ++i)
    EXPECT_LE(rects[i - 1].max.y, rects[i].min.y) << "toast " << i - 1 << " under toast " << i;
  // They keep drifting and fading as before, and never cross.
  for (int f = 0; f < 60; ++f) scene.frame(1.0 / 60);
  for (std::size_t i = 1; i < area->children().size(); ++i)
    EXPECT_LE(area->children()[i - 1]->get_component<engine::UiRect>()->screen_rect(canvas).max.y,
              area->children()[i]->get_component<engine::UiRect>()->screen_rect(canvas).min.y);
}

}  // namespace
}  // namespace ck
