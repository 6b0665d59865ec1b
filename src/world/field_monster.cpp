/*
 * Switches the monster to 攻击 once its shown target is within reach; the patrol range sets the
 * other states.
 */
#include "world/field_monster.hpp"

namespace ck {

void 野怪脚本::mon_atk_dis() {
  if (engine::GameObject* target = shown_target(前往目标))
    if (在攻击距离内(game_object().position2(), target->position2(), 攻击距离))
      move_sta = Mon_Sta::攻击;
}

}  // namespace ck
