// SaveLoadManager: the memory fragments, the only value kept from one run to the next. The total
// lives in the preferences store under "Memory"; a run earns fragments by the waves it reached,
// and the total only ever grows. During a run the fragments may be spent in the item exchange,
// which lowers `current_memory` only.
#pragma once

#include <cstdint>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class SaveLoadManager : public engine::Component {
 public:
  static constexpr int execution_order = order::SaveLoadManager;
  static inline SaveLoadManager* instance = nullptr;

  std::int32_t total_memory = 0;    // the stored total as last read
  std::int32_t current_memory = 0;  // what may still be spent in this run

  void awake();
  void start();
  void on_destroy();

  // Reads the stored total into both counts. A stored value below 0 is reported (with its key,
  // value and file) and read as 0; the store keeps it until the next save.
  void load_memory();
  // The fragments the run has earned so far, by the wave number.
  std::int32_t get_memory_count() const;
  // Adds the fragments earned to the stored total and writes it to disk.
  void save_memory();

 private:
  // The last write to disk failed; the total is kept in memory and written again when the
  // manager goes (a new run or quitting).
  bool 未写入 = false;

  void 写入();
};

// The stored total in `store`: a missing key, or a value below 0 (which no save writes), reads
// as 0.
std::int32_t stored_memory(const engine::Preferences& store);
// The fragments earned by a run that reached wave `b`.
std::int32_t memory_for_wave(std::int32_t b);
// The stored total once `earned` fragments are added: it never goes down and stops at the largest
// value the store holds.
std::int32_t memory_total_after(std::int32_t total, std::int32_t earned);

}  // namespace ck
