// What is drawn on top takes the pointer: a panel shown over HUD buttons or the stick takes every
// press where it lies, at any window size and interface scale; a confirmation takes the clicks,
// the focus and Escape from the pause page that asked it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "frontend/hud_scene.hpp"
#include "frontend/input_router.hpp"
#include "frontend/panels.hpp"
#include "frontend/renderer.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend {
namespace {

using engine::GameObject;
using engine::Vec2;

bool under(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent().try_get())
    if (o == &root) return true;
  return false;
}

class StackingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing::load_run_with_every_skill(scene)); }
  void fit(int w, int h, int ui_scale) {
    engine::presentation_of(scene)->settings.ui_scale = ui_scale;
    follow_hero(scene, w, h);
    router.set_output(w, h);
  }
  engine::Canvas& canvas() {
    return *scene.find(scene_names::kCanvas)->get_component<engine::Canvas>();
  }
  // The object's rectangle in output pixels: left, top, right, bottom.
  engine::Rect window_rect(const GameObject& o) {
    engine::Rect r = o.get_component<engine::UiRect>()->screen_rect(canvas());
    Vec2 a = canvas().canvas_to_window({r.min.x, r.max.y});
    Vec2 b = canvas().canvas_to_window({r.max.x, r.min.y});
    return {a, b};
  }
  // What a press at `p` takes hold of (null: nothing, or the stick), released off every widget.
  GameObject* press_at(Vec2 p, Vec2* stick = nullptr) {
    router.press(scene, p, 1);
    GameObject* held = router.highlight().pressed.try_get();
    if (stick) *stick = router.stick();
    router.release(scene, {-50, -50}, 1);
    return held;
  }
  void hide_panels() {
    for (const char* name : pages())
      if (GameObject* o = scene.find(name)) o->set_active(false);
  }
  static std::vector<const char*> pages() {
    std::vector<const char*> out(scene_names::kNpcPanels.begin(), scene_names::kNpcPanels.end());
    out.push_back(scene_names::kBlacksmithPanel);
    out.push_back(scene_names::kHeroDetailsPanel);
    return out;
  }

  engine::Scene scene;
  InputRouter router;
};

TEST_F(StackingTest, AShownPanelTakesEveryPressWhereItLiesOverTheHud) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1280, 720}, Size{800, 600}, Size{1920, 1080}})
    for (int ui_scale : {0, 100, 150, 200})
      for (const char* name : pages()) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.w) + "x" +
                     std::to_string(size.h) + ", scale " + std::to_string(ui_scale));
        hide_panels();
        GameObject* panel = scene.find(name);
        ASSERT_NE(panel, nullptr);
        panel->set_active(true);
        fit(size.w, size.h, ui_scale);
        const engine::Rect r = window_rect(*panel);
        // A grid of presses over the whole panel: each lands on the panel or on nothing.
        int on_panel = 0;
        for (int i = 0; i <= 16; ++i)
          for (int j = 0; j <= 12; ++j) {
            Vec2 p{r.min.x + (r.max.x - r.min.x) * (0.5f + static_cast<float>(i)) / 17.5f,
                   r.min.y + (r.max.y - r.min.y) * (0.5f + static_cast<float>(j)) / 13.5f};
            Vec2 stick;
            GameObject* held = press_at(p, &stick);
            if (held) {
              EXPECT_TRUE(under(held, *panel))
                  << held->name << " answered at " << p.x << "," << p.y << " over the panel";
              ++on_panel;
            }
            EXPECT_EQ(stick.x, 0.0f) << "the stick moved under the panel at " << p.x;
            EXPECT_EQ(stick.y, 0.0f);
          }
        EXPECT_GT(on_panel, 0) << "the panel's own buttons still answer";
      }
}

TEST_F(StackingTest, TheStickAnswersOnlyWhereNoPanelCoversIt) {
  fit(1280, 720, 0);
  StickLayout l = stick_layout(1280, 720);
  const Vec2 right_of_centre{l.center.x + l.radius * 0.5f, l.center.y};
  Vec2 stick;
  EXPECT_EQ(press_at(right_of_centre, &stick), nullptr);
  EXPECT_GT(stick.x, 0.0f) << "nothing over it: the stick takes the press";

  // A panel stretched over the whole screen covers it.
  GameObject* panel = scene.find(scene_names::kMerchantPanel);
  panel->set_active(true);
  panel->get_component<engine::UiRect>()->stretch_full();
  fit(1280, 720, 0);
  press_at(right_of_centre, &stick);
  EXPECT_EQ(stick.x, 0.0f);
}

TEST_F(StackingTest, AConfirmationIsOverThePageThatAskedItForClicksFocusAndEscape) {
  struct Case {
    std::vector<const char*> path;  // the buttons that lead to the asking button
    const char* opener;             // the button asking the question
    const char* confirmation;       // the question
    const char* under;              // the page it is asked over
  };
  const Case cases[] = {
      {{scene_names::kPauseButton},
       scene_names::kPauseQuitButton,
       scene_names::kConfirmQuit,
       scene_names::kPauseMenu},
      {{scene_names::kHeroDetailsButton, scene_names::kPanelButtons[3]},
       scene_names::kSelfDestructButton,
       scene_names::kConfirmSelfDestruct,
       scene_names::kHeroDetailsPanel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.confirmation);
    fit(1280, 720, 0);
    for (const char* b : c.path) ASSERT_TRUE(click_button(scene, b));
    GameObject* asked = scene.find(c.confirmation);
    GameObject* page = scene.find(c.under);
    const engine::Rect o = window_rect(*scene.find(c.opener));
    router.press(scene, o.center(), 1);
    router.release(scene, o.center(), 1);
    ASSERT_TRUE(asked->active_in_hierarchy());
    EXPECT_EQ(topmost_modal(scene), asked);
    // Wherever the question lies over the page, its buttons or its own face take the press.
    const engine::Rect r = window_rect(*asked);
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 4; ++j) {
        Vec2 p{r.min.x + (r.max.x - r.min.x) * (0.5f + static_cast<float>(i)) / 9.5f,
               r.min.y + (r.max.y - r.min.y) * (0.5f + static_cast<float>(j)) / 5.5f};
        GameObject* held = press_at(p);
        if (held) {
          EXPECT_TRUE(under(held, *asked)) << held->name;
        }
      }
    const std::vector<GameObject*> focus = focus_targets(scene);
    EXPECT_EQ(focus.size(), 2u) << "yes and no";
    for (GameObject* f : focus) EXPECT_TRUE(under(f, *asked)) << f->name;
    EXPECT_TRUE(press_escape(scene));
    EXPECT_FALSE(asked->active_in_hierarchy()) << "Escape answers the question first";
    EXPECT_TRUE(page->active_in_hierarchy());
    // Back to the game.
    while (topmost_modal(scene)) ASSERT_TRUE(press_escape(scene));
    page->set_active(false);
  }
}

TEST_F(StackingTest, ToastsLieOverThePanelsAndUnderTheModalPages) {
  GameObject* canvas_object = scene.find(scene_names::kCanvas);
  const GameObject* toasts = scene.find(scene_names::kToastArea);
  std::vector<std::string> order;
  engine::each_stacked_child(*canvas_object, [&](GameObject& o) { order.push_back(o.name); });
  auto at = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  for (const char* name : pages()) EXPECT_LT(at(name), at(toasts->name)) << name;
  for (const char* name : {scene_names::kStartPanel, scene_names::kPauseMenu,
                           scene_names::kGameOverPanel, scene_names::kSettingsPage})
    EXPECT_GT(at(name), at(toasts->name)) << name;
  for (const char* name : scene_names::kSkillButtons) {
    const GameObject* o = scene.find(name);
    while (o->parent().try_get() != canvas_object) o = o->parent().try_get();
    EXPECT_LT(at(o->name), at(scene_names::kMerchantPanel)) << "the skill bar is HUD";
  }
}

}  // namespace
}  // namespace ck::frontend
