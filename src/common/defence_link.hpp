// The run's numbers as the economy reaches them: the item exchange spends the run's memory
// fragments and the fountains price by the wave. The memory keeper and the wave director sit
// above the economy; each installs its call when it is created, and each call reads the live
// owner, so without one there is no number to read or spend.
#pragma once

#include <cstdint>

namespace ck {

struct DefenceLink {
  std::int32_t* (*current_memory)() = nullptr;  // the fragments left to spend; null without them
  const std::int32_t* (*wave)() = nullptr;      // the director's wave (batchs); null without it
};

inline DefenceLink defence_link;

inline std::int32_t* run_current_memory() {
  return defence_link.current_memory ? defence_link.current_memory() : nullptr;
}
inline const std::int32_t* run_wave() {
  return defence_link.wave ? defence_link.wave() : nullptr;
}

}  // namespace ck
