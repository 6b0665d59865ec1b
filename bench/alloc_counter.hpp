// Counts heap allocations made in this benchmark executable at the malloc level (malloc, calloc,
// realloc and the aligned forms, whoever calls them: operator new, the standard library, SDL,
// Box2D), so that a benchmark can report allocations per operation next to its time.
#pragma once

#include <cstddef>

namespace ck::bench {
std::size_t allocation_count();
}
