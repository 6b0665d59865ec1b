// What the forest and lair bosses share: their walk (home, chase, stand and tick), the hero they
// aim their skills at, and the hit of their skill objects.
#pragma once

#include "engine/nav_agent.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/monster_move.hpp"

namespace ck {

// One fixed step of a boss's walk: home in 进攻, after the target in 警戒 (resuming a stopped
// agent), standing in 攻击 while the attack timer runs. True when an attack tick is due; the
// timer is then back at 0.
bool boss_walk_step(engine::Component& boss, Mon_Sta sta, engine::Vec3 home,
                    const engine::ObjectRef& target, const engine::Ref<engine::NavAgent>& agent,
                    float& timer, float step);

// The boss's own navigation agent, taken at start.
engine::Ref<engine::NavAgent> own_agent(engine::Component& boss);

// The hero (Trans_Manager.玩家) while he exists; the skills aim at him whatever the target is.
engine::GameObject* hero_object();

// A skill object's hit on a "Player" object, by the bosses' one rule for everything they fire:
// round(attack x ratio), the attack being the owner's at the moment of the hit, and no damage at
// all once the owner no longer exists. Through the hero's damage intake, or off a clone's health.
void skill_hit(engine::GameObject& target, const BossOwner& owner, float ratio);

// The angle in degrees from `from` to `to`.
float aim_degrees(engine::Vec2 from, engine::Vec2 to);

}  // namespace ck

namespace ck {

// The lair bosses' ring volley: 8, 10, 12 or 20 orb bullets, each count with chance 1/4, from
// the boss's position.
void lair_ring_volley(engine::Component& boss, const engine::Template* bullet, float speed);
// The forest bosses' fan volley at the hero: `num` orb bullets 15 degrees apart, from the
// boss's position.
void forest_fan_volley(engine::Component& boss, const engine::Template* bullet, int num,
                       float speed);
// A straight volley of `num` orb bullets from `source`, owned by `owner` (the peacock's burst).
void straight_volley(engine::Component& source, const engine::Template* bullet, int num,
                     float speed, const BossOwner& owner);

}  // namespace ck
