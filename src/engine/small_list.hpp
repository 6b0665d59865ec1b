// A list that holds its first N entries in place and only then goes to the heap: the contact
// lists of the game (a monster senses the crystal, a tower or two and the hero), so a crowd of
// monsters created and destroyed in a steady stream allocates nothing for them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace ck::engine {

template <class T, std::size_t N>
class SmallList {
 public:
  SmallList() = default;
  SmallList(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
  SmallList(const std::vector<T>& items) { assign(items.begin(), items.end()); }
  SmallList& operator=(const std::vector<T>& items) {
    assign(items.begin(), items.end());
    return *this;
  }

  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T* data() { return spilled() ? spill_.data() : inline_.data(); }
  const T* data() const { return spilled() ? spill_.data() : inline_.data(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  operator std::span<const T>() const { return {data(), size_}; }

  void push_back(const T& item) {
    if (size_ < N) {
      inline_[size_++] = item;
      return;
    }
    if (size_ == N) spill_.assign(inline_.begin(), inline_.end());
    spill_.push_back(item);
    ++size_;
  }
  // Keeps the order of the others.
  T* erase(T* at) {
    std::move(at + 1, end(), at);
    --size_;
    if (spilled()) {
      spill_.pop_back();
    } else if (size_ == N) {
      std::copy(spill_.begin(), spill_.begin() + N, inline_.begin());
      spill_.clear();  // keeps its capacity for the next time
    }
    return at;
  }
  void clear() {
    size_ = 0;
    spill_.clear();
  }

  friend bool operator==(const SmallList& a, const SmallList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const SmallList& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool spilled() const { return size_ > N; }
  template <class It>
  void assign(It first, It last) {
    clear();
    for (; first != last; ++first) push_back(*first);
  }

  std::array<T, N> inline_{};
  std::vector<T> spill_;
  std::size_t size_ = 0;
};

}  // namespace ck::engine
