// Rounding, the "{0}" message format and the game's seeded random generator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math.hpp"

namespace ck::engine {

// The game's rounding: nearest whole number, ties to even (round(2.5) = 2, round(3.5) = 4).
float round_even(float v);

// "{0}"-style formatting of one number: integers plainly, reals in the general format with up to
// 7 significant digits, no trailing zeros, and an exponent form such as "3.825E+07" for large or
// tiny magnitudes.
std::string format_number(double v, bool is_integer);

template <class T>
std::string to_text(T v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return format_number(static_cast<double>(v), false);
  } else {
    return std::string(std::string_view(v));
  }
}

namespace detail {
std::string format_with(std::string_view pattern, const std::string* args, std::size_t count);
}

// Replaces {0}, {1}, ... in `pattern` with the arguments, formatted as above. A placeholder with
// no matching argument is left as it stands.
template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
  const std::string texts[sizeof...(Args) + 1] = {to_text(args)..., std::string()};
  return detail::format_with(pattern, texts, sizeof...(Args));
}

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
