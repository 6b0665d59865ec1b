/*
 * Drives a monster through advance, alert and attack, one state per fixed step. Each step first
 * tests the reach to the chosen target, then acts on the state; in attack, a full timer brings a
 * melee strike and then the boss skills. The class itself only sets 进攻 at the start and 攻击 in
 * reach, so leaving the attack takes a write to the public move_sta from outside. The free
 * functions hold the rules for reach, target, strike and timer.
 */
#include "monsters/monster_move.hpp"

#include "allies/hero_clone.hpp"
#include "defence/crystal.hpp"
#include "defence/wave_director.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/cerberus.hpp"
#include "monsters/chimera.hpp"
#include "monsters/demon_commander.hpp"
#include "monsters/giant_goblin.hpp"
#include "monsters/great_dragon.hpp"
#include "monsters/marshal.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

bool 在攻击距离内(engine::Vec2 a, engine::Vec2 b, float 攻击距离) {
  // Comparing squares saves the root, so the distance must be authored squared: a reach of 3 is
  // stored as 9, and an offset of (2, 2) gives 8 and is in reach.
  return engine::length_squared(a - b) <= 攻击距离;
}

engine::GameObject* shown_target(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.try_get();
  return o && o->active_in_hierarchy() ? o : nullptr;
}

void strike_melee(engine::GameObject& target, float damage, bool towers_too) {
  if (target.tag == "Tower") {
    if (!towers_too) return;
    if (auto* crystal = target.get_component<Crystal>()) crystal->current_crystal_hp -= damage;
  } else if (target.tag == "Player") {
    // Hero and clone share the "Player" tag, so the component decides. Only the hero has an intake
    // to go through; crystal and clone health is lowered directly and may fall below 0.
    if (auto* hero = target.get_component<人物属性>())
      hero->take_damage(damage);
    else if (auto* clone = target.get_component<玩家分身>())
      clone->else_player_hp -= damage;
  }
}

bool attack_due(engine::Component& monster, float& timer, float step) {
  timer += step;
  auto* self = monster.get_component<怪物属性>();
  if (!self || timer < self->mon_atk_speed) return false;
  // The excess is dropped, not carried over: with an interval of 2 and steps of 0.3 the strike
  // comes at 2.1 and the count restarts at 0.
  timer = 0;
  return true;
}

void MonsterMove::start() {
  if (MonsterMangaer::instance) 主水晶 = MonsterMangaer::instance->主水晶;
  move_sta = Mon_Sta::进攻;
  // The engine's agents never turn their objects, so there is no rotation to switch off.
  if (auto* agent = get_component<engine::NavAgent>()) mon_Agent = engine::ref_of(*agent);
}

void MonsterMove::mon_atk_dis() {
  if (engine::GameObject* target = shown_target(前往目标))
    if (在攻击距离内(game_object().position2(), target->position2(), 攻击距离))
      move_sta = Mon_Sta::攻击;
}

void MonsterMove::fixed_update(float step) {
  // Tested before the switch, so a monster that comes into reach stops in the same step.
  mon_atk_dis();
  engine::NavAgent* agent = mon_Agent.try_get();
  switch (move_sta) {
    case Mon_Sta::进攻:
      if (agent) {
        // Undoes the stop of an earlier attack; a new destination alone would leave the agent
        // stopped.
        agent->resume();
        if (engine::GameObject* crystal = 主水晶.try_get())
          agent->set_destination(crystal->position2());
      }
      break;
    case Mon_Sta::警戒:
      // The stopped flag stays as it is: a monster that has just been striking stays put.
      if (engine::GameObject* target = shown_target(前往目标); target && agent)
        agent->set_destination(target->position2());
      break;
    case Mon_Sta::攻击: {
      if (agent) agent->stop();
      if (attack_due(*this, 计时器, step)) {
        mon_atking();
        // The target is looked up again after the strike, so a strike that hides it also holds
        // back the skills.
        释放BOSS技能();
      }
      break;
    }
  }
}

void MonsterMove::mon_atking() {
  engine::GameObject* target = shown_target(前往目标);
  auto* self = get_component<怪物属性>();
  if (target && self) strike_melee(*target, self->mon_atk, true);
}

// Skills are offered once per strike, and their cooldowns are checked inside them. The attack
// interval therefore limits them too: at 1.5 seconds, ground fire with a cooldown of 1 comes every
// 1.5.
void MonsterMove::释放BOSS技能() {
  engine::GameObject* target = shown_target(前往目标);
  if (!target) return;
  const bool at_player = target->tag == "Player";
  const bool at_tower = target->tag == "Tower";
  engine::GameObject& self = game_object();
  // The endless bursts of the Cerberus, the Commander, the dragon and the Marshal come with their
  // strikes on the hero too; outside endless mode they do nothing.
  if (auto* boss = self.get_component<地狱三头犬_球形子弹技能>(); boss && at_player) {
    boss->扇形发射();
    // boos_skill_2 is left out here because the death of the Cerberus calls it to split him.
    boss->boos_skill_3();
  }
  // The one boss here that also fires its skills at a tower.
  if (auto* boss = self.get_component<合成兽_球形子弹技能>(); boss && (at_player || at_tower)) {
    boss->扇形发射();
    boss->boos_skill_2();
    boss->boos_skill_3();
  }
  if (auto* boss = self.get_component<巨型哥布林_球形子弹技能>(); boss && at_player) {
    boss->扇形发射();
    boss->boos_skill_2();
  }
  if (auto* boss = self.get_component<恶魔统领_球形子弹技能>(); boss && at_player) {
    boss->扇形发射();
    boss->boos_skill_2();
    boss->boos_skill_3();
  }
  if (auto* boss = self.get_component<巨龙_球形子弹技能>(); boss && at_player) {
    boss->扇形发射();
    boss->boos_skill_2();
    boss->boos_skill_3();
    boss->boos_skill_4();
  }
  if (auto* boss = self.get_component<魔王主帅_球形子弹技能>(); boss && at_player) {
    boss->扇形发射();
    boss->boos_skill_2();
    boss->boos_skill_3();
    boss->boos_skill_4();
  }
}

}  // namespace ck
