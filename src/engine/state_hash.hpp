// A hash of a simulation's state, for determinism checks: values mixed in the order they are
// added, and members of a set (objects, monsters) summed, so that the order in which a set is
// visited does not count. Reals count by their bits: two runs hash alike only if every value is
// exactly alike.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>

#include "engine/wraps.hpp"

namespace ck::engine {

class StateHash {
 public:
  // An integer, a bool, or a real by its bits.
  template <class T>
  StateHash& add(T v) {
    return mix(bits(v));
  }
  // A member of the set: hashed on its own, then summed. splitmix64's finalizer moves every bit
  // of the member's hash, so the sum is a fair hash of the set.
  CK_WRAPS StateHash& add_member(const StateHash& member) {
    std::uint64_t z = member.value();
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    members_ += z ^ (z >> 31);
    ++count_;
    return *this;
  }
  std::uint64_t value() const {
    if (count_ == 0) return h_;
    StateHash with_set = *this;
    with_set.count_ = 0;
    return with_set.mix(count_).mix(members_).h_;
  }

 private:
  CK_WRAPS StateHash& mix(std::uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    return *this;
  }
  template <class T>
  static std::uint64_t bits(T v) {
    if constexpr (std::same_as<T, float>) {
      std::uint32_t u;
      std::memcpy(&u, &v, sizeof u);
      return u;
    } else if constexpr (std::same_as<T, double>) {
      std::uint64_t u;
      std::memcpy(&u, &v, sizeof u);
      return u;
    } else {
      static_assert(std::integral<T>, "integers, bools and single or double reals only");
      return static_cast<std::uint64_t>(v);
    }
  }

  std::uint64_t h_ = 0xCBF29CE484222325ull;
  std::uint64_t members_ = 0;
  std::uint64_t count_ = 0;
};

}  // namespace ck::engine
