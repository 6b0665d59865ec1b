/*
 * Freezes the scene's time while the menu is shown, using the menu object's active state as the
 * only record of being paused.
 */
#include "ui/pause_menu.hpp"

namespace ck {

bool PauseMenu::paused() const {
  const engine::GameObject* m = menu.try_get();
  return m && m->active_self();
}

void PauseMenu::open() {
  engine::GameObject* m = menu.try_get();
  // A second open would save the 0 set below as the scale to restore, and time would stay stopped
  // after resuming.
  if (!m || paused()) return;
  found_scale_ = scene().time_scale;
  scene().time_scale = 0;
  m->set_active(true);
}

void PauseMenu::resume() {
  if (!paused()) return;
  for (const engine::ObjectRef& page : pages)
    if (engine::GameObject* p = page.try_get()) p->set_active(false);
  menu->set_active(false);
  scene().time_scale = found_scale_;
}

}  // namespace ck
