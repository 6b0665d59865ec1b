/*
 * Answers whether the hero can pay for a cast, takes the payment, and launches flying effects at
 * the shared target. Checking and paying are separate calls.
 */
#include "skills/skill_manager.hpp"

#include <cmath>

#include "common/skill_link.hpp"
#include "engine/bodies.hpp"
#include "hero/hero_attributes.hpp"
#include "hero/player_control.hpp"

namespace ck {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

void Skill_Manager::awake() {
  engine::claim_instance(instance, this);
  // Each link looks up the instance when called and gives null without one, so it holds no pointer
  // to a manager that is gone.
  skill_link.normal_atk = [] { return instance ? &instance->normal_atk : nullptr; };
  skill_link.target = [] { return instance ? &instance->攻击目标 : nullptr; };
  skill_link.level_up_effect = [] { return instance ? instance->升级特效预制体 : nullptr; };
}

bool Skill_Manager::cost_hp_mp(float hp, float mp) const {
  const 人物属性* hero = 人物属性::instance;
  if (!hero) return false;
  return hp <= hero->p_current_hp && mp <= hero->p_current_mp;
}

// Does not check the amounts, so call cost_hp_mp first or the values can fall below 0.
void Skill_Manager::skill_expent(float hp, float mp) {
  人物属性* hero = 人物属性::instance;
  if (!hero) return;
  hero->p_current_hp -= hp;
  hero->p_current_mp -= mp;
}

engine::ObjectRef Skill_Manager::发射类技能(const engine::Template& skill_prfab, float fly_speed) {
  const Vec3 from = game_object().world_position();
  engine::ObjectRef shot = scene().instantiate(skill_prfab, from);
  GameObject* skill = shot.try_get();
  GameObject* target = 攻击目标.try_get();
  if (!skill || !target) return shot;
  const Vec3 to = target->world_position();
  const Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // An offset of (3, 4, 0) has length 5 and gives (0.6, 0.8, 0). On top of the target the
  // direction is zero, which avoids a division by 0.
  const Vec3 dir = len > 1e-5f ? Vec3{d.x / len, d.y / len, d.z / len} : Vec3{};
  skill->transform.rotation = arrow_turn_toward(from, to);
  if (engine::Body* body = skill->get_component<engine::Body>())
    body->add_force(Vec2{dir.x, dir.y} * fly_speed);
  return shot;
}

}  // namespace ck
