#include "engine/math.hpp"

#include <gtest/gtest.h>

namespace ck::engine {
namespace {

TEST(Vec2, NormalizedZeroStaysZero) {
  EXPECT_EQ(normalized(Vec2{}), (Vec2{0, 0}));
}

TEST(Angles, QuarterTurnsAreExactAndOthersClose) {
  // Any number of whole turns, either way round.
  EXPECT_EQ(direction_of(0), (Vec2{1, 0}));
  EXPECT_EQ(direction_of(90), (Vec2{0, 1}));
  EXPECT_EQ(direction_of(-90), (Vec2{0, -1}));
  EXPECT_EQ(direction_of(540), (Vec2{-1, 0}));
  EXPECT_EQ(direction_of(-720), (Vec2{1, 0}));
  EXPECT_EQ(rotated(Vec2{2, 1}, 90), (Vec2{-1, 2}));
  EXPECT_EQ(rotated(Vec2{2, 1}, 270), (Vec2{1, -2}));
  const Vec2 d = rotated(Vec2{0, 2}, -30);  // a fan's side volley, 30 degrees clockwise
  EXPECT_NEAR(d.x, 1.0f, 1e-6f);
  EXPECT_NEAR(d.y, 1.7320508f, 1e-6f);
  EXPECT_NEAR(length(rotated(Vec2{3, 4}, 123.4f)), 5.0f, 1e-5f);
}

TEST(Angles, AngleOfADirectionRoundTrips) {
  EXPECT_EQ(angle_of({1, 0}), 0.0f);
  EXPECT_EQ(angle_of({0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(angle_of({0, 3}), 90.0f);
  EXPECT_FLOAT_EQ(angle_of({-1, 0}), 180.0f);
  EXPECT_FLOAT_EQ(angle_of({-1, -1}), -135.0f);
  for (float a : {-170.0f, -45.0f, 10.0f, 179.0f}) EXPECT_NEAR(angle_of(direction_of(a)), a, 1e-4f);
}

TEST(Angles, TurningTowardTakesTheShortWayAndSettles) {
  struct Case {
    float from, to, step, want;
  };
  const Case cases[] = {
      {0, 90, 10, 10},             // plain
      {0, -90, 10, -10},           // clockwise
      {170, -170, 5, 175},         // across 180, not back through 0
      {175, -170, 30, -170},       // within reach: exactly the target, as given
      {-170, 170, 5, -175},        // across 180 the other way
      {350, 10, 5, -5},            // across 0, kept within (-180, 180]
      {0, 180, 10, 10},            // half a turn apart: counterclockwise
      {0, 720, 10, 720},           // already there (whole turns apart)
      {30, 30.5f, 0, 30},          // no rate: no turn
      {30, 90, -5, 30},            // a negative rate never turns away
      {1000, 1000 + 90, 10, -70},  // far angles come back within a turn
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(turn_toward(c.from, c.to, c.step), c.want, 1e-3f)
        << c.from << " -> " << c.to << " by " << c.step;
  }
  // Turning step by step reaches the target and stays on it.
  float a = -150;
  for (int i = 0; i < 20; ++i) a = turn_toward(a, 120, 7);
  EXPECT_EQ(a, 120.0f);
}

TEST(Angles, AngleBetweenIsTheShortestSignedTurn) {
  EXPECT_FLOAT_EQ(angle_between(10, 350), -20.0f);
  EXPECT_FLOAT_EQ(angle_between(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(angle_between(0, 180), 180.0f);
  EXPECT_FLOAT_EQ(angle_between(0, -180), 180.0f);
  EXPECT_FLOAT_EQ(angle_between(-720, 45), 45.0f);
}

}  // namespace
}  // namespace ck::engine
