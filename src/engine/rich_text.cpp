/*
 * Turns tagged label text into styled runs, and HTML-style colour text into float channels.
 * parse_rich_text walks the string once from '<' to '<'. It hands the inside of each possible tag
 * to read_tag, then passes a recognised tag to RunBuilder, which holds the open styles and the
 * text gathered under them. Whatever either of them refuses goes back in as plain characters, so
 * bad markup stays visible and raises no error. strip_rich_text runs the same parse, so both agree
 * on what counts as a tag.
 */
#include "engine/rich_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace ck::engine {

namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The colour names of the usual game-engine rich text, with their HTML values.
constexpr std::array<NamedColor, 25> kNamedColors = {{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},    {"pink", 0xFFC0CB},
    {"gold", 0xFFD700},
}};

// Changes ASCII letters only and ignores the locale, so UTF-8 bytes compare as they are.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

float channel(int byte) {
  return static_cast<float>(byte) / 255.0f;
}

// Removes one matching pair of quotes. The length check stops a lone quote from serving as both
// ends; an unmatched quote stays in the value, which then fails to parse as a colour or size.
std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A positive, finite size such as "40" or "12.5".
std::optional<float> parse_size(std::string_view v) {
  float out = 0.0f;
  const char* end = v.data() + v.size();
  // The fixed format takes no exponent: "1e3" stops at the 'e', so ptr falls short of end and the
  // size is refused. "inf" does parse, which is why isfinite is checked too.
  auto [ptr, ec] = std::from_chars(v.data(), end, out, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end || !std::isfinite(out) || out <= 0.0f) return std::nullopt;
  return out;
}

enum class TagKind { bold, italic, color, size };

// color and size carry meaning only in an opening tag of that kind; read_tag sets kind before it
// returns a tag.
struct Tag {
  TagKind kind;
  bool closing = false;
  Color color;
  float size = 0.0f;
};

// Reads the inside of "<...>"; none when it is not a tag we apply.
std::optional<Tag> read_tag(std::string_view s) {
  Tag tag;
  if (!s.empty() && s.front() == '/') {
    tag.closing = true;
    s.remove_prefix(1);
  }
  std::string_view name = s, value;
  bool has_value = false;
  if (std::size_t eq = s.find('='); eq != std::string_view::npos) {
    name = s.substr(0, eq);
    value = unquote(s.substr(eq + 1));
    has_value = true;
  }
  if (iequals(name, "b")) {
    tag.kind = TagKind::bold;
  } else if (iequals(name, "i")) {
    tag.kind = TagKind::italic;
  } else if (iequals(name, "color")) {
    tag.kind = TagKind::color;
  } else if (iequals(name, "size")) {
    tag.kind = TagKind::size;
  } else {
    return std::nullopt;
  }
  // Only an opening color or size takes a value, and it must have one. "<color>", "<b=1>" and
  // "</size=12>" are therefore all refused.
  bool wants_value = !tag.closing && (tag.kind == TagKind::color || tag.kind == TagKind::size);
  if (has_value != wants_value) return std::nullopt;
  if (!wants_value) return tag;
  if (tag.kind == TagKind::color) {
    std::optional<Color> c = parse_html_color(value);
    if (!c) return std::nullopt;
    tag.color = *c;
  } else {
    std::optional<float> size = parse_size(value);
    if (!size) return std::nullopt;
    tag.size = *size;
  }
  return tag;
}

// Text in pending_ always has the style now open, because apply() flushes it before changing that
// style.
class RunBuilder {
 public:
  explicit RunBuilder(Color base) : base_(base) {}

  void text(std::string_view t) { pending_.append(t); }

  // Applies a tag; false when it closes nothing (the caller shows it as text).
  bool apply(const Tag& tag) {
    // Tested before the flush and the pops: popping an empty stack would be undefined, and a
    // refused tag leaves the builder untouched.
    if (tag.closing && depth(tag.kind) == 0) return false;
    flush();
    switch (tag.kind) {
      case TagKind::bold:
        // A count is enough, since bold has no value to restore: in "<b><b>x</b>y</b>" the y is
        // still bold at count 1.
        bold_ += tag.closing ? -1 : 1;
        break;
      case TagKind::italic:
        italic_ += tag.closing ? -1 : 1;
        break;
      case TagKind::color:
        if (tag.closing)
          colors_.pop_back();
        else
          colors_.push_back(tag.color);
        break;
      case TagKind::size:
        if (tag.closing)
          sizes_.pop_back();
        else
          sizes_.push_back(tag.size);
        break;
    }
    return true;
  }

  std::vector<TextRun> finish() {
    flush();
    return std::move(runs_);
  }

 private:
  // The counts cannot go below zero, as apply() refuses a closing tag at depth 0, so the casts
  // keep their value.
  std::size_t depth(TagKind kind) const {
    switch (kind) {
      case TagKind::bold:
        return static_cast<std::size_t>(bold_);
      case TagKind::italic:
        return static_cast<std::size_t>(italic_);
      case TagKind::color:
        return colors_.size();
      case TagKind::size:
        return sizes_.size();
    }
    return 0;
  }

  void flush() {
    if (pending_.empty()) return;
    TextRun run;
    run.color = colors_.empty() ? base_ : colors_.back();
    run.bold = bold_ > 0;
    run.italic = italic_ > 0;
    if (!sizes_.empty()) run.size = sizes_.back();
    // Tags can open and close without changing the style of the next text. In "a<b></b>c" the c
    // matches the run holding a, so the result is one run, "ac".
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      if (last.color == run.color && last.bold == run.bold && last.italic == run.italic &&
          last.size == run.size) {
        last.text += pending_;
        pending_.clear();
        return;
      }
    }
    run.text = std::move(pending_);
    // A moved-from string has unspecified contents, so it is emptied before more text is appended.
    pending_.clear();
    runs_.push_back(std::move(run));
  }

  Color base_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  int bold_ = 0;
  int italic_ = 0;
  std::string pending_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> parse_html_color(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    std::string_view hex = text.substr(1);
    std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int digits[8] = {};
    for (std::size_t i = 0; i < n; ++i) {
      digits[i] = hex_digit(hex[i]);
      if (digits[i] < 0) return std::nullopt;
    }
    // Alpha starts at 255, so the forms with 3 or 6 digits come out opaque.
    int bytes[4] = {0, 0, 0, 255};
    bool short_form = n <= 4;
    std::size_t count = short_form ? n : n / 2;
    // Multiplying by 17 doubles a hex digit: in "#F80" the 8 becomes 136, the same as "88". In the
    // long form "80" gives 8 * 16 + 0 = 128.
    for (std::size_t i = 0; i < count; ++i)
      bytes[i] = short_form ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    return Color{channel(bytes[0]), channel(bytes[1]), channel(bytes[2]), channel(bytes[3])};
  }
  for (const NamedColor& named : kNamedColors) {
    if (!iequals(text, named.name)) continue;
    // Red is the top byte: orange, 0xFFA500, splits into 255, 165 and 0.
    return Color{channel(static_cast<int>(named.rgb >> 16 & 0xFF)),
                 channel(static_cast<int>(named.rgb >> 8 & 0xFF)),
                 channel(static_cast<int>(named.rgb & 0xFF)), 1.0f};
  }
  return std::nullopt;
}

std::vector<TextRun> parse_rich_text(std::string_view text, Color base) {
  RunBuilder out(base);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      out.text(text.substr(i));
      break;
    }
    out.text(text.substr(i, open - i));
    // A tag ends at the first '>'; a '<' before it means this '<' is only a character.
    std::size_t close = text.find_first_of("<>", open + 1);
    // In "1 < 2 <b>x</b>" the search from the first '<' meets another '<', so only that one
    // character is emitted. Scanning resumes right after it, and "<b>" still gets its turn as a
    // tag.
    if (close == std::string_view::npos || text[close] == '<') {
      out.text("<");
      i = open + 1;
      continue;
    }
    std::optional<Tag> tag = read_tag(text.substr(open + 1, close - open - 1));
    // A refused tag is put back whole, brackets included, in the style open at that point.
    if (!tag || !out.apply(*tag)) out.text(text.substr(open, close - open + 1));
    i = close + 1;
  }
  return out.finish();
}

std::string strip_rich_text(std::string_view text) {
  std::string plain;
  // The base colour affects only how the text is split into runs, not the joined result, so a
  // default one will do.
  for (const TextRun& run : parse_rich_text(text, Color{})) plain += run.text;
  return plain;
}

}  // namespace ck::engine
