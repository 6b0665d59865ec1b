#include "defence/save_load_manager.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "common/defence_link.hpp"
#include "defence/wave_director.hpp"
#include "engine/diagnostics.hpp"
#include "engine/numbers.hpp"
#include "engine/preferences.hpp"

namespace ck {

namespace {
constexpr const char* kMemoryKey = "Memory";
}  // namespace

std::int32_t stored_memory(const engine::Preferences& store) {
  return std::max(store.get_int(kMemoryKey, 0), 0);
}

std::int32_t memory_for_wave(std::int32_t b) {
  // The deeper the run went, the larger the bonus on top of the wave number.
  if (b < 6) return b + 2;
  if (b <= 10) return b + 4;
  if (b <= 15) return b + 7;
  if (b <= 20) return b + 9;
  if (b <= 25) return b + 11;
  if (b <= 30) return b + 14;
  // Endless waves: half as much again, less one. b / 1.5 = 2b/3 never ends in a half.
  std::int64_t bonus = static_cast<std::int64_t>(engine::round_even(static_cast<float>(b) / 1.5f));
  std::int64_t count = std::int64_t{b} + bonus - 1;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t memory_total_after(std::int32_t total, std::int32_t earned) {
  if (earned <= 0) return total;
  std::int64_t sum = std::int64_t{total} + earned;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

void SaveLoadManager::awake() {
  engine::claim_instance(instance, this);
  defence_link.current_memory = [] { return instance ? &instance->current_memory : nullptr; };
}

void SaveLoadManager::on_destroy() {
  if (未写入) 写入();
  engine::release_instance(instance, this);
}

void SaveLoadManager::start() {
  load_memory();
}

void SaveLoadManager::load_memory() {
  engine::Preferences& store = scene().preferences();
  if (const int stored = store.get_int(kMemoryKey, 0); stored < 0)
    store.report_unusable(kMemoryKey, stored, "0 or more", 0);
  total_memory = stored_memory(store);
  current_memory = total_memory;
}

std::int32_t SaveLoadManager::get_memory_count() const {
  std::int32_t b = MonsterMangaer::instance ? MonsterMangaer::instance->batchs : 0;
  return memory_for_wave(b);
}

void SaveLoadManager::save_memory() {
  engine::Preferences& store = scene().preferences();
  total_memory = stored_memory(store);
  store.set_int(kMemoryKey, memory_total_after(total_memory, get_memory_count()));
  写入();
}

void SaveLoadManager::写入() {
  // A failed write keeps the new total in the store's memory: a later save builds on it, and the
  // write is tried again.
  engine::FlushResult result = scene().preferences().flush();
  未写入 = !result;
  if (!result) engine::diagnostic_log().write(std::string("记忆碎片保存失败：") + result.error);
}

}  // namespace ck
