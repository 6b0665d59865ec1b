// The forest bosses' skill cooldowns: whole seconds until a skill may fire again, 0 = ready. Once
// a second a cooldown that is above 0 and at most its cap loses one; one above its cap (or below
// 0) never comes down, so its skill never fires.
#pragma once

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

}  // namespace ck
