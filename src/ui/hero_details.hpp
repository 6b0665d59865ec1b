// 人物详情: the hero-details panel's close button.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class 人物详情 : public engine::Component {
 public:
  engine::ObjectRef 人物详情面板;  // the hero-details panel

  // Bound to a button: hides the hero-details panel.
  void close_panle() {
    if (engine::GameObject* panel = 人物详情面板.try_get()) panel->set_active(false);
  }
};

}  // namespace ck
