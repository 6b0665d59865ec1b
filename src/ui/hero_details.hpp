// 人物详情: the hero-details panel's close button.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 人物详情 : public engine::Component {
 public:
  static constexpr int execution_order = order::人物详情;
  engine::ObjectRef 人物详情面板;  // the hero-details panel

  // Bound to a button: hides the hero-details panel.
  void close_panle() {
    if (engine::GameObject* panel = 人物详情面板.try_get()) panel->set_active(false);
  }
};

}  // namespace ck
