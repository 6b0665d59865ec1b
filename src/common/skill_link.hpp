// The skills' shared state as the hero reaches it: his targeting area keeps the skills' target,
// his control flags each auto-attack shot, his level-up shows the skills' level-up effect. The
// skill manager sits above the hero; it installs these calls when it is created, and each call
// reads the live manager, so without one there is nothing to write or show.
#pragma once

#include "engine/handle.hpp"

namespace ck {

namespace engine {
struct Template;
}

struct SkillLink {
  bool* (*normal_atk)() = nullptr;           // the auto-attack flag; null without skills
  engine::ObjectRef* (*target)() = nullptr;  // the skills' target; null without skills
  const engine::Template* (*level_up_effect)() = nullptr;  // none without skills
};

inline SkillLink skill_link;

inline bool* skill_normal_atk() {
  return skill_link.normal_atk ? skill_link.normal_atk() : nullptr;
}
inline engine::ObjectRef* skill_target() {
  return skill_link.target ? skill_link.target() : nullptr;
}
inline const engine::Template* skill_level_up_effect() {
  return skill_link.level_up_effect ? skill_link.level_up_effect() : nullptr;
}

}  // namespace ck
