// Counts heap allocations made through operator new in this benchmark executable, so that a
// benchmark can report allocations per operation next to its time; and the bytes held, through
// operator new and Recast's and Detour's allocators, so that it can report its peak memory.
#pragma once

#include <cstddef>

namespace ck::bench {
std::size_t allocation_count();
// Bytes held now, and the most held at once since the last reset_peak_bytes().
std::size_t live_bytes();
std::size_t peak_bytes();
void reset_peak_bytes();
}  // namespace ck::bench
