// 合成兽 (Chimera), the boss of wave 10: a fan of five orb bullets every 2 seconds at most, three
// summons at its feet every 5 seconds at most, and in endless mode a burst around the hero every
// 6 seconds at most.
#pragma once

#include <array>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/wave_boss.hpp"

namespace ck {

class 合成兽_球形子弹技能 : public WaveBossSkills<合成兽_球形子弹技能, 5> {
 public:
  static constexpr int execution_order = order::合成兽_球形子弹技能;

  const engine::Template* 合成兽_球形子弹 = nullptr;  // bullet
  const engine::Template* 召唤物 = nullptr;           // summon
  float 技能CD_1 = 0;                                 // fan timer
  float 技能CD_2 = 0;                                 // summon timer
  float 技能CD_3 = 0;                                 // endless-burst timer
  const engine::Template* 无尽模式爆裂子弹 = nullptr;

  static constexpr auto fan_bullet() { return &合成兽_球形子弹技能::合成兽_球形子弹; }
  static constexpr auto timers() {
    return std::array{&合成兽_球形子弹技能::技能CD_1, &合成兽_球形子弹技能::技能CD_2,
                      &合成兽_球形子弹技能::技能CD_3};
  }

  // Three summons at the boss.
  void boos_skill_2();
  // The endless burst.
  void boos_skill_3();
};

}  // namespace ck
