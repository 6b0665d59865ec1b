// 地狱三头犬 (Hell Cerberus), the boss of wave 5: a fan of four orb bullets every 2 seconds at
// most; on its death it splits, once, into three smaller copies; in endless mode a burst around
// the hero every 6 seconds at most.
#pragma once

#include <array>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/wave_boss.hpp"

namespace ck {

class 地狱三头犬_球形子弹技能 : public WaveBossSkills<地狱三头犬_球形子弹技能, 4> {
 public:
  static constexpr int execution_order = order::地狱三头犬_球形子弹技能;

  const engine::Template* 地狱三头犬_球形子弹 = nullptr;  // bullet
  const engine::Template* 分裂的狱三头犬 = nullptr;       // split copy; none: no split
  float 技能CD = 0;                                       // fan timer

 private:
  bool is_use = false;  // the split has happened

 public:
  float 技能CD_3 = 0;  // endless-burst timer
  const engine::Template* 无尽模式爆裂子弹 = nullptr;

  static constexpr auto fan_bullet() { return &地狱三头犬_球形子弹技能::地狱三头犬_球形子弹; }
  static constexpr auto timers() {
    return std::array{&地狱三头犬_球形子弹技能::技能CD, &地狱三头犬_球形子弹技能::技能CD_3};
  }

  // The split on death: three copies at the boss, once.
  void boos_skill_2();
  // The endless burst.
  void boos_skill_3();
};

}  // namespace ck
