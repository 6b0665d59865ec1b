// The skill manager. For now it holds the level-up effect template that the hero creates at each
// level-up, the skills' shared target and the auto-attack shot flag; casting comes with the
// skills. Until then it is not in the scene and its readers see `instance` empty.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class Skill_Manager : public engine::Component {
 public:
  static constexpr int execution_order = order::Skill_Manager;
  static inline Skill_Manager* instance = nullptr;

  const engine::Template* 升级特效预制体 = nullptr;  // level-up effect template
  engine::ObjectRef 攻击目标;  // the skills' target: the hero's current target
  bool normal_atk = false;     // false just before each auto-attack shot, true right after

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
