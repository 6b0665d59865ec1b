// The benchmarks' allocation counter for the WebAssembly build: the desktop's counter wraps the C
// library's allocator by its glibc names, which emscripten's does not have, so here the counting
// wraps the C++ allocation operators the game's code goes through.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "alloc_counter.hpp"

namespace {

// Counts heap use by replacing the global allocation operators. Each operator new gets its block
// from malloc or posix_memalign and passes it through held(); each operator delete passes it
// through released() before freeing it. The allocation count runs for the whole program, while
// bytes are tallied only between start_counting_bytes() and stop_counting_bytes().
std::size_t g_allocations = 0;
bool g_counting_bytes = false;
// Signed, since a block allocated before counting began can be freed during it: releasing a
// 64-byte one straight after the start leaves -64.
std::ptrdiff_t g_live = 0;
std::ptrdiff_t g_peak = 0;

void* held(void* p) {
  ++g_allocations;
  if (p && g_counting_bytes) {
    g_live += std::ptrdiff_t(malloc_usable_size(p));
    g_peak = std::max(g_peak, g_live);
  }
  return p;
}

// Must run before std::free, because the size is read from the block itself; held() added the same
// usable size.
void released(void* p) {
  if (p && g_counting_bytes) g_live -= std::ptrdiff_t(malloc_usable_size(p));
}

void* allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  // Failure ends the program, so the nothrow forms never return null either.
  if (!p) std::abort();
  return held(p);
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
  void* p = nullptr;
  // posix_memalign rejects alignments below a pointer's size, so smaller ones are raised to it.
  if (posix_memalign(&p, std::max(sizeof(void*), std::size_t(align)), size ? size : 1) != 0)
    std::abort();
  return held(p);
}

}  // namespace

namespace ck::bench {
std::size_t allocation_count() {
  return g_allocations;
}
void start_counting_bytes() {
  g_live = 0;
  g_peak = 0;
  g_counting_bytes = true;
}
void stop_counting_bytes() {
  g_counting_bytes = false;
}
std::size_t peak_bytes() {
  return std::size_t(std::max<std::ptrdiff_t>(g_peak, 0));
}
}  // namespace ck::bench

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return allocate_aligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return allocate_aligned(size, a);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  released(p);
  std::free(p);
}
void operator delete[](void* p) noexcept {
  released(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  released(p);
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  released(p);
  std::free(p);
}
// Memory from posix_memalign is released by plain free, so the alignment isn't needed.
void operator delete(void* p, std::align_val_t) noexcept {
  released(p);
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  released(p);
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  released(p);
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  released(p);
  std::free(p);
}
