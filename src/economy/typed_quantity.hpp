// The quantity a player types in a shop's box. The exchanges and the sealed chest take it as a
// whole number within 32 bits and price it in 64 bits, so that no quantity can wrap a cost.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ck {

// An optional sign and ASCII digits, nothing else, within the 32-bit range. Anything else (empty
// text, spaces, a line break, an exponent, hex, full-width digits, trailing letters, a number out
// of range) is none: the box then changes nothing and shows nothing.
std::optional<std::int32_t> read_whole_number(std::string_view text);

// `count` added to `held` without passing the largest 32-bit count.
std::int32_t add_capped(std::int32_t held, std::int64_t count);

}  // namespace ck
