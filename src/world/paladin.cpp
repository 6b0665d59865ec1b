/*
 * Runs a boss that only strikes. start sets the animation speed once from the tower's value, so
 * the tower must have set it by then. Each fixed step first turns the boss toward its target, then
 * lets boss_walk_step move it and say when to strike.
 */
#include "world/paladin.hpp"

#include "monsters/monster_attributes.hpp"
#include "world/boss_walk.hpp"
#include "world/field_monster.hpp"
#include "world/trial_tower.hpp"

namespace ck {

void 圣骑士::start() {
  改变动画器速度();
  野怪自身出生点 = game_object().world_position();
  move_sta = Mon_Sta::进攻;
  mon_Agent = own_agent(*this);
}

void 圣骑士::fixed_update(float step) {
  怪物朝向玩家();
  if (!boss_walk_step(*this, move_sta, 野怪自身出生点, 前往目标, mon_Agent, 计时器, step)) return;
  普通攻击();
}

void 圣骑士::普通攻击() {
  auto* attrs = get_component<怪物属性>();
  if (engine::GameObject* target = shown_target(前往目标); target && attrs)
    strike_melee(*target, attrs->mon_atk, false);
}

void 圣骑士::怪物朝向玩家() {
  const engine::GameObject* target = 前往目标.try_get();
  if (!target) return;
  const float tx = target->world_position().x;
  const float x = game_object().world_position().x;
  // An equal x changes neither, so the side faced last is kept.
  if (tx > x) game_object().transform.mirrored = false;
  if (tx < x) game_object().transform.mirrored = true;
}

void 圣骑士::改变动画器速度() {
  engine::Animator* animator = ani.try_get();
  试炼之塔管理器* tower = 试炼之塔管理器::instance;
  if (!animator || !tower || tower->攻速换算 <= 0) return;
  // A value of 0.75 plays the clip at double speed, a value of 3 at half speed.
  if (animator->current_state() == kPaladinState) animator->speed = 1.5f / tower->攻速换算;
}

}  // namespace ck
