/*
 * Toggles NPC panels; a reference whose object is gone is skipped, so both calls work without a
 * panel.
 */
#include "world/npcs.hpp"

namespace ck::npc {

void show_for_player(engine::ObjectRef other, engine::ObjectRef panel) {
  engine::GameObject* o = other.try_get();
  if (!o || o->tag != "Player") return;
  if (engine::GameObject* p = panel.try_get()) p->set_active(true);
}

void hide(engine::ObjectRef panel) {
  if (engine::GameObject* p = panel.try_get()) p->set_active(false);
}

}  // namespace ck::npc
