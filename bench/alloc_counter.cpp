#include "alloc_counter.hpp"

#include <DetourAlloc.h>
#include <RecastAlloc.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic: the navigation build allocates on several threads.
std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* counted_malloc(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  const std::size_t live = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t peak = g_peak.load();
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return p;
}

void counted_free(void* p) {
  if (!p) return;
  g_live.fetch_sub(malloc_usable_size(p));
  std::free(p);
}

void* recast_alloc(std::size_t size, rcAllocHint) {
  return counted_malloc(size);
}
void* detour_alloc(std::size_t size, dtAllocHint) {
  return counted_malloc(size);
}

// Recast and Detour allocate through their own hooks, set before any benchmark runs.
const bool g_hooks_set = [] {
  rcAllocSetCustom(recast_alloc, counted_free);
  dtAllocSetCustom(detour_alloc, counted_free);
  return true;
}();

}  // namespace

namespace ck::bench {
std::size_t allocation_count() {
  return g_allocations.load(std::memory_order_relaxed);
}
std::size_t live_bytes() {
  return g_live.load();
}
std::size_t peak_bytes() {
  return g_peak.load();
}
void reset_peak_bytes() {
  g_peak.store(g_live.load());
}
}  // namespace ck::bench

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = counted_malloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  counted_free(p);
}
void operator delete[](void* p) noexcept {
  counted_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  counted_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  counted_free(p);
}
