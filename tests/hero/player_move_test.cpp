#include "hero/player_move.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/bodies.hpp"
#include "engine/input.hpp"
#include "hero/player_control.hpp"

namespace ck {
namespace {

using engine::Key;
using engine::ObjectRef;
using engine::Scene;
using engine::Vec2;

// The hero's body and stick movement at 5 units a second: 0.1 per fixed step.
class PlayerMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero_obj = scene.create("玩家");
    auto& body = hero_obj->add_component<engine::Body>();
    body.blocked_by_walls = true;
    body.radius = 0.25f;
    move = &hero_obj->add_component<Player_move>();
    move->speed = 5;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  Scene scene;
  ObjectRef hero_obj;
  Player_move* move = nullptr;
};

TEST_F(PlayerMoveTest, AnyTiltWalksAtFullSpeedAndKeepsTheFacing) {
  struct Case {
    float h, v;
    Vec2 moved;
  };
  const float d = 0.1f / std::sqrt(2.0f);
  const Case cases[] = {
      {1, 0, {0.1f, 0}},    {0.2f, 0, {0.1f, 0}}, {0, -0.05f, {0, -0.1f}},
      {0.5f, 0.5f, {d, d}}, {-1, 1, {-d, d}},     {0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    hero_obj->transform.position = {};
    hero_obj->transform.scale = {-1, 1};
    scene.input().set_stick(c.h, c.v);
    step();
    EXPECT_NEAR(hero_obj->position2().x, c.moved.x, 1e-6f) << c.h << "," << c.v;
    EXPECT_NEAR(hero_obj->position2().y, c.moved.y, 1e-6f) << c.h << "," << c.v;
    EXPECT_EQ(hero_obj->transform.scale.x, -1);
  }
}

TEST_F(PlayerMoveTest, WallsStopTheHero) {
  scene.create("wall", {1, 0, 0})->add_component<engine::Wall>().half_extents = {0.25f, 2};
  scene.input().set_stick(1, 0);
  step(30);
  EXPECT_NEAR(hero_obj->position2().x, 0.5f, 1e-4f);  // the wall's face less the body's radius
}

TEST_F(PlayerMoveTest, KeyboardStepsStandWhileTheStickRests) {
  // The stick's component runs before the keyboard's here; at rest it must not undo the step.
  auto& control = hero_obj->add_component<PlayerControl>();
  control.speed = 0.3f;
  scene.input().set_held(Key::D, true);
  step(2);
  EXPECT_FLOAT_EQ(hero_obj->position2().x, 0.6f);
}

}  // namespace
}  // namespace ck
