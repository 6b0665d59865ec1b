/*
 * Gates entry to one lair and applies the shared lair rules to its own list and timer.
 */
#include "world/purgatory.hpp"

#include "common/messages.hpp"
#include "world/lair_rules.hpp"
#include "world/teleports.hpp"

namespace ck {

void 炼狱管理器::前往炼狱() {
  if (进入CD) {
    toast(respawn_countdown_toast(设置重生时间, 计时器));
    return;
  }
  if (Trans_Manager* points = Trans_Manager::instance) move_to_point(player, points->炼狱);
  if (boss_list.empty()) 召唤独眼恶魔();
  hide_panel(魔法师协会面板);
}

void 炼狱管理器::召唤独眼恶魔() {
  summon_boss(scene(), 独眼恶魔, 复活点, boss_list);
}

void 炼狱管理器::update(float dt) {
  if (lair_cooldown_frame(进入CD, 计时器, 设置重生时间, dt)) toast("炼狱BOOS:独眼恶魔已重生！");
}

// Must run while the demon is still listed, otherwise the ore lands at 复活点.
void 炼狱管理器::神器材料() {
  drop_ore(scene(), kPurgatoryOre, 魔矿石, boss_list, 复活点);
}

}  // namespace ck
