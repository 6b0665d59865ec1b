// 四眼孔雀: the Four-eyed Peacock of the Starry Forest. Each attack tick fires a fan of 5 orb
// bullets at the hero and, when its cooldown allows, drops a burst on its target that explodes
// into a straight volley 2 seconds later.
#pragma once

#include "common/execution_order.hpp"
#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/monster_move.hpp"

namespace ck {

class 四眼孔雀 : public engine::Component {
 public:
  static constexpr int execution_order = order::四眼孔雀;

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

 public:
  const engine::Template* 球形子弹 = nullptr;
  const engine::Template* 球形子弹爆裂 = nullptr;
  float bullet_speed = 0;

 private:
  int atk_2_cooltime = 0;

 public:
  void start();
  void fixed_update(float step);

  int burst_cooldown() const { return atk_2_cooltime; }

 private:
  void attack_tick();
  engine::Routine 技能冷却时间();
};

// 四眼孔雀_球形子弹爆裂: the peacock's burst. Two seconds after it appears it fires a straight
// volley of `num` orb bullets and is gone.
class 四眼孔雀_球形子弹爆裂 : public engine::Component {
 public:
  static constexpr int execution_order = order::四眼孔雀_球形子弹爆裂;
  static constexpr float kFuse = 2.0f;

  const engine::Template* 球形子弹 = nullptr;
  int num = 0;
  float bullet_speed = 0;
  BossOwner 所属BOSS;  // the peacock that made it: the volley's bullets are the peacock's

 private:
  float 计算器 = 0;

 public:
  void update(float dt);

 private:
  void 圆形发射();
};

}  // namespace ck
