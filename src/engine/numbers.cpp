#include "engine/numbers.hpp"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/wraps.hpp"

namespace ck::engine {

float round_even(float v) {
  // nearbyint follows the current rounding mode, which the game never changes from
  // round-to-nearest-even.
  return std::nearbyint(v);
}

std::string format_number(double v, bool is_integer) {
  char buf[detail::kNumberText];
  return std::string(detail::write_number(buf, v, is_integer));
}

namespace detail {
namespace {
std::string_view format_with_printf(char (&buf)[kNumberText], double v, bool is_integer) {
  if (is_integer) {
    const int n = std::snprintf(buf, sizeof buf, "%.0f", v);
    return {buf, std::size_t(std::clamp(n, 0, int(sizeof buf) - 1))};
  }
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // %G switches to the exponent form below 1E-04 and from 1E+07 on, and drops trailing zeros.
  const int n = std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(static_cast<float>(v)));
  return {buf, std::size_t(std::clamp(n, 0, int(sizeof buf) - 1))};
}

// The labels of the interface show the same few numbers frame after frame (the coins, the
// hero's health, a cooldown at 0): the texts of the last numbers formatted are kept, by value,
// so that an unchanged one costs a copy instead of a printf.
struct RecentNumber {
  std::uint64_t bits = 0;
  bool is_integer = false;
  bool used = false;
  std::uint8_t size = 0;
  char text[kNumberText];
};
constexpr std::size_t kRecentNumbers = 256;  // the top 8 bits of a hash pick the entry
static_assert(kNumberText <= 256, "a text's size is kept in a byte");
thread_local RecentNumber recent_numbers[kRecentNumbers];
}  // namespace

// The entry of a number among the recent ones: a multiplicative hash, meant to wrap.
static CK_WRAPS std::size_t recent_entry(std::uint64_t bits, bool is_integer) {
  return static_cast<std::size_t>(((bits ^ std::uint64_t(is_integer)) * 0x9E3779B97F4A7C15ull) >>
                                  56);
}

std::string_view write_number(char (&buf)[kNumberText], double v, bool is_integer) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  RecentNumber& r = recent_numbers[recent_entry(bits, is_integer)];
  if (!r.used || r.bits != bits || r.is_integer != is_integer) {
    const std::string_view text = format_with_printf(buf, v, is_integer);
    r.bits = bits;
    r.is_integer = is_integer;
    r.used = true;
    r.size = std::uint8_t(text.size());
    std::memcpy(r.text, text.data(), text.size());
    if (text.data() == buf) return text;
  }
  std::memcpy(buf, r.text, r.size);
  return {buf, r.size};
}
}  // namespace detail

void FixedText::append(std::string_view piece) {
  if (full_) return;  // nothing after a cut is added
  std::size_t n = std::min(piece.size(), kCapacity - size_);
  if (n < piece.size()) {
    // Cut before the character the end would split: back over its continuation bytes
    // (10xxxxxx) and its lead byte.
    while (n > 0 && (static_cast<unsigned char>(piece[n]) & 0xC0u) == 0x80u) --n;
  }
  piece.copy(buf_ + size_, n);
  size_ += n;
  full_ = n < piece.size();
}

namespace {
CK_WRAPS std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
CK_WRAPS std::uint32_t rotl(std::uint32_t x, int k) {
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

CK_WRAPS std::uint32_t Random::next_u32() {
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

CK_WRAPS std::uint64_t Random::state_hash() const {
  return (static_cast<std::uint64_t>(s_[0]) << 32 | s_[1]) ^
         (static_cast<std::uint64_t>(s_[2]) << 32 | s_[3]) * 0x9E3779B97F4A7C15ull;
}

}  // namespace ck::engine
