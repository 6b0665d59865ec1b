/*
 * Hides the backpack, then shows the chosen NPC panel; a missing panel is skipped.
 */
#include "world/pet_shortcuts.hpp"

namespace ck {

void 宠物::fly_to(engine::ObjectRef panel) {
  if (engine::GameObject* bag = 背包面板.try_get()) bag->set_active(false);
  if (engine::GameObject* p = panel.try_get()) p->set_active(true);
}

}  // namespace ck
