// What the browser build's standard library lacks, given to every C++ file of that build before
// anything else (-include). The libc++ that emscripten 3.1.6 ships predates parts of C++20 the
// game uses: std::jthread, std::bit_cast, reading floating-point numbers with std::from_chars,
// and the ranges algorithms. Each piece below is defined only where that library has no such thing,
// and does what the standard says for the uses the game makes of it.
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#define CK_WEB_OLD_LIBCXX 1
#endif

#ifdef CK_WEB_OLD_LIBCXX
namespace std {

#ifndef __cpp_lib_jthread
// A thread joined when it is destroyed (without the stop token, which the game does not use).
class jthread {
 public:
  jthread() noexcept = default;
  template <class F, class... Args>
  explicit jthread(F&& f, Args&&... args) : t_(std::forward<F>(f), std::forward<Args>(args)...) {}
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&& other) noexcept {
    if (t_.joinable()) t_.join();
    t_ = std::move(other.t_);
    return *this;
  }
  ~jthread() {
    if (t_.joinable()) t_.join();
  }
  bool joinable() const noexcept { return t_.joinable(); }
  void join() { t_.join(); }
  void detach() { t_.detach(); }
  static unsigned hardware_concurrency() noexcept { return thread::hardware_concurrency(); }

 private:
  thread t_;
};
#endif

#ifndef __cpp_lib_bit_cast
// The bits of `from` read as a `To` of the same size (the compiler's own builtin does the work).
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace ck_web_detail {
// The longest prefix of [first, last) that from_chars reads as a number in `fmt`: an optional
// minus, digits with an optional point, and (unless fixed) an optional exponent.
inline const char* number_end(const char* first, const char* last, chars_format fmt) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  int digits = 0;
  while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
  }
  if (digits == 0) return first;
  if (fmt != chars_format::fixed && p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* d = q;
    while (q != last && *q >= '0' && *q <= '9') ++q;
    if (q != d) p = q;
  }
  return p;
}

template <class T>
from_chars_result read_floating(const char* first, const char* last, T& value, chars_format fmt) {
  const char* end = number_end(first, last, fmt);
  if (end == first) return {first, errc::invalid_argument};
  std::string text(first, end);
  char* stop = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &stop);
  if (errno == ERANGE) return {end, errc::result_out_of_range};
  const T t = static_cast<T>(v);
  if (v != 0 && (t == 0 || t - t != 0)) return {end, errc::result_out_of_range};
  value = t;
  return {first + (stop - text.c_str()), errc{}};
}
}  // namespace ck_web_detail

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return ck_web_detail::read_floating(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return ck_web_detail::read_floating(first, last, value, fmt);
}

namespace ranges {
namespace ck_web_detail {
struct less_than {
  template <class A, class B>
  constexpr bool operator()(A&& a, B&& b) const {
    return std::forward<A>(a) < std::forward<B>(b);
  }
};
struct identity_of {
  template <class T>
  constexpr T&& operator()(T&& t) const noexcept {
    return std::forward<T>(t);
  }
};
template <class Comp, class Proj>
constexpr auto projected(Comp& comp, Proj& proj) {
  return [&](auto&& a, auto&& b) {
    return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
  };
}
}  // namespace ck_web_detail

inline constexpr struct {
  template <class R, class Comp = ck_web_detail::less_than, class Proj = ck_web_detail::identity_of>
  constexpr auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    std::sort(std::begin(r), std::end(r), ck_web_detail::projected(comp, proj));
    return std::end(r);
  }
} sort{};
inline constexpr struct {
  template <class R, class Comp = ck_web_detail::less_than, class Proj = ck_web_detail::identity_of>
  constexpr auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    std::stable_sort(std::begin(r), std::end(r), ck_web_detail::projected(comp, proj));
    return std::end(r);
  }
} stable_sort{};
inline constexpr struct {
  template <class R, class T, class Proj = ck_web_detail::identity_of>
  constexpr auto operator()(R&& r, const T& value, Proj proj = {}) const {
    auto it = std::begin(r);
    for (; it != std::end(r); ++it)
      if (std::invoke(proj, *it) == value) break;
    return it;
  }
} find{};
inline constexpr struct {
  template <class R, class Pred, class Proj = ck_web_detail::identity_of>
  constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    for (auto&& x : r)
      if (std::invoke(pred, std::invoke(proj, x))) return true;
    return false;
  }
} any_of{};
inline constexpr struct {
  template <class R, class Pred, class Proj = ck_web_detail::identity_of>
  constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return !any_of(r, pred, proj);
  }
} none_of{};
inline constexpr struct {
  template <class R, class Pred, class Proj = ck_web_detail::identity_of>
  constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return !any_of(
        r, [&](auto&& x) { return !std::invoke(pred, x); }, proj);
  }
} all_of{};
}  // namespace ranges

}  // namespace std
#endif
#endif
