// Btns_Script: the row of buttons that switches between the four panels of the hero details.
// Each button shows its own panel and hides the other three, so after any press at most one of
// them is shown.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class Btns_Script : public engine::Component {
 public:
  engine::ObjectRef 属性面板;  // attributes
  engine::ObjectRef 背包面板;  // bag
  engine::ObjectRef 宠物面板;  // pet
  engine::ObjectRef 设置面板;  // settings

  // Bound to the four buttons.
  void 打开属性();
  void 打开背包();
  void 打开宠物();
  void 打开设置();

 private:
  // Shows `shown` and hides the other panels.
  void 只显示(const engine::ObjectRef& shown);
};

}  // namespace ck
