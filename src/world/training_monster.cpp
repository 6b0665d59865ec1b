/*
 * Logs the size of the room's monster list on each fixed step that finds its monster's health
 * spent, or 0 without an ExerciseManager.
 */
#include "world/training_monster.hpp"

#include <string>

#include "engine/diagnostics.hpp"
#include "monsters/monster_attributes.hpp"
#include "world/training_grounds.hpp"

namespace ck {

void Exp_Skill_Mon::fixed_update(float) {
  auto* attributes = get_component<怪物属性>();
  if (!attributes || attributes->mon_hp > 0) return;
  const std::size_t left =
      ExerciseManager::instance ? ExerciseManager::instance->mon_list.size() : 0;
  engine::diagnostic_log().write(std::to_string(left));
}

}  // namespace ck
