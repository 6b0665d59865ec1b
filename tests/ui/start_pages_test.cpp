// The start pages in the default scene: forward with the next-page button, back with this one.
#include "ui/start_pages.hpp"

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck {
namespace {

TEST(StartPagesTest, TheWayBackShowsThePageBeforeAndIsUnavailableOnTheFirst) {
  engine::Scene scene;
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  auto shown_page = [&] {
    int at = -1;
    for (int i = 0; i < 4; ++i)
      if (scene.find("panle_" + std::to_string(i))->active_self()) at = at < 0 ? i : 99;
    return at;  // 99: more than one shown
  };
  auto press = [&](const char* b) {
    bool pressed = click_button(scene, b);
    scene.frame(1.0 / 60);
    return pressed;
  };
  EXPECT_EQ(shown_page(), 0);
  EXPECT_FALSE(press(scene_names::kPreviousPageButton)) << "nothing before the first page";
  EXPECT_EQ(shown_page(), 0);
  // Forward, then back, page by page; the forward wrap to the second page stays.
  const struct {
    const char* button;
    int page;
  } steps[] = {{scene_names::kNextPageButton, 1},    {scene_names::kPreviousPageButton, 0},
               {scene_names::kNextPageButton, 1},    {scene_names::kNextPageButton, 2},
               {scene_names::kNextPageButton, 3},    {scene_names::kPreviousPageButton, 2},
               {scene_names::kNextPageButton, 3},    {scene_names::kNextPageButton, 1},
               {scene_names::kPreviousPageButton, 0}};
  for (const auto& s : steps) {
    EXPECT_TRUE(press(s.button)) << s.button;
    EXPECT_EQ(shown_page(), s.page) << s.button;
  }
}

}  // namespace
}  // namespace ck
