// The skill components of the six wave bosses, as far as the monsters' strikes need them: the
// fan shot (扇形发射) and the further skills that a strike fires. Each fan shot keeps its own
// cooldown: it fires only when its timer has reached 2 seconds and then starts the timer again.
// The volleys, summons and bursts themselves come with the bosses; until then these calls fire
// nothing, and since nothing advances the timers yet, the bosses simply strike.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

// The fan shot's cooldown, shared by every wave boss.
inline constexpr float kBossFanCooldown = 2.0f;

// 地狱三头犬 (Cerberus), wave 5.
class 地狱三头犬_球形子弹技能 : public engine::Component {
 public:
  static constexpr int execution_order = order::地狱三头犬_球形子弹技能;
  float 技能CD = 0;    // fan timer
  float 技能CD_3 = 0;  // endless-burst timer

  void 扇形发射() {
    if (技能CD >= kBossFanCooldown) 技能CD = 0;
  }
  void boos_skill_2() {}  // the split on death
  void boos_skill_3() {}  // the endless burst
};

// 合成兽 (Chimera), wave 10.
class 合成兽_球形子弹技能 : public engine::Component {
 public:
  static constexpr int execution_order = order::合成兽_球形子弹技能;
  float 技能CD_1 = 0;  // fan timer
  float 技能CD_2 = 0;  // summon timer
  float 技能CD_3 = 0;  // endless-burst timer

  void 扇形发射() {
    if (技能CD_1 >= kBossFanCooldown) 技能CD_1 = 0;
  }
  void boos_skill_2() {}  // three summons
  void boos_skill_3() {}  // the endless burst
};

// 巨型哥布林 (Giant Goblin), wave 15.
class 巨型哥布林_球形子弹技能 : public engine::Component {
 public:
  static constexpr int execution_order = order::巨型哥布林_球形子弹技能;
  float 技能CD_1 = 0;  // fan timer
  float 技能CD_2 = 0;  // scatter timer

  void 扇形发射() {
    if (技能CD_1 >= kBossFanCooldown) 技能CD_1 = 0;
  }
  void boos_skill_2() {}  // the orb scatter at the hero
};

// 恶魔统领 (Demon Commander), wave 20.
class 恶魔统领_球形子弹技能 : public engine::Component {
 public:
  static constexpr int execution_order = order::恶魔统领_球形子弹技能;
  float 技能CD_1 = 0;  // fan timer
  float 技能CD_2 = 0;  // evil-eye timer
  float 技能CD_3 = 0;  // endless-burst timer

  void 扇形发射() {
    if (技能CD_1 >= kBossFanCooldown) 技能CD_1 = 0;
  }
  void boos_skill_2() {}  // the evil eye
  void boos_skill_3() {}  // the endless burst
};

// 巨龙 (Great Dragon), wave 25.
class 巨龙_球形子弹技能 : public engine::Component {
 public:
  static constexpr int execution_order = order::巨龙_球形子弹技能;
  float 技能CD_1 = 0;  // fan timer
  float 技能CD_2 = 0;  // fire-breath timer
  float 技能CD_3 = 0;  // doubles timer

  void 扇形发射() {
    if (技能CD_1 >= kBossFanCooldown) 技能CD_1 = 0;
  }
  void boos_skill_2() {}  // the fire breath
  void boos_skill_3() {}  // the dragon doubles
};

// 魔王主帅 (the Marshal), wave 30.
class 魔王主帅_球形子弹技能 : public engine::Component {
 public:
  static constexpr int execution_order = order::魔王主帅_球形子弹技能;
  float 技能CD_1 = 0;  // fan timer
  float 技能CD_2 = 0;  // half-moon-slash timer
  float 技能CD_3 = 0;  // ground-fire timer

  void 扇形发射() {
    if (技能CD_1 >= kBossFanCooldown) 技能CD_1 = 0;
  }
  void boos_skill_2() {}  // the half-moon slash
  void boos_skill_3() {}  // the black ground fire
};

}  // namespace ck
