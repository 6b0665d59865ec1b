// Counts heap allocations made in this benchmark executable at the malloc level (malloc, calloc,
// realloc and the aligned forms, whoever calls them: operator new, the standard library, Recast,
// Detour, Box2D, SDL), so that a benchmark can report allocations per operation next to its time;
// and, while asked to, the bytes held, so that it can report its peak memory. Counting costs a
// thread-local increment per allocation; the bytes cost more (an atomic and a size look-up), so
// they are counted only between start and stop, and the heap-heavy baselines do not pay for it.
#pragma once

#include <cstddef>

namespace ck::bench {
// Allocations made on this thread so far.
std::size_t allocation_count();
// From zero: bytes allocated minus bytes freed since the start, and the most of that held at
// once. A block allocated before the start and freed after it lowers the count, so a benchmark
// starts counting once the blocks it frees are its own.
void start_counting_bytes();
void stop_counting_bytes();
std::size_t peak_bytes();
// While on, every allocation on any thread writes its call stack to standard error (addresses
// with their binaries; `addr2line -f -C -e BINARY OFFSET` names them): what finds the one
// allocation left in a frame that should make none. Off unless a benchmark turns it on.
void trace_allocations(bool on);
}  // namespace ck::bench
