#include "world/field_monster.hpp"

#include "allies/hero_clone.hpp"
#include "defence/crystal.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

engine::GameObject* shown_target(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.try_get();
  return o && o->active_in_hierarchy() ? o : nullptr;
}

void strike_melee(engine::GameObject& target, float damage, bool towers_too) {
  if (target.tag == "Tower") {
    if (!towers_too) return;
    if (auto* crystal = target.get_component<Crystal>()) crystal->current_crystal_hp -= damage;
  } else if (target.tag == "Player") {
    if (auto* hero = target.get_component<人物属性>())
      hero->take_damage(damage);
    else if (auto* clone = target.get_component<玩家分身>())
      clone->else_player_hp -= damage;
  }
}

void 野怪脚本::start() {
  野怪自身出生点 = game_object().world_position();
  move_sta = Mon_Sta::进攻;
  // The engine's agents never turn their objects, so the sprite stays upright by itself.
  if (auto* agent = get_component<engine::NavAgent>()) mon_Agent = engine::ref_of(*agent);
}

void 野怪脚本::mon_atk_dis() {
  if (engine::GameObject* target = shown_target(前往目标))
    if (在攻击距离内(game_object().position2(), target->position2(), 攻击距离))
      move_sta = Mon_Sta::攻击;
}

void 野怪脚本::fixed_update(float step) {
  mon_atk_dis();
  engine::NavAgent* agent = mon_Agent.try_get();
  switch (move_sta) {
    case Mon_Sta::进攻:
      if (agent) {
        agent->resume();
        agent->set_destination(野怪自身出生点.xy());
      }
      break;
    case Mon_Sta::警戒:
      // A target that stepped out of reach is chased at once, also after the monster stood
      // striking: the chase resumes the agent, as the bosses' does.
      if (engine::GameObject* target = shown_target(前往目标); target && agent) {
        agent->resume();
        agent->set_destination(target->position2());
      }
      break;
    case Mon_Sta::攻击: {
      if (agent) agent->stop();
      计时器 += step;
      auto* self = get_component<怪物属性>();
      if (self && 计时器 >= self->mon_atk_speed) {
        mon_atking();
        计时器 = 0;
      }
      break;
    }
  }
}

void 野怪脚本::mon_atking() {
  engine::GameObject* target = shown_target(前往目标);
  auto* self = get_component<怪物属性>();
  if (target && self) strike_melee(*target, self->mon_atk, true);
}

}  // namespace ck
