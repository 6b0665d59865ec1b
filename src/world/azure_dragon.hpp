// 千年青龙: the Millennium Azure Dragon of the Ancient Ruins. At each attack tick it strikes a hero
// or clone in reach, fires a ring volley, and after 3 seconds of attacking since its last one
// hurls a fireball at the hero, whatever its target is.
#pragma once

#include "common/execution_order.hpp"
#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/monster_move.hpp"

namespace ck {

inline constexpr float kDragonFireballCooldown = 3.0f;

class 千年青龙 : public engine::Component {
 public:
  static constexpr int execution_order = order::千年青龙;

 private:
  engine::Vec3 野怪自身出生点;

 public:
  engine::ObjectRef 前往目标;
  float 攻击距离 = 0;

 private:
  engine::Ref<engine::NavAgent> mon_Agent;

 public:
  Mon_Sta move_sta = Mon_Sta::进攻;

 private:
  float 计时器 = 0;
  engine::ObjectRef player;  // the hero, from the teleport registry

 public:
  const engine::Template* 球形子弹 = nullptr;
  const engine::Template* 火球术 = nullptr;
  float 火球术速度 = 0;  // the force of the fireball's one push
  float 火球术角度 = 0;  // degrees added to its aim
  float bullet_speed = 0;

 private:
  float 技能CD_1 = 0;  // attacking time since the last fireball

 public:
  void start();
  void fixed_update(float step);

 private:
  void 普通攻击();
  void boss_atk_1();
  void boss_atk_2();
};

// The dragon's fireball: it hurts every "Player" object it enters and flies on through them; it
// is gone after 存在时间 seconds.
class 千年青龙_火球术 : public engine::Component {
 public:
  BossOwner 所属BOSS;
  float 子弹伤害百分比 = 0;
  float 存在时间 = 4;

  void awake();
  void on_trigger_enter(engine::ObjectRef other);
};

}  // namespace ck
