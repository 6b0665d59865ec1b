#include "engine/pose.hpp"

#include <gtest/gtest.h>

namespace ck::engine {
namespace {

void expect_near(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// A parent at (10, 5) with a child one unit along its x axis and a grandchild one unit along the
// child's x axis.
class PoseTest : public ::testing::Test {
 protected:
  PoseTest() {
    parent = scene.create("parent", {10, 5, 1});
    child = scene.create("child", {1, 0, 2}, parent);
    grandchild = scene.create("grandchild", {1, 0, 0}, child);
  }
  Scene scene;
  ObjectRef parent, child, grandchild;
};

TEST_F(PoseTest, ChildrenTurnAndMirrorWithTheirParents) {
  struct Case {
    const char* what;
    float parent_rotation;
    bool parent_mirrored;
    float child_rotation;
    bool child_mirrored;
    Vec3 child_at, grandchild_at;
    float grandchild_rotation;
    bool grandchild_mirrored;
  };
  const Case cases[] = {
      {"still", 0, false, 0, false, {11, 5, 3}, {12, 5, 3}, 0, false},
      {"parent turned", 90, false, 0, false, {10, 6, 3}, {10, 7, 3}, 90, false},
      {"both turned", 90, false, 90, false, {10, 6, 3}, {9, 6, 3}, 180, false},
      {"parent mirrored", 0, true, 0, false, {9, 5, 3}, {8, 5, 3}, 0, true},
      // Under a mirror the child's own turn runs the other way, as its drawing does.
      {"mirrored, child turned", 0, true, 90, false, {9, 5, 3}, {9, 6, 3}, -90, true},
      {"turned and mirrored", 90, true, 0, false, {10, 4, 3}, {10, 3, 3}, 90, true},
      {"mirror undone", 0, true, 0, true, {9, 5, 3}, {10, 5, 3}, 0, false},
      {"thirty degrees", 30, false, 0, false, {10.866025f, 5.5f, 3}, {11.732051f, 6, 3}, 30, false},
  };
  for (const Case& c : cases) {
    parent->transform.rotation = c.parent_rotation;
    parent->transform.mirrored = c.parent_mirrored;
    child->transform.rotation = c.child_rotation;
    child->transform.mirrored = c.child_mirrored;
    expect_near(child->world_position(), c.child_at, c.what);
    expect_near(grandchild->world_position(), c.grandchild_at, c.what);
    const Pose pose = world_pose(*grandchild);
    EXPECT_NEAR(pose.rotation, c.grandchild_rotation, 1e-5f) << c.what;
    EXPECT_EQ(pose.mirrored, c.grandchild_mirrored) << c.what;
    // The parent's own place never depends on its turn.
    expect_near(parent->world_position(), {10, 5, 1}, c.what);
  }
}

TEST_F(PoseTest, WorldPlacementIsTheInverseOfTheParentsPose) {
  parent->transform.rotation = 37;
  parent->transform.mirrored = true;
  child->transform.rotation = -110;
  const Vec3 target{-3, 8, 4};
  grandchild->set_world_position(target);
  expect_near(grandchild->world_position(), target, "set_world_position");

  // Moving under a turned parent keeps the world position when asked to, the local one otherwise.
  const Vec3 before = grandchild->world_position();
  grandchild->set_parent(parent, true);
  expect_near(grandchild->world_position(), before, "kept");
  const Vec3 local = grandchild->transform.position;
  grandchild->set_parent(child, false);
  EXPECT_EQ(grandchild->transform.position, local);

  // Turning the parent swings the child round it at a fixed distance.
  parent->transform.mirrored = false;
  child->transform.position = {3, 4, 0};
  for (float turn : {0.0f, 45.0f, 200.0f}) {
    parent->transform.rotation = turn;
    const Vec2 d = child->position2() - Vec2{10, 5};
    EXPECT_NEAR(length(d), 5.0f, 1e-5f) << turn;
    EXPECT_NEAR(angle_between(angle_of({3, 4}) + turn, angle_of(d)), 0.0f, 1e-3f) << turn;
  }
}

}  // namespace
}  // namespace ck::engine
