// 四眼孔雀: the Four-eyed Peacock of the Starry Forest. Each attack tick fires a fan of 5 orb
// bullets at the hero and, when its cooldown allows, drops a burst on its target that explodes
// into a straight volley 2 seconds later.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "world/boss_walk.hpp"

namespace ck {

class 四眼孔雀 : public ForestBoss<四眼孔雀, 5> {
 public:
  static constexpr int execution_order = order::四眼孔雀;
  const engine::Template* 球形子弹爆裂 = nullptr;

 private:
  int atk_2_cooltime = 0;

 public:
  int burst_cooldown() const { return atk_2_cooltime; }

 private:
  friend ForestBoss<四眼孔雀, 5>;
  void skills(engine::GameObject& target);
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
