/*
 * Drives a navigation agent through whole scene frames rather than by stepping it directly. The
 * fixture gives the scene a built mesh and a walker left of the wall, and each test sets a
 * destination on the right, then advances frames while checking that the walker's centre stays out
 * of the wall.
 */
#include "engine/nav_agent.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace ck::engine {
namespace {

// A room with a wall down the middle and a gap at the bottom.
class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto mesh = std::make_unique<NavMesh>();
    NavBuildSettings settings;
    settings.bounds = Rect{{-10, -10}, {10, 10}};
    const NavObstacle wall[] = {{Rect{{-0.5f, -5}, {0.5f, 10}}, false}};
    ASSERT_TRUE(mesh->build(settings, wall)) << mesh->error();
    scene.set_nav_mesh(std::move(mesh));
    walker = scene.create("walker", {-5, 5, 0});
    agent = &walker->add_component<NavAgent>();
    agent->speed = 4;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      scene.frame(Scene::kFixedStep);
      Vec2 p = walker->position2();
      // A failed assertion here returns from this helper only; the calling test carries on.
      ASSERT_FALSE(p.x > -0.5f && p.x < 0.5f && p.y > -5)
          << "inside the wall at " << p.x << "," << p.y;
    }
  }
  Scene scene;
  ObjectRef walker;
  NavAgent* agent = nullptr;
};

TEST_F(NavAgentTest, WalksAroundTheWallToItsDestination) {
  agent->set_destination({5, 5});
  bool went_below = false;
  // Gives up after 1000 frames, so an agent that never arrives fails the test instead of hanging
  // it.
  for (int i = 0; i < 50 * 20 && !agent->arrived(); ++i) {
    steps(1);
    went_below |= walker->position2().y < -5;
  }
  EXPECT_TRUE(agent->arrived());
  EXPECT_TRUE(went_below);
  EXPECT_LT(length(walker->position2() - Vec2{5, 5}), 0.5f);
}

TEST_F(NavAgentTest, StopsAndResumes) {
  agent->set_destination({5, 5});
  steps(50);
  agent->stop();
  steps(1);
  // Sampled one frame after the stop, so movement during that frame is not tested.
  Vec2 held = walker->position2();
  steps(100);
  EXPECT_EQ(walker->position2(), held);
  agent->resume();
  steps(50 * 20);
  EXPECT_TRUE(agent->arrived());
}

TEST_F(NavAgentTest, AHiddenAgentStandsAndATeleportIsFollowed) {
  agent->set_destination({5, 5});
  steps(10);
  walker->set_active(false);
  Vec2 held = walker->position2();
  steps(50);
  EXPECT_EQ(walker->position2(), held);
  walker->set_active(true);
  // This spot is across the wall, about 1.4 units from the goal; no new destination is set, so the
  // agent must have kept the old one.
  walker->set_world_position(Vec2{4, 4});  // moved by the game
  steps(50);
  EXPECT_LT(length(walker->position2() - Vec2{5, 5}), 0.5f);
}

}  // namespace
}  // namespace ck::engine
