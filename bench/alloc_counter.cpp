#include "alloc_counter.hpp"

#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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

// The benchmarks read the count on their own thread; the navigation build allocates on several,
// so the bytes are atomic.
thread_local std::size_t t_allocations = 0;
std::atomic<bool> g_counting_bytes{false};
std::atomic<std::ptrdiff_t> g_live{0};
std::atomic<std::ptrdiff_t> g_peak{0};

void* held(void* p) {
  if (!p || !g_counting_bytes.load(std::memory_order_relaxed)) return p;
  const auto size = std::ptrdiff_t(malloc_usable_size(p));
  const std::ptrdiff_t live = g_live.fetch_add(size, std::memory_order_relaxed) + size;
  std::ptrdiff_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return p;
}

void released(void* p) {
  if (p && g_counting_bytes.load(std::memory_order_relaxed))
    g_live.fetch_sub(std::ptrdiff_t(malloc_usable_size(p)), std::memory_order_relaxed);
}

std::atomic<bool> g_tracing{false};
thread_local bool t_in_trace = false;

void count() {
  ++t_allocations;
  if (!g_tracing.load(std::memory_order_relaxed) || t_in_trace) return;
  t_in_trace = true;  // backtrace() may allocate the first time it runs
  void* frames[48];
  const int n = backtrace(frames, 48);
  static constexpr char kHeader[] = "-- allocation\n";
  (void)!write(2, kHeader, sizeof kHeader - 1);
  backtrace_symbols_fd(frames, n, 2);
  t_in_trace = false;
}

}  // namespace

namespace ck::bench {
std::size_t allocation_count() {
  return t_allocations;
}
void start_counting_bytes() {
  g_live.store(0);
  g_peak.store(0);
  g_counting_bytes.store(true);
}
void stop_counting_bytes() {
  g_counting_bytes.store(false);
}
void trace_allocations(bool on) {
  if (on) {
    void* warm[1];
    t_in_trace = true;
    backtrace(warm, 1);  // loads the unwinder before any trace is taken
    t_in_trace = false;
  }
  g_tracing.store(on);
}
std::size_t peak_bytes() {
  return std::size_t(std::max<std::ptrdiff_t>(g_peak.load(), 0));
}
}  // namespace ck::bench

extern "C" {
void* malloc(std::size_t size) noexcept {
  count();
  return held(__libc_malloc(size));
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  count();
  return held(__libc_calloc(n, size));
}
void* realloc(void* p, std::size_t size) noexcept {
  count();
  released(p);
  void* moved = __libc_realloc(p, size);
  if (!moved && p && size) {
    held(p);  // the old block stays
    return nullptr;
  }
  return held(moved);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  count();
  return held(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  count();
  return held(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  count();
  void* p = held(__libc_memalign(alignment, size));
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) noexcept {
  released(p);
  __libc_free(p);
}
}
