// The forest bosses' skill cooldowns: whole seconds until a skill may fire again, 0 = ready. Once
// a second a cooldown that is above 0 and at most its cap loses one; one above its cap (or below
// 0) never comes down, so its skill never fires.
#pragma once

#include <array>
#include <cstddef>

#include "engine/routine.hpp"

namespace ck {

inline constexpr int kPeacockBurstCap = 5;
inline constexpr int kGolemFireCap = 3;
inline constexpr int kReaperDescentCap = 3;
inline constexpr int kReaperGustCap = 4;
inline constexpr double kCooldownTick = 1.0;  // seconds between two ticks of the cooldowns
inline constexpr float kForestFanDegrees = 15.0f;

inline void tick_cooldown(int& cooldown, int cap) {
  if (cooldown != 0 && cooldown <= cap) cooldown -= 1;
}

// A boss's cooldown and its cap.
struct Cooldown {
  int* value;
  int cap;
};

// A forest boss's routine 技能冷却时间: once a second, each of its cooldowns in turn. The
// cooldowns belong to the boss, whose routines end with it.
template <std::size_t N>
engine::Routine cooldown_ticks(std::array<Cooldown, N> cooldowns) {
  for (;;) {
    co_await engine::seconds(kCooldownTick);
    for (const Cooldown& c : cooldowns) tick_cooldown(*c.value, c.cap);
  }
}

}  // namespace ck
