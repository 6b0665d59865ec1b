// 巨型哥布林 (Giant Goblin), the boss of wave 15: a fan of five orb bullets every 2 seconds at
// most, and every 5 seconds at most an orb scatter dropped at the hero's feet that bursts into a
// ring of bullets 2 seconds later. The endless burst of the other bosses uses the same scatter.
#pragma once

#include <array>
#include <cstdint>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/wave_boss.hpp"

namespace ck {

class 巨型哥布林_球形子弹技能 : public WaveBossSkills<巨型哥布林_球形子弹技能, 5> {
 public:
  static constexpr int execution_order = order::巨型哥布林_球形子弹技能;

  const engine::Template* 巨型哥布林_球形子弹 = nullptr;  // bullet
  const engine::Template* 球形散弹 = nullptr;             // the orb scatter
  float 技能CD_1 = 0;                                     // fan timer
  float 技能CD_2 = 0;                                     // scatter timer

  static constexpr auto fan_bullet() { return &巨型哥布林_球形子弹技能::巨型哥布林_球形子弹; }
  static constexpr auto timers() {
    return std::array{&巨型哥布林_球形子弹技能::技能CD_1, &巨型哥布林_球形子弹技能::技能CD_2};
  }

  // One orb scatter at the hero.
  void boos_skill_2();
};

// The orb scatter: 2 seconds after its creation it fires a ring of bullets and goes.
class 巨型哥布林_球形子弹爆裂 : public engine::Component {
 public:
  static constexpr int execution_order = order::巨型哥布林_球形子弹爆裂;

  // The seconds between the scatter's landing and its ring.
  static constexpr float kFuse = 2;

  const engine::Template* 球形子弹 = nullptr;  // bullet
  std::int32_t num = 0;                        // bullets in the ring
  float bullet_speed = 0;
  BossOwner 所属BOSS;  // the boss that dropped it: the ring's bullets are that boss's

 private:
  float 计算器 = 0;  // seconds since creation

 public:
  void update(float dt);
};

}  // namespace ck
