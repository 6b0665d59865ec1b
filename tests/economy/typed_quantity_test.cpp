/*
 * Checks the strict reading of a typed whole number, where text that isn't wholly an optional sign
 * and digits within the 32-bit range gives no value, and an addition that stops at the largest
 * count.
 */
#include "economy/typed_quantity.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace ck {
namespace {

TEST(ReadWholeNumber, TakesASignAndDigitsWithin32Bits) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
  };
  // The limits are probed from both sides and beyond 64 bits: 18446744073709551617 is 2^64 + 1,
  // which would read as 1 if the running value wrapped.
  const Case cases[] = {
      {"", std::nullopt},
      {"0", 0},
      {"-1", -1},  // read, so that the shop can answer a number below 1
      {"+5", 5},
      {"-0", 0},
      {"007", 7},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"\xEF\xBC\x91\xEF\xBC\x92", std::nullopt},  // full-width "12"
      {"12abc", std::nullopt},
      {" 12", std::nullopt},
      {"12\n", std::nullopt},
      {"1\n2", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
      {std::string(10000, '9'), std::nullopt},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"2147483648", std::nullopt},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", std::nullopt},
      {"9223372036854775808", std::nullopt},
      {"18446744073709551617", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_whole_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(AddCapped, StopsAtTheLargestCount) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(add_capped(3, 4), 7);
  EXPECT_EQ(add_capped(kMost - 1, 1), kMost);
  // The true sum, 4294967294, doesn't fit, and adding these as plain int32 values would be
  // undefined behaviour.
  EXPECT_EQ(add_capped(kMost, kMost), kMost);
}

}  // namespace
}  // namespace ck
