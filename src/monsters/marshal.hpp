// 魔王主帅 (the Demon King's Marshal), the final boss of wave 30: a fan of seven orb bullets every
// 2 seconds at most; a half-moon slash every 5 seconds at most, thrown at the hero harder the
// farther he stands; black ground fire near the hero every second at most; in endless mode a
// burst around the hero every 6 seconds at most.
#pragma once

#include <array>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/wave_boss.hpp"

namespace ck {

class 魔王主帅_球形子弹技能 : public WaveBossSkills<魔王主帅_球形子弹技能, 7> {
 public:
  static constexpr int execution_order = order::魔王主帅_球形子弹技能;

  static constexpr float kSlashCooldown = 5;
  static constexpr float kGroundFireCooldown = 1;

  const engine::Template* 魔王主帅_球形子弹 = nullptr;  // bullet
  const engine::Template* 半月斩 = nullptr;             // the half-moon slash
  float 半月斩弹道速度 = 0;                    // the slash's push per unit of distance to the hero
  const engine::Template* 黑色地火 = nullptr;  // the black ground fire
  float 黑色地火半径 = 0;  // ground fire lands within this many units of the hero on each axis
  float 技能CD_1 = 0;      // fan timer
  float 技能CD_2 = 0;      // slash timer
  float 技能CD_3 = 0;      // ground-fire timer
  float 技能CD_4 = 0;      // endless-burst timer
  const engine::Template* 无尽模式爆裂子弹 = nullptr;

  static constexpr auto fan_bullet() { return &魔王主帅_球形子弹技能::魔王主帅_球形子弹; }
  static constexpr auto timers() {
    return std::array{&魔王主帅_球形子弹技能::技能CD_1, &魔王主帅_球形子弹技能::技能CD_2,
                      &魔王主帅_球形子弹技能::技能CD_3, &魔王主帅_球形子弹技能::技能CD_4};
  }

  // The half-moon slash.
  void boos_skill_2();
  // One black ground fire near the hero.
  void boos_skill_3();
  // The endless burst.
  void boos_skill_4();
};

// The half-moon slash: flies through everything, hurting every "Player" object it passes once
// per touch, until its lifetime ends.
class 魔王主帅技能_半月斩 : public engine::Component {
 public:
  BossOwner 所属BOSS;  // the Marshal that threw it
  float 子弹伤害百分比 = 0;
  float lifetime = 0;  // seconds until damage_Self; 0 or less: until something calls it

  void awake();
  void on_trigger_enter(engine::ObjectRef other);
  void damage_Self();
};

// The black ground fire: burns one "Player" object standing in it every half second at most,
// until its lifetime ends.
class 魔王主帅技能_黑色地火 : public engine::Component {
 public:
  static constexpr int execution_order = order::魔王主帅技能_黑色地火;

  static constexpr float kHitSeconds = 0.5f;

  BossOwner 所属BOSS;  // the Marshal that lit it
  float 子弹伤害百分比 = 0;
  float lifetime = 0;  // seconds until damage_Self; 0 or less: until something calls it

 private:
  float 计时器 = 0;  // since the last hit

 public:
  void awake();
  void update(float dt);
  void on_trigger_stay(engine::ObjectRef other);
  void damage_Self();
};

}  // namespace ck
