// PanelToggle: shows and hides one panel, for a shortcut button that opens and closes it and for
// the panel's own close button.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class PanelToggle : public engine::Component {
 public:
  engine::ObjectRef panel;

  void open() { set(true); }
  void close() { set(false); }
  void toggle() {
    if (engine::GameObject* p = panel.try_get()) p->set_active(!p->active_self());
  }

 private:
  void set(bool shown) {
    if (engine::GameObject* p = panel.try_get()) p->set_active(shown);
  }
};

}  // namespace ck
