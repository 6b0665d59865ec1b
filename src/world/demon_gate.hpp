// 恶魔之门: the Demon Gate of the Death Abyss. At each attack tick it strikes a hero or clone in
// reach and fires a ring volley.
#pragma once

#include "common/execution_order.hpp"
#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"
#include "monsters/monster_move.hpp"

namespace ck {

class 恶魔之门 : public engine::Component {
 public:
  static constexpr int execution_order = order::恶魔之门;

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
  float bullet_speed = 0;

  void start();
  void fixed_update(float step);

 private:
  void 普通攻击();
  void boss_atk_1();
};

}  // namespace ck
