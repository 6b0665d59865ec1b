/*
 * Walks the gate through boss_walk_step and, on each step that returns true, strikes the target
 * and then fires the ring. The strike needs a shown target and the gate's attributes, while the
 * ring is asked for regardless of the target.
 */
#include "world/demon_gate.hpp"

#include "monsters/monster_attributes.hpp"
#include "world/boss_walk.hpp"
#include "world/field_monster.hpp"

namespace ck {

void 恶魔之门::start() {
  野怪自身出生点 = game_object().world_position();
  move_sta = Mon_Sta::进攻;
  mon_Agent = own_agent(*this);
}

void 恶魔之门::fixed_update(float step) {
  if (!boss_walk_step(*this, move_sta, 野怪自身出生点, 前往目标, mon_Agent, 计时器, step)) return;
  普通攻击();
  boss_atk_1();
}

void 恶魔之门::普通攻击() {
  auto* attrs = get_component<怪物属性>();
  if (engine::GameObject* target = shown_target(前往目标); target && attrs)
    strike_melee(*target, attrs->mon_atk, false);
}

void 恶魔之门::boss_atk_1() {
  lair_ring_volley(*this, 球形子弹, bullet_speed);
}

}  // namespace ck
