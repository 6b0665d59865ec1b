#include "engine/small_list.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ck::engine {
namespace {

TEST(SmallList, KeepsOrderAcrossTheInlineLimitBothWays) {
  SmallList<int, 2> list;
  std::vector<int> model;
  // Grow past the two inline places, then erase from the front, middle and back until empty,
  // crossing back under the limit: the order is always the model's.
  for (int i = 0; i < 5; ++i) {
    list.push_back(i);
    model.push_back(i);
    EXPECT_TRUE(list == model) << i;
  }
  for (std::size_t at : {0u, 1u, 2u, 1u, 0u}) {
    list.erase(list.begin() + at);
    model.erase(model.begin() + std::ptrdiff_t(at));
    ASSERT_TRUE(list == model) << at;
    EXPECT_EQ(list.size(), model.size());
  }
  EXPECT_TRUE(list.empty());
  list = std::vector<int>{7, 8, 9};
  EXPECT_TRUE(list == (std::vector<int>{7, 8, 9}));
  list.clear();
  list.push_back(1);
  EXPECT_TRUE(list == (std::vector<int>{1}));
}

}  // namespace
}  // namespace ck::engine
