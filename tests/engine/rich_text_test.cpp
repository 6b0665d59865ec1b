/*
 * Feeds literal strings to parse_rich_text, strip_rich_text and parse_html_color and compares
 * whole results. Expected runs are built with the helpers below, whose defaults stand for text
 * that no tag has touched, so a case spells out only what its tags change. Most checks sit in
 * tables that print the failing input beside the difference.
 */
#include "engine/rich_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ck::engine {

// Shows a run in failure messages (found by argument lookup, so outside the unnamed namespace).
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "{\"" << r.text << "\" (" << r.color.r << "," << r.color.g << "," << r.color.b << ","
      << r.color.a << ")" << (r.bold ? " b" : "") << (r.italic ? " i" : "");
  // A run without a size prints none, which sets it apart from one whose size came from a tag.
  if (r.size) *os << " size " << *r.size;
  *os << "}";
}

namespace {

// The shift binds tighter than the mask, so each channel is moved down and then cut to eight bits:
// 0xFFA500 gives 255, 165 and 0 before the division. Alpha comes separately, also on the 0 to 255
// scale.
Color rgb(std::uint32_t v, int a = 255) {
  auto ch = [](std::uint32_t b) { return static_cast<float>(b) / 255.0f; };
  return {ch(v >> 16 & 0xFF), ch(v >> 8 & 0xFF), ch(v & 0xFF), ch(static_cast<std::uint32_t>(a))};
}

// Differs from each colour the tags set, so a run that fell back to the base cannot pass for a
// coloured one.
const Color kBase{0.5f, 0.25f, 0.75f, 1.0f};

TextRun run(std::string text, Color color = kBase, bool bold = false, bool italic = false,
            std::optional<float> size = std::nullopt) {
  return TextRun{std::move(text), color, bold, italic, size};
}

TEST(RichText, ParsesTagsIntoStyledRuns) {
  const Color red = rgb(0xFF0000), green = rgb(0x00FF00), blue = rgb(0x0000FF);
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // An inner tag holds until it closes and the outer one then returns, so "g2" is green again. A
  // tag left open lasts to the end of the text. Three-digit colours double each digit: #F80
  // becomes FF8800.
  const Case cases[] = {
      {"", {}},
      {"plain", {run("plain")}},
      {"a<color=red>b</color>c", {run("a"), run("b", red), run("c")}},
      {"<color=#00FF00>g<color=#0000FF>b</color>g2</color>x",
       {run("g", green), run("b", blue), run("g2", green), run("x")}},
      {"<color=#F80>to the end", {run("to the end", rgb(0xFF8800))}},
      {"<color=#FF000080>half</color>", {run("half", rgb(0xFF0000, 0x80))}},
      {"<COLOR=Red>x</Color>", {run("x", red)}},
      {"<color=\"orange\">x</color>", {run("x", rgb(0xFFA500))}},
      {"<b>B<i>BI</i></b><size=40>S</size>",
       {run("B", kBase, true), run("BI", kBase, true, true), run("S", kBase, false, false, 40.0f)}},
      {"<size=20><size=12.5>in</size>out</size>",
       {run("in", kBase, false, false, 12.5f), run("out", kBase, false, false, 20.0f)}},
      // Tags that change nothing leave no empty run and do not split the text.
      {"a<b></b>b", {run("ab")}},
      {"<color=red></color>", {}},
      // Chinese text passes through untouched, inside and outside tags.
      {"<color=yellow>金币</color> +10 生命", {run("金币", rgb(0xFFFF00)), run(" +10 生命")}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_rich_text(c.text, kBase), c.runs) << c.text;
}

// The whole input must come back as one run in the base style, with its brackets kept.
TEST(RichText, UnknownMalformedAndUnmatchedTagsAreShownAsText) {
  const char* literal[] = {
      "<colour=red>x",
      "<color=#GG0000>x</color>",
      "<color=#12345>x",
      "<color=>x",
      "<color>x",
      "<color=reddish>x",
      "<size=abc>x",
      "<size=-3>x",
      "<size=0>x",
      "<size=>x",
      "<b=1>x",
      "</b>x",
      "x</color>",
      "<>x",
      "x<b",
      "<i x",
      "2 < 3 and 5 > 4",
      "<血>x</血>",
  };
  for (const char* text : literal)
    EXPECT_EQ(parse_rich_text(text, kBase), (std::vector<TextRun>{run(text)})) << text;
}

TEST(RichText, ALoneAngleBracketDoesNotSwallowTheTagAfterIt) {
  // The first bracket meets another "<" before any ">", so it is plain text and the search for a
  // tag starts again at the second.
  EXPECT_EQ(parse_rich_text("1 < 2 <b>x</b>", kBase),
            (std::vector<TextRun>{run("1 < 2 "), run("x", kBase, true)}));
  EXPECT_EQ(parse_rich_text("<<b>x", kBase),
            (std::vector<TextRun>{run("<"), run("x", kBase, true)}));
  // A closing tag of the wrong kind closes nothing of the other kind.
  EXPECT_EQ(parse_rich_text("<b>x</i>y", kBase),
            (std::vector<TextRun>{run("x</i>y", kBase, true)}));
}

TEST(RichText, StripLeavesTheShownCharacters) {
  EXPECT_EQ(strip_rich_text("<color=red>生命</color> <b>100</b>/<size=30>200</size>"),
            "生命 100/200");
  // Strip agrees with the parser: what is shown as text there is kept here.
  EXPECT_EQ(strip_rich_text("<foo>x</b>"), "<foo>x</b>");
  EXPECT_EQ(strip_rich_text(""), "");
}

TEST(HtmlColor, ParsesHexAndNames) {
  struct Case {
    const char* text;
    Color color;
  };
  // Alpha comes last and doubles like the other digits, so #F808 has alpha 0x88. Names ignore
  // case, and "green" is the half-bright 008000 while "lime" is 00FF00.
  const Case cases[] = {
      {"#FF8000", rgb(0xFF8000)}, {"#ff800080", rgb(0xFF8000, 0x80)},
      {"#F80", rgb(0xFF8800)},    {"#F808", rgb(0xFF8800, 0x88)},
      {"#000000", rgb(0x000000)}, {"red", rgb(0xFF0000)},
      {"Orange", rgb(0xFFA500)},  {"grey", rgb(0x808080)},
      {"gray", rgb(0x808080)},    {"cyan", rgb(0x00FFFF)},
      {"aqua", rgb(0x00FFFF)},    {"lime", rgb(0x00FF00)},
      {"green", rgb(0x008000)},   {"white", rgb(0xFFFFFF)},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_html_color(c.text), c.color) << c.text;
}

// The whole string has to match, so a stray space or a wrong digit count gives no colour, not a
// partial one.
TEST(HtmlColor, RefusesAnythingElse) {
  const char* bad[] = {"",         "#",        "#12",         "#12345", "#1234567",
                       "#GGGGGG",  "FF8000",   "reddish",     " red",   "#FF8000 ",
                       "#FF80 00", "0xFF8000", "#FF8000FF00", "红色"};
  for (const char* text : bad) EXPECT_EQ(parse_html_color(text), std::nullopt) << text;
}

}  // namespace
}  // namespace ck::engine
