#include "alloc_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocations = 0;  // the benchmarks run on one thread
}

namespace ck::bench {
std::size_t allocation_count() {
  return g_allocations;
}
}  // namespace ck::bench

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
