/*
 * Checks a Camera's mapping between world units and screen pixels in both directions, along with
 * the world rectangle it shows. The fixture's camera sits at (10, 5), and points are compared
 * within a small tolerance because the results are floats.
 */
#include "engine/camera.hpp"

#include <gtest/gtest.h>

namespace ck::engine {
namespace {

void expect_near(Vec2 a, Vec2 b, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : object(scene.create("camera", {10, 5, -10})) {
    camera = &object->add_component<Camera>();  // size 5, 1920x1080: 108 pixels per unit
  }
  Scene scene;
  ObjectRef object;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, MapsTheWorldToTopLeftPixelsWithYDown) {
  // Size is half the visible height, so this is 1080 pixels over 2 x 5 units.
  EXPECT_FLOAT_EQ(camera->pixels_per_unit(), 108.0f);
  struct Case {
    const char* what;
    Vec2 world, screen;
  };
  // One unit right and up of the centre is 960 + 108 = 1068 across and 540 - 108 = 432 down.
  const Case cases[] = {
      {"the centre", {10, 5}, {960, 540}},
      {"up and right", {11, 6}, {1068, 432}},
      {"the top edge", {10, 10}, {960, 0}},
      {"the bottom-left corner", {10 - 960.0f / 108.0f, 0}, {0, 1080}},
  };
  for (const Case& c : cases) {
    expect_near(camera->world_to_screen(c.world), c.screen, c.what);
    expect_near(camera->screen_to_world(c.screen), c.world, c.what);
  }
  Rect view = camera->view_rect();
  expect_near(view.min, {10 - 960.0f / 108.0f, 0});
  expect_near(view.max, {10 + 960.0f / 108.0f, 10});
}

TEST_F(CameraTest, FollowsItsObjectAndRoundTrips) {
  ObjectRef rig = scene.create("rig", {100, -50, 0});
  object->set_parent(rig, false);  // now at (110, -45) in the world
  camera->size = 7.5f;
  camera->viewport_width = 1280;
  camera->viewport_height = 720;
  expect_near(camera->world_to_screen({110, -45}), {640, 360});
  // Each point serves both as a world position and as a pixel, so both orders of the two mappings
  // are tried.
  for (Vec2 p : {Vec2{0, 0}, Vec2{113.25f, -40.5f}, Vec2{-3, 200}}) {
    expect_near(camera->screen_to_world(camera->world_to_screen(p)), p);
    expect_near(camera->world_to_screen(camera->screen_to_world(p)), p);
  }
}

TEST_F(CameraTest, AnEmptyViewShowsOnlyItsCentre) {
  camera->size = 0.0f;
  EXPECT_EQ(camera->pixels_per_unit(), 0.0f);
  // Dividing by 0 pixels per unit would give no finite offset, so a pixel far from the middle
  // still maps to the camera's own position.
  expect_near(camera->screen_to_world({123, 456}), {10, 5});
}

}  // namespace
}  // namespace ck::engine
