// The interface fits the window: at every window size (a small desktop window, the usual ones, a
// phone held either way) and every interface scale, nothing shown on the HUD or on any page leaves
// the window; the automatic scale never draws text smaller than a 1280 × 720 window does; each
// step of the scale button changes what the player sees; on a phone's touch screen the HUD's
// buttons and the stick are a finger's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "frontend/hud_scene.hpp"
#include "frontend/renderer.hpp"
#include "frontend/ui_scale.hpp"
#include "frontend/web_layout.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"
#include "scene/world_map.hpp"

namespace ck::frontend {
namespace {

using engine::GameObject;
using engine::Vec2;

struct Size {
  const char* what;
  int w, h;  // output pixels
  float ppp = 1.0f;
  bool touch = false;
};

const std::vector<Size>& sizes() {
  static const std::vector<Size> all = {
      {"800x600", 800, 600},
      {"1024x768", 1024, 768},
      {"1280x720", 1280, 720},
      {"1366x768", 1366, 768},
      {"1920x1080", 1920, 1080},
      {"1280x720 at two pixels a point", 2560, 1440, 2.0f},
      {"a phone held sideways (844x390 CSS px at 3)", 2532, 1170, 3.0f, true},
      {"a phone held upright (390x844 CSS px at 3)", 1170, 2532, 3.0f, true},
  };
  return all;
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing::load_run_with_every_skill(scene)); }
  engine::Canvas& canvas() {
    return *scene.find(scene_names::kCanvas)->get_component<engine::Canvas>();
  }
  void fit(const Size& s, int ui_scale) {
    engine::presentation_of(scene)->settings.ui_scale = ui_scale;
    follow_hero(scene, s.w, s.h, s.ppp, s.touch);
  }
  // Shows one page (by name; null: the HUD alone) over the running game.
  void show_only(const char* page) {
    for (const std::string& p : pages())
      if (GameObject* o = scene.find(p)) o->set_active(false);
    if (!page) return;
    for (GameObject* o = scene.find(page); o; o = o->parent().try_get()) o->set_active(true);
  }
  static std::vector<std::string> pages() {
    using namespace scene_names;
    std::vector<std::string> out(kNpcPanels.begin(), kNpcPanels.end());
    for (const char* p : {kBlacksmithPanel, kHeroDetailsPanel, kStartPanel, kGameOverPanel,
                          kVictoryPanel, kPauseMenu, kSettingsPage, kControlsPage, kCreditsPage,
                          kConfirmSelfDestruct, kConfirmQuit})
      out.emplace_back(p);
    return out;
  }
  // What is drawn (a coloured image, a text, a button) and shown, anywhere under `o`.
  template <class F>
  void each_drawn(GameObject& o, F&& f) {
    for (const engine::ObjectRef& c : o.children()) {
      GameObject* child = c.try_get();
      if (!child || !child->active_self()) continue;
      const auto* rect = child->get_component<engine::UiRect>();
      const auto* image = child->get_component<engine::Image>();
      const auto* text = child->get_component<engine::Text>();
      const bool drawn = (image && image->enabled() && image->color.a > 0.0f) ||
                         (text && text->enabled() && !text->plain_text().empty()) ||
                         child->get_component<engine::Button>();
      if (rect && drawn) f(*child, rect->screen_rect(canvas()), text);
      each_drawn(*child, f);
    }
  }
  // The names of what lies (by more than a unit) outside `within` (the canvas), with their
  // rectangles; `skip`, a page, and what is under it are left out.
  std::string outside(GameObject* under = nullptr, const engine::Rect* within = nullptr,
                      const GameObject* skip = nullptr) {
    std::string out;
    const engine::Rect all = within ? *within : canvas().rect();
    auto in_skip = [skip](const GameObject& o) {
      for (const GameObject* p = &o; p && skip; p = p->parent().try_get())
        if (p == skip) return true;
      return false;
    };
    each_drawn(under ? *under : *scene.find(scene_names::kCanvas),
               [&](GameObject& o, engine::Rect r, auto*) {
                 if (in_skip(o)) return;
                 if (r.min.x < all.min.x - 1 || r.min.y < all.min.y - 1 ||
                     r.max.x > all.max.x + 1 || r.max.y > all.max.y + 1)
                   out += "  " + o.name + " [" + std::to_string(static_cast<int>(r.min.x)) + "," +
                          std::to_string(static_cast<int>(r.min.y)) + " .. " +
                          std::to_string(static_cast<int>(r.max.x)) + "," +
                          std::to_string(static_cast<int>(r.max.y)) + "] in [" +
                          std::to_string(static_cast<int>(all.min.x)) + "," +
                          std::to_string(static_cast<int>(all.min.y)) + " .. " +
                          std::to_string(static_cast<int>(all.max.x)) + "," +
                          std::to_string(static_cast<int>(all.max.y)) + "]\n";
               });
    return out;
  }

  // The page itself (the child of the canvas) that `name` lies on.
  GameObject* top_page(const std::string& name) {
    GameObject* root = scene.find(scene_names::kCanvas);
    GameObject* o = scene.find(name);
    while (o && o->parent().try_get() != root) o = o->parent().try_get();
    return o;
  }

  engine::Scene scene;
};

TEST_F(LayoutTest, NothingShownLeavesTheWindowAtAnySizeOrScale) {
  std::vector<std::string> shown = pages();
  shown.emplace_back();  // the HUD alone
  for (const Size& size : sizes())
    for (int ui_scale : {0, 75, 100, 125, 150, 175, 200})
      for (const std::string& page : shown) {
        show_only(page.empty() ? nullptr : page.c_str());
        fit(size, ui_scale);
        // On a phone a page larger than the window scrolls: what it holds lies on it, and the
        // rest of the interface in the window (OnAPhoneEveryPageIsReadable... scrolls it).
        GameObject* p = size.touch && !page.empty() ? top_page(page) : nullptr;
        const engine::Rect on_page =
            p ? p->get_component<engine::UiRect>()->screen_rect(canvas()) : engine::Rect{};
        const std::string out = outside(nullptr, nullptr, p) + (p ? outside(p, &on_page) : "");
        EXPECT_TRUE(out.empty()) << (page.empty() ? "the HUD" : page) << " at " << size.what
                                 << ", scale " << ui_scale << ":\n"
                                 << out;
      }
}

TEST_F(LayoutTest, TheAutomaticScaleDrawsTextNoSmallerThanAt1280x720) {
  show_only(nullptr);
  fit(sizes()[2], 0);
  const float at_1280 = canvas().scale();
  EXPECT_NEAR(at_1280, kReadableScale, 1e-4f);
  std::vector<std::string> shown = pages();
  shown.emplace_back();  // the HUD alone
  for (const Size& size : sizes()) {
    fit(size, 0);
    if (!size.touch) {
      EXPECT_GE(canvas().scale() / size.ppp, at_1280 - 1e-4f) << size.what;
    }
    // Every label of the HUD and of every page (shrunk to fit or not) is at least 14 points;
    // the talent tree, built for a wide window, is shrunk whole below 1024 x 768. On a phone
    // (points are CSS px there) the HUD is; its pages' text is at least 12 (they scroll instead
    // of shrinking further).
    for (const std::string& page : shown) {
      if (page == scene_names::kAstrologerPanel && size.w < 1024 && !size.touch) continue;
      const float least = size.touch && !page.empty() ? kTouchTextPoints : 14.0f;
      show_only(page.empty() ? nullptr : page.c_str());
      fit(size, 0);
      each_drawn(*scene.find(scene_names::kCanvas), [&](GameObject& o, engine::Rect, auto* text) {
        if (!text || text->plain_text().empty()) return;
        const float points =
            static_cast<float>(text->font_size()) * canvas().scale() * engine::fit_of(o) / size.ppp;
        EXPECT_GE(points, least - 0.5f) << o.name << " on " << (page.empty() ? "the HUD" : page)
                                        << " at " << size.what << ": " << text->plain_text();
      });
    }
  }
}

TEST_F(LayoutTest, EveryPressOfTheScaleButtonChangesWhatThePlayerSees) {
  for (const Size& size : {sizes()[0], sizes()[2], sizes()[4]}) {
    SCOPED_TRACE(size.what);
    engine::PlayerSettings& settings = engine::presentation_of(scene)->settings;
    settings.ui_scale = 0;
    show_only(scene_names::kSettingsPage);
    fit(size, 0);
    std::vector<int> seen;
    float before = canvas().scale();
    for (int press = 0; press < 8; ++press) {
      ASSERT_TRUE(click_button(scene, scene_names::kUiScaleButton));
      follow_hero(scene, size.w, size.h, size.ppp);
      seen.push_back(settings.ui_scale);
      if (settings.ui_scale == 0) break;
      EXPECT_GT(std::fabs(canvas().scale() - before), 0.02f * before)
          << "the step to " << settings.ui_scale << " % looked the same";
      before = canvas().scale();
    }
    EXPECT_EQ(seen.back(), 0) << "the steps come round to automatic";
    EXPECT_GE(seen.size(), 4u) << "a few steps to choose from";
  }
}

TEST_F(LayoutTest, OnAPhoneTheHudButtonsAndTheStickTakeAFingertip) {
  using namespace scene_names;
  constexpr float kFinger = 44.0f;  // CSS px
  for (const Size& size : sizes()) {
    if (!size.touch) continue;
    SCOPED_TRACE(size.what);
    show_only(nullptr);
    fit(size, 0);
    std::vector<std::string> buttons = {kPauseButton, kHeroDetailsButton, kSkillMasterShortcut,
                                        kHomeButton};
    for (const char* b : kDrinkPotionButtons) buttons.emplace_back(b);
    for (const char* b : kSkillButtons) buttons.emplace_back(b);
    const StickLayout finger = finger_stick_layout(size.w, size.h, size.ppp, 40.0f);
    const Vec2 stick_at = canvas().window_to_canvas(finger.center);
    for (const std::string& name : buttons) {
      GameObject* o = scene.find(name);
      if (!o || !o->active_in_hierarchy()) continue;
      const engine::Rect r = o->get_component<engine::UiRect>()->screen_rect(canvas());
      // No button where a touch would take the stick (1.2 radii round it).
      const Vec2 near{std::clamp(stick_at.x, r.min.x, r.max.x),
                      std::clamp(stick_at.y, r.min.y, r.max.y)};
      EXPECT_GT(std::hypot(near.x - stick_at.x, near.y - stick_at.y),
                1.2f * finger.radius / canvas().scale())
          << name << " lies under the stick";
      const float css = canvas().scale() / size.ppp;  // CSS px a unit
      // A fingertip takes a button a little past its edges.
      EXPECT_GE((r.max.x - r.min.x) * css + 2 * kFingerButtonReach, kFinger) << name;
      EXPECT_GE((r.max.y - r.min.y) * css + 2 * kFingerButtonReach, kFinger) << name;
    }
    const StickLayout stick = finger_stick_layout(size.w, size.h, size.ppp, 40.0f);
    EXPECT_GE(stick.radius * 2 / size.ppp, kFinger);
    EXPECT_GE(stick.center.x - stick.radius, 0.0f);
    EXPECT_LE(stick.center.y + stick.radius, static_cast<float>(size.h));
  }
}

TEST_F(LayoutTest, OnAPhoneEveryPageTakesAFingertipAndScrollsToEachOfItsEdges) {
  for (const Size& size : sizes()) {
    if (!size.touch) continue;
    for (const std::string& name : pages()) {
      SCOPED_TRACE(name + " at " + size.what);
      show_only(name.c_str());
      fit(size, 0);
      GameObject* page = top_page(name);
      ASSERT_NE(page, nullptr);
      const float css = canvas().scale() / size.ppp;  // CSS px a unit
      each_drawn(*page, [&](GameObject& o, engine::Rect r, auto*) {
        if (!o.get_component<engine::Button>()) return;
        EXPECT_GE((r.max.x - r.min.x) * css, kFingerPoints - 0.5f) << o.name;
        EXPECT_GE((r.max.y - r.min.y) * css, kFingerPoints - 0.5f) << o.name;
      });
      // Dragged as far as it goes each way, the page brings each of its edges into the window
      // (the ones that were out of it), then stops.
      const engine::Rect all = canvas().rect();
      auto page_rect = [&] { return page->get_component<engine::UiRect>()->screen_rect(canvas()); };
      for (const Vec2 way : {Vec2{1, 1}, Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}}) {
        canvas().scroll_page(*page, way * 100000.0f);
        const engine::Rect r = page_rect();
        const float x_edge = way.x > 0 ? r.min.x : r.max.x, y_edge = way.y > 0 ? r.min.y : r.max.y;
        EXPECT_GE(x_edge, all.min.x - 1) << "x " << way.x;
        EXPECT_LE(x_edge, all.max.x + 1) << "x " << way.x;
        EXPECT_GE(y_edge, all.min.y - 1) << "y " << way.y;
        EXPECT_LE(y_edge, all.max.y + 1) << "y " << way.y;
        EXPECT_FALSE(canvas().scroll_page(*page, way * 10.0f)) << "moves past its edge";
        // However it is dragged, the page's way out is on the screen.
        if (const engine::Button* close = page->get_component<engine::Panel>()->close.try_get()) {
          const engine::Rect c =
              close->game_object().get_component<engine::UiRect>()->screen_rect(canvas());
          EXPECT_TRUE(c.min.x >= all.min.x - 1 && c.max.x <= all.max.x + 1 &&
                      c.min.y >= all.min.y - 1 && c.max.y <= all.max.y + 1)
              << close->game_object().name << " off the screen";
        }
      }
    }
  }
}

TEST_F(LayoutTest, HeldUprightTheHudTakesItsTallPlacesWithNoButtonOverAnotherOrUnderTheStick) {
  using namespace scene_names;
  std::vector<std::string> buttons = {kPauseButton, kHeroDetailsButton, kSkillMasterShortcut,
                                      kHomeButton, kSummonCloneButton};
  for (const char* b : kDrinkPotionButtons) buttons.emplace_back(b);
  for (const char* b : kSkillButtons) buttons.emplace_back(b);
  // The clone's button and every potion shown, as late in a run.
  for (const std::string& name : buttons)
    for (GameObject* o = scene.find(name); o; o = o->parent().try_get()) o->set_active(true);
  show_only(nullptr);
  auto rects = [&] {
    std::vector<engine::Rect> out;
    for (const std::string& name : buttons)
      out.push_back(scene.find(name)->get_component<engine::UiRect>()->screen_rect(canvas()));
    return out;
  };
  fit(sizes()[2], 0);
  const std::vector<engine::Rect> wide = rects();
  const Size upright = sizes()[7];
  for (const Size& size : {upright, Size{"a 600x800 window", 600, 800}}) {
    SCOPED_TRACE(size.what);
    fit(size, 0);
    ASSERT_TRUE(canvas().tall());
    const std::vector<engine::Rect> tall = rects();
    auto meet = [](engine::Rect a, engine::Rect b) {
      return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (std::size_t i = 0; i < tall.size(); ++i)
      for (std::size_t j = i + 1; j < tall.size(); ++j)
        EXPECT_FALSE(meet(tall[i], tall[j])) << buttons[i] << " and " << buttons[j];
    if (!size.touch) continue;
    // The stick's square, from window pixels (y down) to canvas units (y up).
    const StickLayout stick = finger_stick_layout(size.w, size.h, size.ppp, 40.0f);
    const Vec2 c = canvas().window_to_canvas(stick.center);
    const float r = stick.radius / canvas().scale();
    for (std::size_t i = 0; i < tall.size(); ++i)
      EXPECT_FALSE(meet({c - Vec2{r, r}, c + Vec2{r, r}}, tall[i]))
          << buttons[i] << " under the stick";
  }
  // Turned back, every button is where it was built.
  fit(sizes()[2], 0);
  EXPECT_FALSE(canvas().tall());
  const std::vector<engine::Rect> again = rects();
  for (std::size_t i = 0; i < wide.size(); ++i) {
    EXPECT_NEAR(again[i].min.x, wide[i].min.x, 1e-3f) << buttons[i];
    EXPECT_NEAR(again[i].min.y, wide[i].min.y, 1e-3f) << buttons[i];
    EXPECT_NEAR(again[i].max.x, wide[i].max.x, 1e-3f) << buttons[i];
  }
}

// Held upright, the panels with a narrow layout of their own lie within the screen's width (only
// a vertical drag is left), with every button a fingertip's size and no two buttons over each
// other; turned back, every widget on them is where it was built.
TEST_F(LayoutTest, HeldUprightTheNarrowPanelsLieWithinTheScreensWidth) {
  using namespace scene_names;
  auto meet = [](engine::Rect a, engine::Rect b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  for (const char* name : {kMerchantPanel, kFlowerSpiritPanel}) {
    SCOPED_TRACE(name);
    show_only(name);
    GameObject* page = top_page(name);
    ASSERT_NE(page, nullptr);
    auto drawn = [&] {
      std::vector<std::pair<std::string, engine::Rect>> out;
      each_drawn(*page, [&](GameObject& o, engine::Rect r, auto*) { out.emplace_back(o.name, r); });
      return out;
    };
    fit(sizes()[2], 0);
    const auto wide = drawn();
    const Size upright = sizes()[7];
    fit(upright, 0);
    ASSERT_TRUE(canvas().tall());
    const engine::Rect all = canvas().rect();
    const engine::Rect r = page->get_component<engine::UiRect>()->screen_rect(canvas());
    EXPECT_GE(r.min.x, all.min.x - 1);
    EXPECT_LE(r.max.x, all.max.x + 1);
    const engine::Rect across{{all.min.x, -1e6f}, {all.max.x, 1e6f}};
    EXPECT_EQ(outside(page, &across), "");
    EXPECT_FALSE(canvas().scroll_page(*page, {-200.0f, 0.0f})) << "drags sideways";
    EXPECT_FALSE(canvas().scroll_page(*page, {200.0f, 0.0f})) << "drags sideways";
    const float css = canvas().scale() / upright.ppp;  // CSS px a unit
    std::vector<std::pair<std::string, engine::Rect>> buttons;
    each_drawn(*page, [&](GameObject& o, engine::Rect b, const engine::Text* text) {
      const float fit = page->get_component<engine::UiRect>()->fit;
      if (text && !text->plain_text().empty()) {
        EXPECT_GE(static_cast<float>(text->font_size()) * fit * css, kTouchTextPoints - 0.5f)
            << o.name;
      }
      if (!o.get_component<engine::Button>()) return;
      EXPECT_GE((b.max.x - b.min.x) * css, kFingerPoints - 0.5f) << o.name;
      EXPECT_GE((b.max.y - b.min.y) * css, kFingerPoints - 0.5f) << o.name;
      buttons.emplace_back(o.name, b);
    });
    for (std::size_t i = 0; i < buttons.size(); ++i)
      for (std::size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(meet(buttons[i].second, buttons[j].second))
            << buttons[i].first << " and " << buttons[j].first;
    fit(sizes()[2], 0);
    const auto again = drawn();
    ASSERT_EQ(again.size(), wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
      EXPECT_NEAR(again[i].second.min.x, wide[i].second.min.x, 1e-3f) << wide[i].first;
      EXPECT_NEAR(again[i].second.min.y, wide[i].second.min.y, 1e-3f) << wide[i].first;
      EXPECT_NEAR(again[i].second.max.x, wide[i].second.max.x, 1e-3f) << wide[i].first;
      EXPECT_NEAR(again[i].second.max.y, wide[i].second.max.y, 1e-3f) << wide[i].first;
    }
  }
}

}  // namespace
}  // namespace ck::frontend

namespace ck::frontend {
namespace {

// What lies under a shown panel does not show through it: each NPC panel's face is opaque.
TEST(PanelLookTest, NothingUnderAShownPanelShowsThroughIt) {
  engine::Scene scene;
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  std::vector<const char*> panels(scene_names::kNpcPanels.begin(), scene_names::kNpcPanels.end());
  panels.push_back(scene_names::kBlacksmithPanel);
  for (const char* panel : panels) {
    const GameObject* o = scene.find(panel);
    ASSERT_NE(o, nullptr) << panel;
    const auto* face = o->get_component<engine::Image>();
    ASSERT_NE(face, nullptr) << panel;
    EXPECT_EQ(face->color.a, 1.0f) << panel << " lets what is under it show through";
  }
}

TEST(PanelTooltipTest, TheNpcPanelsEntriesSayWhatTheyDoAndTheCostsTheirCaptionsLeaveOut) {
  engine::Scene scene;
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  auto tip = [&](const std::string& button) -> std::string {
    const GameObject* o = scene.find(button);
    if (!o) return "(no " + button + ")";
    const auto* t = o->get_component<engine::Tooltip>();
    return t ? t->text : "(no tooltip on " + button + ")";
  };
  struct Case {
    std::string button, says;
  };
  std::vector<Case> cases = {
      {"购买初级红水晶按钮", "买一颗初级红水晶：50 金币"},
      {"购买高级蓝水晶按钮", "回复魔法值"},
      {scene_names::kDefenceButton, "20000 金币"},
      {scene_names::kHurryButton, "第一波之后"},
      {scene_names::kForestButton, "星夜森林"},
      {scene_names::kTrainingRoomButtons[0], "初级经验练功房"},
      {scene_names::kTrainingHomeButton, "回城"},
      {scene_names::kLearnTalentButton, "占星"},
      {scene_names::close_button(scene_names::kBlacksmithPanel), "Esc"},
  };
  for (const auto& z : world::kZones)
    if (z.kind == world::ZoneKind::lair && z.entry.button) cases.push_back({z.entry.button, z.key});
  cases.push_back({"兑换金币按钮", "记忆碎片"});
  cases.push_back({"兑换灵巧按钮", "试炼之魂"});
  cases.push_back({scene_names::kForgeButtons[0], "血气壁垒"});
  cases.push_back({scene_names::kAscendButtons[2], "屠龙者"});
  cases.push_back({scene_names::kSmeltButtons[0], "星之痕"});
  cases.push_back({scene_names::kBlacksmithTabButtons[2], "熔炼"});
  cases.push_back({scene_names::kSkillUpgradeButtons[0], "雷暴"});
  for (const Case& c : cases)
    EXPECT_NE(tip(c.button).find(c.says), std::string::npos) << c.button << ": " << tip(c.button);
  // Every button on an NPC's panel and the blacksmith's says what it does.
  std::vector<const char*> panels(scene_names::kNpcPanels.begin(), scene_names::kNpcPanels.end());
  panels.push_back(scene_names::kBlacksmithPanel);
  for (const char* panel : panels) {
    auto walk = [&](auto& self, const GameObject& o) -> void {
      if (o.get_component<engine::Button>() && !o.get_component<engine::Tooltip>())
        ADD_FAILURE() << "no tooltip on " << o.name << " in " << panel;
      for (const engine::ObjectRef& child : o.children())
        if (const GameObject* c = child.try_get()) self(self, *c);
    };
    walk(walk, *scene.find(panel));
  }
  // The texts the entries' captions show stay as written: a tooltip is beside them, not in them.
  EXPECT_EQ(scene.find("购买初级红水晶按钮文字")->get_component<engine::Text>()->text(),
            "初级红水晶 50");
  // The fonts are chosen to cover every tooltip.
  const auto& texts = engine::presentation_of(scene)->texts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), tip(scene_names::kDefenceButton)), texts.end());
}

}  // namespace
}  // namespace ck::frontend
