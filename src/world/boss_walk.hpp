// What the field monsters and the forest and lair bosses share: their walk (home, chase, stand and
// tick); and what the bosses share: the hero they aim their skills at, the hit of their skill
// objects and their volleys.
#pragma once

#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/monster_move.hpp"

namespace ck {

// A walker's own navigation agent, taken at start. The engine's agents never turn their objects,
// so there is no rotation to switch off.
engine::Ref<engine::NavAgent> own_agent(engine::Component& walker);

// One fixed step of a field monster's or a boss's walk: home in 进攻, after the target in 警戒
// (resuming a stopped agent), standing in 攻击 while the attack timer runs. True when an attack
// tick is due; the timer is then back at 0.
bool boss_walk_step(engine::Component& boss, Mon_Sta sta, engine::Vec3 home,
                    const engine::ObjectRef& target, const engine::Ref<engine::NavAgent>& agent,
                    float& timer, float step);

// The melee strike of `walker` on `target` with its monster attributes' attack, if both are
// still there.
void strike_target(engine::Component& walker, const engine::ObjectRef& target, bool towers_too);

// The walk and targeting that the field monsters' script and the seven forest and lair bosses
// share: where it started, the target and state its patrol range writes, its agent and its
// attack timer. `Self` is the walker's own component type, which keeps its own place in the
// order of component types and adds its attack tick and, where it has them, its own steps before
// the walk starts and before each fixed step's walk.
//
// start: before_start(); home, state and agent; after_start().
// fixed step: before_step(step); the walk; at each due attack tick, attack_tick().
template <class Self>
class FieldWalker : public engine::Component {
 public:
  engine::ObjectRef 前往目标;  // the hero, clone or tower it chases; written by its patrol range
  float 攻击距离 = 0;          // the square of the reach in world units
  Mon_Sta move_sta = Mon_Sta::进攻;

  void start() {
    self().before_start();
    野怪自身出生点 = game_object().world_position();
    move_sta = Mon_Sta::进攻;
    mon_Agent = own_agent(*this);
    self().after_start();
  }
  void fixed_update(float step) {
    self().before_step(step);
    if (boss_walk_step(*this, move_sta, 野怪自身出生点, 前往目标, mon_Agent, 计时器, step))
      self().attack_tick();
  }

  engine::Vec3 home() const { return 野怪自身出生点; }

 protected:
  void before_start() {}
  void after_start() {}
  void before_step(float) {}
  // Strikes the target, if it is still shown, with the walker's attack (strike_melee).
  void strike(bool towers_too) { strike_target(*this, 前往目标, towers_too); }

 private:
  Self& self() { return static_cast<Self&>(*this); }

  engine::Vec3 野怪自身出生点;  // where it started; home when it has no target
  engine::Ref<engine::NavAgent> mon_Agent;
  float 计时器 = 0;  // toward the next attack tick; runs only while attacking
};

// The forest bosses' fan volley at the hero: `num` orb bullets 15 degrees apart, from the
// boss's position.
void forest_fan_volley(engine::Component& boss, const engine::Template* bullet, int num,
                       float speed);
// The lair bosses' ring volley: 8, 10, 12 or 20 orb bullets, each count with chance 1/4, from
// the boss's position.
void lair_ring_volley(engine::Component& boss, const engine::Template* bullet, float speed);

// A forest or lair boss that fires orb bullets (all but the Paladin).
template <class Self>
class FiringBoss : public FieldWalker<Self> {
 public:
  const engine::Template* 球形子弹 = nullptr;
  float bullet_speed = 0;
};

// A forest boss: it has no melee strike; each attack tick fires a fan of `FanBullets` orb bullets
// at the hero, then its own skills (`Self::skills`, on its target) where their cooldowns allow.
// The cooldowns come down in its routine 技能冷却时间 (`Self::技能冷却时间`), started with its
// walk.
template <class Self, int FanBullets>
class ForestBoss : public FiringBoss<Self> {
  friend FieldWalker<Self>;
  void after_start() {
    this->scene().start_routine(*this, "技能冷却时间", static_cast<Self&>(*this).技能冷却时间());
  }
  void attack_tick() {
    forest_fan_volley(*this, this->球形子弹, FanBullets, this->bullet_speed);
    if (engine::GameObject* target = shown_target(this->前往目标))
      static_cast<Self&>(*this).skills(*target);
  }
};

// A lair boss that fires: each attack tick strikes a hero or clone in reach (普通攻击), fires a
// ring volley (boss_atk_1) and then its own skill, if it has one (`Self::boss_atk_2`).
template <class Self>
class LairBoss : public FiringBoss<Self> {
  friend FieldWalker<Self>;
  void attack_tick() {
    普通攻击();
    boss_atk_1();
    static_cast<Self&>(*this).boss_atk_2();
  }
  void 普通攻击() { this->strike(false); }
  void boss_atk_1() { lair_ring_volley(*this, this->球形子弹, this->bullet_speed); }

 protected:
  void boss_atk_2() {}
};

// The hero (Trans_Manager.玩家) while he exists; the skills aim at him whatever the target is.
engine::GameObject* hero_object();

// A skill object's hit on a "Player" object, by the bosses' one rule for everything they fire:
// round(attack x ratio), the attack being the owner's at the moment of the hit, and no damage at
// all once the owner no longer exists. Through the hero's damage intake, or off a clone's health.
void skill_hit(engine::GameObject& target, const BossOwner& owner, float ratio);

// The angle in degrees from `from` to `to`.
float aim_degrees(engine::Vec2 from, engine::Vec2 to);

// What the skill objects of the forest and lair bosses carry: the boss they belong to and their
// share of its attack, with their hit on a "Player" object (skill_hit).
class BossSkillObject : public engine::Component {
 public:
  BossOwner 所属BOSS;
  float 子弹伤害百分比 = 0;

 protected:
  void hit(engine::ObjectRef other) {
    if (engine::GameObject* o = other.try_get()) skill_hit(*o, 所属BOSS, 子弹伤害百分比);
  }
};

// A skill object that hurts whoever stands in it once per 间隔时间: its timer wraps to 0 at the
// interval, and only a step with the timer at 0 hurts. Its animation ends it (damage_Self).
class IntervalSkillObject : public BossSkillObject {
 public:
  float 计时器 = 0;
  float 间隔时间 = 0;

  void fixed_update(float step);
  void on_trigger_stay(engine::ObjectRef other) {
    if (计时器 == 0) hit(other);
  }
  void damage_Self() { scene().destroy(object_ref()); }
};

}  // namespace ck

namespace ck {

// A straight volley of `num` orb bullets from `source`, owned by `owner` (the peacock's burst).
void straight_volley(engine::Component& source, const engine::Template* bullet, int num,
                     float speed, const BossOwner& owner);

}  // namespace ck
