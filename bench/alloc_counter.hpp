// Counts heap allocations made through operator new in this benchmark executable, so that a
// benchmark can report allocations per operation next to its time.
#pragma once

#include <cstddef>

namespace ck::bench {
std::size_t allocation_count();
}
