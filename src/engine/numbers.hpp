// Rounding, the "{0}" message format and the game's seeded random generator.
#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/math.hpp"

namespace ck::engine {

// The game's rounding: nearest whole number, ties to even (round(2.5) = 2, round(3.5) = 4).
float round_even(float v);

// "{0}"-style formatting of one number: integers plainly, reals in the general format with up to
// 7 significant digits, no trailing zeros, and an exponent form such as "3.825E+07" for large or
// tiny magnitudes.
std::string format_number(double v, bool is_integer);

namespace detail {

// Room for any number's text.
inline constexpr std::size_t kNumberText = 64;
// format_number's text written into `buf`; no heap allocation.
std::string_view write_number(char (&buf)[kNumberText], double v, bool is_integer);

template <class T>
std::string_view arg_text(char (&buf)[kNumberText], const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_integral_v<T>) {
    const auto r = std::to_chars(buf, buf + kNumberText, v);
    return {buf, std::size_t(r.ptr - buf)};
  } else if constexpr (std::is_floating_point_v<T>) {
    return write_number(buf, static_cast<double>(v), false);
  } else {
    return std::string_view(v);
  }
}

// The placeholder rules of format(): each {n} naming an argument is replaced, everything else is
// handed on as written, piece by piece, to `append`.
template <class Append>
void substitute(std::string_view pattern, const std::string_view* args, std::size_t count,
                Append&& append) {
  std::size_t plain = 0;  // start of the text not handed on yet
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') continue;
    const std::size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos || close == i + 1) continue;
    std::size_t index = 0;
    bool digits = true;
    for (std::size_t k = i + 1; k < close; ++k) {
      const char c = pattern[k];
      const auto digit = static_cast<std::size_t>(c - '0');
      // An index too large to hold names no argument: the text stays as written.
      if (c < '0' || c > '9' || index > (std::numeric_limits<std::size_t>::max() - digit) / 10) {
        digits = false;
        break;
      }
      index = index * 10 + digit;
    }
    if (!digits || index >= count) continue;
    append(pattern.substr(plain, i - plain));
    append(args[index]);
    i = close;
    plain = close + 1;
  }
  append(pattern.substr(plain));
}

}  // namespace detail

template <class T>
std::string to_text(T v) {
  char buf[detail::kNumberText];
  return std::string(detail::arg_text(buf, v));
}

// Replaces {0}, {1}, ... in `pattern` with the arguments, formatted as above. A placeholder with
// no matching argument is left as it stands.
template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
  char bufs[sizeof...(Args) + 1][detail::kNumberText];
  std::size_t i = 0;
  const std::string_view texts[sizeof...(Args) + 1] = {detail::arg_text(bufs[i++], args)...,
                                                       std::string_view()};
  std::string out;  // short results stay in the string's own buffer
  detail::substitute(pattern, texts, sizeof...(Args),
                     [&](std::string_view piece) { out += piece; });
  return out;
}

// A text formatted in place, for labels rebuilt every frame: no heap allocation. A result longer
// than kCapacity bytes is cut at the last whole UTF-8 character that fits (no label of the game
// comes near it).
class FixedText {
 public:
  static constexpr std::size_t kCapacity = 240;
  std::string_view view() const { return {buf_, size_}; }
  operator std::string_view() const { return view(); }
  void append(std::string_view piece);

 private:
  char buf_[kCapacity];
  std::size_t size_ = 0;
  bool full_ = false;
};

// As format(), into a FixedText.
template <class... Args>
FixedText format_fixed(std::string_view pattern, const Args&... args) {
  char bufs[sizeof...(Args) + 1][detail::kNumberText];
  std::size_t i = 0;
  const std::string_view texts[sizeof...(Args) + 1] = {detail::arg_text(bufs[i++], args)...,
                                                       std::string_view()};
  FixedText out;
  detail::substitute(pattern, texts, sizeof...(Args),
                     [&](std::string_view piece) { out.append(piece); });
  return out;
}

// format_fixed() that formats again only when an argument changed: a label rebuilt every frame
// from values that mostly stand still pays a comparison. The pattern is a literal (compared by
// its address); numbers compare to the bit (0 and -0 print differently), text arguments by their
// address, as the game's names are fixed strings.
template <class... Args>
class FormatMemo {
 public:
  std::string_view operator()(std::string_view pattern, const Args&... args) {
    if (!filled_ || pattern.data() != pattern_.data() || pattern.size() != pattern_.size() ||
        !same(args...)) {
      text_ = format_fixed(pattern, args...);
      last_ = {args...};
      pattern_ = pattern;
      filled_ = true;
    }
    return text_.view();
  }

 private:
  template <class T>
  static bool same_value(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
      static_assert(sizeof(T) == sizeof(Bits));
      return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
    } else {
      static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>,
                    "a memo keeps numbers and fixed strings only");
      return a == b;
    }
  }
  bool same(const Args&... args) const {
    return std::apply([&](const Args&... was) { return (same_value(was, args) && ...); }, last_);
  }

  std::tuple<Args...> last_{};
  std::string_view pattern_;
  FixedText text_;
  bool filled_ = false;
};

// The one random generator of the game (xoshiro128**, seeded through splitmix64). Its outputs
// depend only on the seed, never on the standard library, so a seeded run replays exactly.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  std::uint32_t next_u32();
  // An integer from a to b - 1 (upper bound excluded); a when b <= a.
  int range(int a, int b);
  // A real from a to b, both bounds included.
  float range(float a, float b);
  // A point inside the unit circle.
  Vec2 inside_unit_circle();

  std::uint64_t state_hash() const;

 private:
  std::uint32_t s_[4] = {};
};

}  // namespace ck::engine
