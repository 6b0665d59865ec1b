#include "engine/math.hpp"

#include <gtest/gtest.h>

namespace ck::engine {
TEST(Vec2, NormalizedZeroStaysZero) {
  EXPECT_EQ(normalized(Vec2{}), (Vec2{0, 0}));
}
}  // namespace ck::engine
