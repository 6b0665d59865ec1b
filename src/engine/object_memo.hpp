// What was worked out once about each object, kept by its slot for the life of that object.
//
// Some judgements about an object never change while it lives (a monster's kind, the list its
// name is on); a pass that makes them every frame over every monster pays for a search each time.
// ObjectMemo keeps the answer by the object's slot and generation: a new object in a reused slot
// is worked out afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/handle.hpp"

namespace ck::engine {

template <class T>
class ObjectMemo {
 public:
  // The answer for `object`, worked out by `work_out()` the first time it is asked for.
  template <class WorkOut>
  const T& get(const ObjectRef& object, WorkOut&& work_out) {
    if (object.index() >= entries_.size()) entries_.resize(object.index() + 1);
    Entry& e = entries_[object.index()];
    if (e.generation != object.generation()) e = {object.generation(), work_out()};
    return e.value;
  }
  // Forgets every answer (when what they were worked out from has changed).
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::uint32_t generation = 0;  // the object it was worked out for; 0 never names one
    T value{};
  };
  std::vector<Entry> entries_;
};

}  // namespace ck::engine
