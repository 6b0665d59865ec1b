/*
 * Routes four button handlers through one helper that sets the state of all four panels.
 */
#include "ui/panel_buttons.hpp"

namespace ck {

void Btns_Script::打开属性() {
  只显示(属性面板);
}
void Btns_Script::打开背包() {
  只显示(背包面板);
}
void Btns_Script::打开宠物() {
  只显示(宠物面板);
}
void Btns_Script::打开设置() {
  只显示(设置面板);
}

void Btns_Script::只显示(const engine::ObjectRef& shown) {
  // Panels are compared by address, so `shown` must be one of these members; a copy would hide all
  // four.
  for (const engine::ObjectRef* panel : {&属性面板, &背包面板, &宠物面板, &设置面板})
    if (engine::GameObject* o = panel->try_get()) o->set_active(panel == &shown);
}

}  // namespace ck
