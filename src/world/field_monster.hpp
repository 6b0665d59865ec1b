// 野怪脚本: an ordinary field monster's walk and melee strike. Its patrol range (野怪巡逻范围)
// sets its target and state: with no target it walks back to where it started (进攻), it chases
// a target out of reach (警戒), and within reach it stands and strikes once every attack interval
// (攻击). Its own reach test, before each step's walk, is what turns it to striking.
#pragma once

#include "common/execution_order.hpp"
#include "world/boss_walk.hpp"

namespace ck {

class 野怪脚本 : public FieldWalker<野怪脚本> {
 public:
  static constexpr int execution_order = order::野怪脚本;

 private:
  friend FieldWalker<野怪脚本>;
  void before_step(float) { mon_atk_dis(); }
  void attack_tick() { mon_atking(); }

  void mon_atk_dis();
  // Strikes whatever the target is now: a crystal, the hero or a clone.
  void mon_atking() { strike(true); }
};

}  // namespace ck
