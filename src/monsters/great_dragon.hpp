// 巨龙 (Great Dragon), the boss of wave 25: a fan of six orb bullets every 2 seconds at most; a
// fire breath every 15 seconds at most that turns after the hero and burns what stands in it;
// every 30 seconds at most four dragon doubles that walk to it, and 10.5 seconds later a new
// dragon whose strength grows with the doubles that arrived; in endless mode a burst around the
// hero every 6 seconds at most.
#pragma once

#include <array>
#include <cstdint>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/wave_boss.hpp"

namespace ck {

// The kind of a dragon: only the true dragon summons doubles.
enum class Staste : int {
  本体 = 0,  // the true dragon
  分身 = 1,  // a dragon made by the gathering of doubles
};

class 巨龙_球形子弹技能 : public WaveBossSkills<巨龙_球形子弹技能, 6> {
 public:
  static constexpr int execution_order = order::巨龙_球形子弹技能;

  // The breath's, the doubles' and the gathering's timing.
  static constexpr float kBreathCooldown = 15;
  static constexpr float kDoublesCooldown = 30;
  static constexpr float kGatheringSeconds = 10.5f;

  Staste 状态 = Staste::本体;
  const engine::Template* 巨龙_球形子弹 = nullptr;  // bullet
  engine::ObjectRef 火焰吐息;                       // the breath: a hidden child of the dragon
  const engine::Template* 魔龙分身 = nullptr;       // the double
  const engine::Template* 新巨龙 = nullptr;         // the dragon the doubles gather into
  float 技能CD_1 = 0;                               // fan timer
  float 技能CD_2 = 0;                               // breath timer
  float 技能CD_3 = 0;                               // doubles timer
  float 技能CD_3_1 = 0;                             // seconds since the doubles were summoned

 private:
  bool is_技能CD_3_1 = false;  // a gathering is pending
  float dis = 10;              // how far from the dragon the doubles appear

 public:
  std::int32_t 魔龙分身存活数量 = 0;  // doubles that reached the gathering point
  float 技能CD_4 = 0;                 // endless-burst timer
  const engine::Template* 无尽模式爆裂子弹 = nullptr;

  static constexpr auto fan_bullet() { return &巨龙_球形子弹技能::巨龙_球形子弹; }
  static constexpr auto timers() {
    return std::array{&巨龙_球形子弹技能::技能CD_1, &巨龙_球形子弹技能::技能CD_2,
                      &巨龙_球形子弹技能::技能CD_3, &巨龙_球形子弹技能::技能CD_4};
  }

  // The fire breath.
  void boos_skill_2();
  // Four doubles, true dragon only.
  void boos_skill_3();
  // The endless burst.
  void boos_skill_4();
  // Judges the gathering once, 10.5 seconds after the doubles were summoned.
  void 分身集合();

  bool 集合等待中() const { return is_技能CD_3_1; }

 private:
  friend WaveBossSkills<巨龙_球形子弹技能, 6>;
  // After the timers: the time since the doubles' summons while a gathering is pending, and the
  // gathering itself.
  void after_timers(float dt);
};

// The fire breath, on a hidden child of the dragon. While shown it turns the dragon's head after
// the hero and burns one "Player" object every half second at most; after `duration` it hides.
class 巨龙火焰吐息 : public engine::Component {
 public:
  static constexpr int execution_order = order::巨龙火焰吐息;

  static constexpr float kHitSeconds = 0.5f;
  // The base when the owner carries no monster attributes.
  static constexpr float kOwnerlessBase = 12500;

  float speed = 0;  // turn rate: the fraction of the way turned per second
  engine::ObjectRef 所属BOSS;
  float 子弹伤害百分比 = 0;
  float duration = 0;      // seconds the breath lasts
  engine::ObjectRef 巨龙;  // the part of the dragon the breath turns

 private:
  float 计时器 = 0;   // since the last hit
  float 计时器2 = 0;  // since the breath began

 public:
  void update(float dt);
  void on_trigger_stay(engine::ObjectRef other);
};

// A dragon double: walks in a straight line to where the scripted dragon stood when it appeared,
// and on arrival adds itself to that dragon's count and goes.
class 魔龙分身 : public engine::Component {
 public:
  static constexpr int execution_order = order::魔龙分身;

  float speed = 0;  // units per second

 private:
  engine::Vec2 巨龙;  // where it walks to

 public:
  void start();
  void update(float dt);
};

}  // namespace ck
