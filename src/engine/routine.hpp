// Timed routines: C++20 coroutines that wait seconds of scaled game time.
//
//   Routine wave_clock() {
//     for (;;) {
//       co_await seconds(1);
//       ++clock;
//     }
//   }
//   scene.start_routine(*this, "wave_clock", wave_clock());
//
// A routine runs at once, up to its first wait, when it is started; the scene resumes it in the
// first frame in which its wait has elapsed. It ends when its object is hidden or destroyed.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace ck::engine {

class Scene;

class Routine {
 public:
  struct promise_type {
    Scene* scene = nullptr;
    double wake_at = 0.0;  // scaled scene time at which the current wait ends
    bool waiting = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    // Coroutine frames come from a free list, so a steady stream of routines costs no heap
    // allocation once warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// `co_await seconds(t)` inside a Routine: wait t seconds of scaled time.
struct WaitSeconds {
  double duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitSeconds seconds(double t) {
  return WaitSeconds{t};
}

}  // namespace ck::engine
