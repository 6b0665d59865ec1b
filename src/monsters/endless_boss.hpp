// What the wave bosses do only in endless mode: the burst around the hero that five of them
// share, and 无尽模式BOSS分身, which gives a boss's summoned copies health that grows with the
// wave.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

// The burst timer's threshold in seconds.
inline constexpr float kEndlessBurstCooldown = 6;
// Burst objects land within this many units of the hero on each axis.
inline constexpr float kEndlessBurstSpread = 5;
// A double's health per wave.
inline constexpr float kEndlessDoubleHealthPerWave = 10000;

// The number of burst objects at wave `batchs`: 1 up to wave 59, then one more every 30 waves.
int endless_burst_count(int batchs);

// The endless burst of `boss`: once endless mode is open and `timer` has reached 6 seconds, sets
// it to 0 and creates the burst objects from `burst` around the hero, owned by the boss. Does
// nothing outside endless mode, below the threshold or without a template.
void endless_burst(engine::Component& boss, float& timer, const engine::Template* burst);

class 无尽模式BOSS分身 : public engine::Component {
 public:
  static constexpr int execution_order = order::无尽模式BOSS分身;

  // In endless mode: health and maximum health become the wave number times 10000.
  void start();
};

}  // namespace ck
