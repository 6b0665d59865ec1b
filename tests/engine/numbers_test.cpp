#include "engine/numbers.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ck::engine {
namespace {

TEST(RoundEven, TiesGoToEven) {
  // The expected -0 is an integer zero, and float comparison treats both zeros as equal, so the
  // sign of a rounded -0.5 is not checked here.
  const std::pair<float, float> cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {-0.5f, -0},
                                           {-1.5f, -2}, {2.04f, 2}, {0.22f, 0}, {2.6f, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(round_even(in), out) << in;
}

TEST(Format, NumbersInTheMessageFormat) {
  struct Case {
    double value;
    bool integer;
    const char* text;
  };
  const Case cases[] = {
      {0, true, "0"},
      {0.0, false, "0"},
      {-0.5, false, "-0.5"},
      {1.4563, false, "1.4563"},
      {1.0 / 3.0, false, "0.3333333"},
      {2500, false, "2500"},
      {9999999, false, "9999999"},
      {10000000, false, "1E+07"},
      {1e-5, false, "1E-05"},
      {0.0001, false, "0.0001"},
      {38250000, false, "3.825E+07"},
      {1.46f, false, "1.46"},
      {400, true, "400"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_number(c.value, c.integer), c.text) << c.value;
  // Texts are remembered by value: asked again, in another order, and with the same value as an
  // integer and as a float, each gives its own text.
  for (int pass = 0; pass < 2; ++pass)
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
      EXPECT_EQ(format_number(it->value, it->integer), it->text) << it->value;
  EXPECT_EQ(format_number(2.5, true), "2");
  EXPECT_EQ(format_number(2.5, false), "2.5");
  EXPECT_EQ(format_number(2.5, true), "2");
  EXPECT_EQ(format_number(-0.0, false), "-0");
  EXPECT_EQ(format_number(0.0, false), "0");
  // More values than are remembered: each still gets its own text.
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(format_number(i, true), std::to_string(i));
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(format_number(i, true), std::to_string(i));
}

TEST(Format, PlaceholdersTakeTheirArguments) {
  // The labels rebuilt every frame format in place, with the same rules.
  auto both = [](std::string_view pattern, const auto&... args) {
    const std::string text = format(pattern, args...);
    EXPECT_EQ(format_fixed(pattern, args...).view(), text) << pattern;
    return text;
  };
  EXPECT_EQ(both("获得{0}金币", 400), "获得400金币");
  EXPECT_EQ(both("{1}/{0}", 3, 2.5f), "2.5/3");
  EXPECT_EQ(both("<color=#17B412>({0})</color>", 1.0f / 3.0f),
            "<color=#17B412>(0.3333333)</color>");
  EXPECT_EQ(both("{0} {1}", 1), "1 {1}");
  EXPECT_EQ(both("{x}{", 1), "{x}{");
  EXPECT_EQ(both("{0}{0}:{1}", true, std::string("中")), "TrueTrue:中");
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would pass a wider type.
  EXPECT_EQ(both("{0}", -2147483647 - 1), "-2147483648");
}

TEST(Format, AMemoFormatsAgainWhenAnyArgumentOrThePatternChanges) {
  // Each step's text is what format_fixed gives for the same arguments, whichever one changed:
  // a zero turning negative prints differently though the two compare equal.
  FormatMemo<float, int> memo;
  constexpr std::string_view kSlash = "{0}/{1}";
  constexpr std::string_view kLevel = "LV.{0} ({1})";
  struct Step {
    std::string_view pattern;
    float a;
    int b;
  };
  const Step steps[] = {{kSlash, 1.5f, 3},  {kSlash, 1.5f, 3}, {kSlash, 2.5f, 3},
                        {kSlash, 2.5f, 4},  {kSlash, 0.0f, 4}, {kSlash, -0.0f, 4},
                        {kLevel, -0.0f, 4}, {kSlash, -0.0f, 4}};
  for (const Step& s : steps)
    EXPECT_EQ(memo(s.pattern, s.a, s.b), format_fixed(s.pattern, s.a, s.b).view())
        << s.pattern << " " << s.a << " " << s.b;
}

TEST(Format, AFixedTextTooLongIsCutAtAWholeCharacter) {
  // 79 three-byte characters and one byte more fill 238 bytes; the next character does not fit.
  std::string pattern;
  for (int i = 0; i < 79; ++i) pattern += "波";
  pattern += "x{0}尾";
  const FixedText text = format_fixed(pattern, 12);
  // 238 bytes plus "12" make exactly 240, the capacity, so nothing of the tail fits.
  EXPECT_EQ(text.view(), pattern.substr(0, 79 * 3 + 1) + "12");
  EXPECT_EQ(text.view().size(), FixedText::kCapacity);
  const FixedText cut = format_fixed(pattern, 1);
  EXPECT_EQ(cut.view(), pattern.substr(0, 79 * 3 + 1) + "1");  // "尾" would split: left out
}

TEST(Format, APlaceholderThatNamesNoArgumentStaysAsWritten) {
  struct Case {
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      // Indices past 2^64 - 1 must not wrap around onto the arguments.
      {"a{18446744073709551616}b", "a{18446744073709551616}b"},  // 2^64: would be {0}
      {"a{18446744073709551617}b", "a{18446744073709551617}b"},  // 2^64 + 1: would be {1}
      {"{36893488147419103232}", "{36893488147419103232}"},      // 2^65
      {"{18446744073709551615}", "{18446744073709551615}"},      // fits, but no such argument
      {"{99999999999999999999999999}", "{99999999999999999999999999}"},
      {"{2}", "{2}"},
      {"{}", "{}"},
      {"{-1}", "{-1}"},
      {"{ 0}", "{ 0}"},
      // Leading zeros still name an argument that exists.
      {"{000000000000000000000001}", "2.5"},
      {"{18446744073709551616}{0}", "{18446744073709551616}7"},
  };
  for (const Case& c : cases) EXPECT_EQ(format(c.pattern, 7, 2.5f), c.text) << c.pattern;
}

TEST(RandomGenerator, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    auto x = a.next_u32();
    EXPECT_EQ(x, b.next_u32());
    // The |= does not short-circuit, so c advances on each turn and stays in step with a and b.
    differs |= x != c.next_u32();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomGenerator, RangesStayInsideTheirBounds) {
  Random r(7);
  std::map<int, int> seen;
  for (int i = 0; i < 10000; ++i) {
    int v = r.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    ++seen[v];
    float f = r.range(-2.0f, 2.0f);
    // The integer range leaves out its upper bound, while the float range is allowed to return it.
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    Vec2 p = r.inside_unit_circle();
    ASSERT_LE(length_squared(p), 1.0f);
  }
  // 3, 4, 5 and 6 must all have turned up.
  EXPECT_EQ(seen.size(), 4u);
  // An empty range gives back its bound.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace ck::engine
