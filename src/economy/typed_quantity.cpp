#include "economy/typed_quantity.hpp"

#include <limits>

namespace ck {

std::optional<std::int32_t> read_whole_number(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The magnitude of the most negative value is one above the largest positive one.
  const std::int64_t limit =
      std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;  // stops long before 64 bits could wrap
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t add_capped(std::int32_t held, std::int64_t count) {
  const std::int64_t sum = std::int64_t{held} + count;
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(sum > kMost ? kMost : sum);
}

}  // namespace ck
