/*
 * Sets the registry's pending point before the call that uses and clears it.
 */
#include "world/mage_guild.hpp"

#include "world/teleports.hpp"

namespace ck {

void NPC_魔法师协会::传送星夜森林() {
  if (Trans_Manager* points = Trans_Manager::instance) {
    points->single_trans_pos = points->星夜森林;
    points->传送();
  }
  npc::hide(魔法水晶面板);
}

}  // namespace ck
