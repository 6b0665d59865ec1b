// The front end finds the camera, the object to follow, the canvas, the pinned pages and the
// texts to cover through the scene's Presentation, whatever the objects are called.
#include "engine/presentation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/ui.hpp"
#include "frontend/fonts.hpp"
#include "frontend/input_router.hpp"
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
    decoy = scene.create(scene_names::kHero, {-20, 20, 0});
    ui = scene.create("ui");
    shown = &eye->add_component<engine::Presentation>();
    shown->camera = engine::ref_of(eye->add_component<engine::Camera>());
    shown->follow = walker;
    shown->canvas = engine::ref_of(ui->add_component<engine::Canvas>());
  }
  ObjectRef panel(const char* name) {
    ObjectRef p = scene.create(name, {}, ui);
    p->add_component<engine::Image>().sprite = "panel";
    return p;
  }
};

TEST(PresentationTest, TheCameraFollowsThePresentedObjectAndTheCanvasIsFitted) {
  OwnScene own;
  follow_hero(own.scene, 640, 360);
  EXPECT_EQ(own.eye->position2(), (Vec2{7, -3}));
  EXPECT_EQ(own.eye->world_position().z, -10) << "only the view moves, at its own depth";
  EXPECT_EQ(own.shown->camera->viewport_width, 640);
  EXPECT_EQ(own.shown->camera->viewport_height, 360);
  EXPECT_FLOAT_EQ(own.shown->canvas->scale(), 1.0f / 3) << "fitted to the output";

  own.walker->set_world_position({1, 2, 0});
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

  follow_hero(scene, 640, 360);
  EXPECT_EQ(camera->position2(), (Vec2{0, 0})) << "no camera is found by its name";
  EXPECT_FALSE(close_topmost_panel(scene));
  EXPECT_TRUE(panel->active_self());
}

TEST(PresentationTest, EscapeClosesThePanelsOnTopButNotAPinnedOne) {
  OwnScene own;
  ObjectRef page = own.panel("page");
  own.shown->pinned_panels.push_back(page);
  ObjectRef shop = own.panel("shop");

  EXPECT_TRUE(close_topmost_panel(own.scene));
  EXPECT_FALSE(shop->active_self());
  EXPECT_FALSE(close_topmost_panel(own.scene)) << "the pinned page is on top now";
  EXPECT_TRUE(page->active_self());
}

TEST(PresentationTest, TheFontsCoverThePresentedTextsAndTheCanvasLabels) {
  OwnScene own;
  own.shown->texts = {"龙息"};
  ObjectRef label = own.scene.create("label", {}, own.ui);
  label->add_component<engine::Text>().set_text("森林");
  ObjectRef outside = own.scene.create("outside");
  outside->add_component<engine::Text>().set_text("墙外");

  std::vector<std::string> texts = game_texts(&own.scene);
  auto has = [&](const char* t) { return std::count(texts.begin(), texts.end(), t) == 1; };
  EXPECT_TRUE(has("龙息"));
  EXPECT_TRUE(has("森林"));
  EXPECT_FALSE(has("墙外")) << "only labels under the presented canvas are drawn";
}

}  // namespace
}  // namespace ck::frontend::testing
