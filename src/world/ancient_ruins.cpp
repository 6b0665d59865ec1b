/*
 * Sends the hero to the ruins and summons a dragon there when boss_list is empty. While 进入CD is
 * set, entry ends at a countdown toast, before the move and the summoning.
 */
#include "world/ancient_ruins.hpp"

#include "common/messages.hpp"
#include "world/lair_rules.hpp"
#include "world/teleports.hpp"

namespace ck {

void 远古遗迹管理器::前往远古遗迹() {
  if (进入CD) {
    toast(respawn_countdown_toast(设置重生时间, 计时器));
    return;
  }
  if (Trans_Manager* points = Trans_Manager::instance) move_to_point(player, points->远古遗迹);
  if (boss_list.empty()) 召唤千年青龙();
  hide_panel(魔法师协会面板);
}

void 远古遗迹管理器::召唤千年青龙() {
  summon_boss(scene(), 千年青龙, 复活点, boss_list);
}

void 远古遗迹管理器::update(float dt) {
  if (lair_cooldown_frame(进入CD, 计时器, 设置重生时间, dt)) toast("远古遗迹BOOS:千年青龙已重生！");
}

// The dragon's death handler calls this before forget_boss, so drop_ore gets boss_list with the
// dragon still in it.
void 远古遗迹管理器::神器材料() {
  drop_ore(scene(), kAncientRuinsOre, 魔矿石, boss_list, 复活点);
}

}  // namespace ck
