// Skill_Manager: what the skills share. It checks and spends a cast's health and mana, holds the
// hero's current target (kept up to date by his targeting area), the flag by which an artifact
// passive counts auto-attack shots, the level-up effect template, and launches flying skills
// from its own object (the hero).
#pragma once

#include "engine/scene.hpp"

namespace ck {

class Skill_Manager : public engine::Component {
 public:
  static inline Skill_Manager* instance = nullptr;

  bool normal_atk = false;     // false just before each auto-attack shot, true right after
  engine::ObjectRef 攻击目标;  // the skills' target: the hero's current one
  const engine::Template* 升级特效预制体 = nullptr;  // level-up effect template

  // True when the hero has at least `hp` health and `mp` mana left (all of it may be spent).
  bool cost_hp_mp(float hp, float mp) const;
  void skill_expent(float hp, float mp);
  // Creates a flying skill at this object, turned like an arrow and pushed once toward the target
  // with `fly_speed`. Without a live target it is created but stays where it is.
  engine::ObjectRef 发射类技能(const engine::Template& skill_prfab, float fly_speed);

  // Also installs the calls by which the hero writes the target and the flag and finds the effect.
  void awake();
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
