/*
 * Turns the Paladin towards its target and fits its animation speed to the tower's 攻速换算.
 */
#include "world/paladin.hpp"

#include "world/trial_tower.hpp"

namespace ck {

void 圣骑士::怪物朝向玩家() {
  const engine::GameObject* target = 前往目标.try_get();
  if (!target) return;
  const float tx = target->world_position().x;
  const float x = game_object().world_position().x;
  // With equal x neither test holds, so the facing stays.
  if (tx > x) game_object().transform.mirrored = false;
  if (tx < x) game_object().transform.mirrored = true;
}

void 圣骑士::改变动画器速度() {
  engine::Animator* animator = ani.try_get();
  试炼之塔管理器* tower = 试炼之塔管理器::instance;
  if (!animator || !tower || tower->攻速换算 <= 0) return;
  // A value of 1.5 gives speed 1, 0.75 gives 2.
  if (animator->current_state() == kPaladinState) animator->speed = 1.5f / tower->攻速换算;
}

}  // namespace ck
