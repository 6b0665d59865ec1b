// The skill manager. For now it only holds the level-up effect template that the hero creates at
// each level-up; casting comes with the skills.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class Skill_Manager : public engine::Component {
 public:
  static inline Skill_Manager* instance = nullptr;

  const engine::Template* 升级特效预制体 = nullptr;  // level-up effect template

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
