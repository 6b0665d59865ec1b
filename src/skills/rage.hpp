// Active_13_self: the rage. Made under the hero, it raises his attack, attack speed, critical
// rate and critical damage for the record's duration, then takes back exactly what it gave.
// While the fallen hero is hidden the rage is hidden with him and its timer stands still.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {

class Active_13_self : public engine::Component {
 public:
  static constexpr int execution_order = order::Active_13_self;
  ActiveSkill_SO* 狂怒 = nullptr;

 private:
  // What this cast granted, taken back when it ends.
  float atk = 0;
  float atk_speed = 0;  // percent of attack speed
  float 暴击率 = 0;
  float 暴伤 = 0;

 public:
  float 计时器 = 0;  // seconds since the cast, while the hero is about

  void start() { Release_Skill(); }
  void update(float dt);

 private:
  void Release_Skill();
};

}  // namespace ck
