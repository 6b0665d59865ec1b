/*
 * Spawns the summons on a timer and leaves the endless burst to the shared endless_burst.
 */
#include "monsters/chimera.hpp"

#include "monsters/boss_common.hpp"
#include "monsters/endless_boss.hpp"

namespace ck {

namespace {
constexpr float kSummonCooldown = 5;
constexpr int kSummons = 3;
}  // namespace

void 合成兽_球形子弹技能::boos_skill_2() {
  if (技能CD_2 < kSummonCooldown) return;
  技能CD_2 = 0;
  // The timer has already restarted, so a missing template still uses up the cooldown.
  if (!召唤物) return;
  const engine::Vec3 here = game_object().world_position();
  for (int i = 0; i < kSummons; ++i) scene().instantiate(*召唤物, here);
}

void 合成兽_球形子弹技能::boos_skill_3() {
  endless_burst(*this, 技能CD_3, 无尽模式爆裂子弹);
}

}  // namespace ck
