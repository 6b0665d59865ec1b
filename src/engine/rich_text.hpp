// Rich text: the colour, bold, italic and size tags a label may carry, and HTML-style colours.
//
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color=#RGBA> <color=red> ... </color>
//   <b> ... </b>   <i> ... </i>   <size=N> ... </size>
//
// Tags nest (each kind keeps its own stack), names are case-insensitive and a value may be
// quoted. A tag that is unknown, malformed or closes nothing is shown as literal text; a tag left
// open lasts to the end. Text between tags, UTF-8 included, passes through byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace ck::engine {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  std::optional<float> size;  // from <size=N>; none: the label's own size
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of `text`, each of one style, in order; adjacent runs always differ in style and no
// run is empty. Text outside any colour tag takes `base`.
std::vector<TextRun> parse_rich_text(std::string_view text, Color base);

// The text as it is shown, without the tags that parse_rich_text applies.
std::string strip_rich_text(std::string_view text);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case) or a colour name such as
// "red", "orange" or "grey" (case-insensitive). Anything else: none.
std::optional<Color> parse_html_color(std::string_view text);

}  // namespace ck::engine
