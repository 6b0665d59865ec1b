#include "alloc_counter.hpp"

#include <cstddef>

// The C library's own entry points: ours count, then hand over. Defining malloc in the executable
// takes the place of the C library's for every shared library too, so operator new and the
// libraries' own allocations are all seen.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::size_t g_allocations = 0;  // the benchmarks run on one thread; a stray count does no harm
}

namespace ck::bench {
std::size_t allocation_count() {
  return __atomic_load_n(&g_allocations, __ATOMIC_RELAXED);
}
}  // namespace ck::bench

namespace {
void count() {
  __atomic_fetch_add(&g_allocations, 1, __ATOMIC_RELAXED);
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) noexcept {
  count();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  count();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  count();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) noexcept {
  __libc_free(p);
}
}
