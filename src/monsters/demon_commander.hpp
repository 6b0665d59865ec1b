// 恶魔统领 (Demon Commander), the boss of wave 20: a fan of six orb bullets every 2 seconds at
// most; every 10 seconds at most an evil eye 7 units from the hero that fires rings of bullets
// and, after 20 seconds, heals the scripted Commander and closes; in endless mode a burst around
// the hero every 6 seconds at most.
#pragma once

#include <array>
#include <cstdint>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/wave_boss.hpp"

namespace ck {

class 恶魔统领_球形子弹技能 : public WaveBossSkills<恶魔统领_球形子弹技能, 6> {
 public:
  static constexpr int execution_order = order::恶魔统领_球形子弹技能;

  const engine::Template* 恶魔统领_球形子弹 = nullptr;  // bullet
  const engine::Template* 召唤物 = nullptr;             // the evil eye
  float 技能CD_1 = 0;                                   // fan timer
  float 技能CD_2 = 0;                                   // evil-eye timer
  float 技能CD_3 = 0;                                   // endless-burst timer
  const engine::Template* 无尽模式爆裂子弹 = nullptr;

  static constexpr auto fan_bullet() { return &恶魔统领_球形子弹技能::恶魔统领_球形子弹; }
  static constexpr auto timers() {
    return std::array{&恶魔统领_球形子弹技能::技能CD_1, &恶魔统领_球形子弹技能::技能CD_2,
                      &恶魔统领_球形子弹技能::技能CD_3};
  }

  // One evil eye above, below, right or left of the hero, 7 units away.
  void boos_skill_2();
  // The endless burst.
  void boos_skill_3();
};

class 恶魔统领_魔眼技能 : public engine::Component {
 public:
  static constexpr int execution_order = order::恶魔统领_魔眼技能;

  // A ring every 2.5 seconds; the heal after 20, by 15 % of the Commander's maximum health.
  static constexpr float kRingSeconds = 2.5f;
  static constexpr float kHealSeconds = 20;
  static constexpr float kHealShare = 0.15f;

  const engine::Template* 球形子弹 = nullptr;  // bullet
  std::int32_t num = 0;                        // bullets per ring
  float bullet_speed = 0;
  BossOwner 所属BOSS;  // the Commander that opened it: the rings' bullets are its

 private:
  float 计时器 = 0;   // ring timer
  float 计时器2 = 0;  // life timer

 public:
  void update(float dt);
  // The ring shot from the eye.
  void 圆形发射();
};

// Heals a monster by round(maximum health x share), with no cap at the maximum.
void 回血(engine::GameObject& monster, float share);

}  // namespace ck
