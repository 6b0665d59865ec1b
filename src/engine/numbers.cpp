#include "engine/numbers.hpp"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ck::engine {

float round_even(float v) {
  // nearbyint follows the current rounding mode, which the game never changes from
  // round-to-nearest-even.
  return std::nearbyint(v);
}

std::string format_number(double v, bool is_integer) {
  char buf[64];
  if (is_integer) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // %G switches to the exponent form below 1E-04 and from 1E+07 on, and drops trailing zeros.
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(static_cast<float>(v)));
  return buf;
}

namespace detail {
std::string format_with(std::string_view pattern, const std::string* args, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          char c = pattern[k];
          auto digit = static_cast<std::size_t>(c - '0');
          // An index too large to hold names no argument: the text stays as written.
          if (c < '0' || c > '9' ||
              index > (std::numeric_limits<std::size_t>::max() - digit) / 10) {
            digits = false;
            break;
          }
          index = index * 10 + digit;
        }
        if (digits && index < count) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}
}  // namespace detail

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint32_t rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = splitmix64(x);
  std::uint64_t b = splitmix64(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::next_u32() {
  std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Multiply-shift maps 32 random bits onto [0, span) without a modulo bias worth noticing.
  auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(next_u32()) * span) >> 32);
  return static_cast<int>(a + offset);
}

float Random::range(float a, float b) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly.
  constexpr float kSteps = 16777215.0f;
  float t = static_cast<float>(next_u32() >> 8) / kSteps;
  return a + (b - a) * t;
}

Vec2 Random::inside_unit_circle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (length_squared(p) <= 1.0f) return p;
  }
}

std::uint64_t Random::state_hash() const {
  return (static_cast<std::uint64_t>(s_[0]) << 32 | s_[1]) ^
         (static_cast<std::uint64_t>(s_[2]) << 32 | s_[3]) * 0x9E3779B97F4A7C15ull;
}

}  // namespace ck::engine
