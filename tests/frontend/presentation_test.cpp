// The front end finds the camera, the object to follow, the canvas, the pages, the settings and
// the texts to cover through the scene's Presentation, whatever the objects are called.
#include "engine/presentation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/ui.hpp"
#include "frontend/fonts.hpp"
#include "frontend/input_router.hpp"
#include "frontend/panels.hpp"
#include "frontend/renderer.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend::testing {
namespace {

using engine::ObjectRef;
using engine::Vec2;

// A scene of its own whose objects carry none of the default scene's names, and a decoy that
// carries the default hero's name.
struct OwnScene {
  engine::Scene scene;
  ObjectRef eye, walker, decoy, ui;
  engine::Presentation* shown = nullptr;

  OwnScene() {
    eye = scene.create("eye", {0, 0, -10});
    walker = scene.create("walker", {7, -3, 0});
    // Far from walker, so a front end that looked for the hero by name would put the camera at
    // (-20, 20).
    decoy = scene.create(scene_names::kHero, {-20, 20, 0});
    ui = scene.create("ui");
    shown = &eye->add_component<engine::Presentation>();
    shown->camera = engine::ref_of(eye->add_component<engine::Camera>());
    shown->follow = walker;
    shown->canvas = engine::ref_of(ui->add_component<engine::Canvas>());
  }
  // An image with the panel sprite but no Panel component, so Escape should not treat it as a
  // page.
  ObjectRef panel(const char* name) {
    ObjectRef p = scene.create(name, {}, ui);
    p->add_component<engine::Image>().sprite = "panel";
    return p;
  }
  // A page with a close button that hides it, and what Escape would press.
  ObjectRef page(const char* name, bool modal, bool closable) {
    ObjectRef p = panel(name);
    auto& marker = p->add_component<engine::Panel>();
    marker.modal = modal;
    // Without a button, marker.close stays empty and Escape has no way back from the page.
    if (closable) {
      ObjectRef close = scene.create(std::string(name) + " close", {}, p);
      auto& hide = close->add_component<Hider>();
      hide.what = p;
      auto& b = close->add_component<engine::Button>();
      b.bind(hide, &Hider::hide, "hide");
      marker.close = engine::ref_of(b);
    }
    return p;
  }
  // The target of the buttons: hides what and counts the presses. what must refer to an object
  // when hide runs.
  struct Hider : engine::Component {
    ObjectRef what;
    int pressed = 0;
    void hide() {
      ++pressed;
      what->set_active(false);
    }
  };
  // The pause button: counts its presses.
  Hider& pause_button() {
    ObjectRef o = scene.create("pause", {}, ui);
    auto& counter = o->add_component<Hider>();
    // An object of its own for hide to switch off, so that a press of pause changes nothing but
    // the counter that the tests look at.
    counter.what = scene.create("nothing");
    auto& b = o->add_component<engine::Button>();
    b.bind(counter, &Hider::hide, "hide");
    shown->pause = engine::ref_of(b);
    return counter;
  }
};

TEST(PresentationTest, TheCameraFollowsThePresentedObjectAndTheCanvasIsFitted) {
  OwnScene own;
  // 100 means the fitted scale itself, here 640 / 1920 = 1/3; 0 would choose the automatic scale.
  own.shown->settings.ui_scale = 100;
  follow_hero(own.scene, 640, 360);
  EXPECT_EQ(own.eye->position2(), (Vec2{7, -3}));
  EXPECT_EQ(own.eye->world_position().z, -10) << "only the view moves, at its own depth";
  EXPECT_EQ(own.shown->camera->viewport_width, 640);
  EXPECT_EQ(own.shown->camera->viewport_height, 360);
  EXPECT_FLOAT_EQ(own.shown->canvas->scale(), 1.0f / 3) << "fitted to the output";

  own.walker->set_world_position({1, 2, 0});
  // The camera jumps to the new position in one call, without easing.
  follow_hero(own.scene, 640, 360);
  EXPECT_EQ(own.eye->position2(), (Vec2{1, 2}));

  // Nothing to follow: the camera stays where it is.
  own.shown->follow = {};
  follow_hero(own.scene, 640, 360);
  EXPECT_EQ(own.eye->position2(), (Vec2{1, 2}));
}

TEST(PresentationTest, WithoutAPresentationTheFrontEndTouchesNothing) {
  engine::Scene scene;
  ObjectRef camera = scene.create(scene_names::kCamera, {0, 0, -10});
  camera->add_component<engine::Camera>();
  scene.create(scene_names::kHero, {5, 5, 0});
  ObjectRef canvas = scene.create(scene_names::kCanvas);
  canvas->add_component<engine::Canvas>();
  ObjectRef panel = scene.create("面板", {}, canvas);
  panel->add_component<engine::Image>().sprite = "panel";

  // The objects bear the default scene's names, but without a Presentation the call finds nothing
  // to move.
  follow_hero(scene, 640, 360);
  EXPECT_EQ(camera->position2(), (Vec2{0, 0})) << "no camera is found by its name";
  EXPECT_FALSE(press_escape(scene));
  EXPECT_TRUE(panel->active_self());
}

TEST(PresentationTest, EscapeClosesPagesByTheirOwnButtonsAndNeverOneWithout) {
  OwnScene own;
  auto& pause = own.pause_button();
  ObjectRef shop = own.page("shop", false, false);  // no way back: it must stay
  ObjectRef details = own.page("details", false, true);
  ObjectRef plain = own.panel("plain panel");  // not a page at all
  // The first press closes details. shop has no close button and is passed over, so the other two
  // presses reach pause.
  for (int i = 0; i < 3; ++i) press_escape(own.scene);
  EXPECT_FALSE(details->active_self()) << "closed by its own button";
  EXPECT_TRUE(shop->active_self());
  EXPECT_TRUE(plain->active_self());
  EXPECT_EQ(pause.pressed, 2) << "with nothing left to close, Escape pauses";
}

TEST(PresentationTest, OnAModalPageEscapeUsesItsWayBackOrPauses) {
  OwnScene own;
  auto& pause = own.pause_button();
  ObjectRef details = own.page("details", false, true);
  // Modal without a close button; dialog is created later and so lies on top.
  ObjectRef start = own.page("start", true, false);
  ObjectRef dialog = own.page("dialog", true, true);
  EXPECT_EQ(topmost_modal(own.scene), dialog.try_get());
  press_escape(own.scene);
  EXPECT_FALSE(dialog->active_self());
  EXPECT_EQ(topmost_modal(own.scene), start.try_get());
  // With dialog gone, start is the topmost modal page. It blocks details below it, and having no
  // button of its own it sends Escape to pause.
  press_escape(own.scene);
  EXPECT_TRUE(start->active_self()) << "the start page has no way back";
  EXPECT_TRUE(details->active_self()) << "nothing under a modal page answers";
  EXPECT_EQ(pause.pressed, 1);
}

TEST(PresentationTest, TheZoomAndTheInterfaceScaleComeFromTheSettings) {
  OwnScene own;
  own.shown->view_size = 10;
  struct Case {
    int zoom, ui_scale;
    float camera_size, canvas_scale;
  };
  // 1280 × 720: the fitted scale is 2/3; automatic keeps 0.8 pixels a unit (readable text), a
  // chosen scale stops where 1000 × 560 canvas units no longer fit.
  for (Case c : {Case{100, 100, 10, 2.0f / 3}, Case{200, 150, 5, 1.0f}, Case{100, 200, 10, 1.28f},
                 Case{50, 75, 20, 0.5f}, Case{100, 0, 10, 0.8f}}) {
    own.shown->settings.zoom = c.zoom;
    own.shown->settings.ui_scale = c.ui_scale;
    follow_hero(own.scene, 1280, 720);
    EXPECT_FLOAT_EQ(own.shown->camera->size, c.camera_size) << c.zoom;
    EXPECT_NEAR(own.shown->canvas->scale(), c.canvas_scale, 1e-4) << c.ui_scale;
  }
  // Two pixels a point: the readable floor is in points.
  own.shown->settings.ui_scale = 0;
  follow_hero(own.scene, 2560, 1440, 2.0f);
  EXPECT_NEAR(own.shown->canvas->scale(), 1.6f, 1e-4);
}

TEST(PresentationTest, TheFontsCoverThePresentedTextsAndTheCanvasLabels) {
  OwnScene own;
  own.shown->texts = {"龙息"};
  ObjectRef label = own.scene.create("label", {}, own.ui);
  label->add_component<engine::Text>().set_text("森林");
  ObjectRef outside = own.scene.create("outside");
  outside->add_component<engine::Text>().set_text("墙外");

  std::vector<std::string> texts = game_texts(&own.scene);
  // Exactly one occurrence, so a text listed twice fails as well.
  auto has = [&](const char* t) { return std::count(texts.begin(), texts.end(), t) == 1; };
  EXPECT_TRUE(has("龙息"));
  EXPECT_TRUE(has("森林"));
  EXPECT_FALSE(has("墙外")) << "only labels under the presented canvas are drawn";
}

}  // namespace
}  // namespace ck::frontend::testing
