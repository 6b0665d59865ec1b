// Crystal: the main crystal (主水晶) the run defends. It regenerates 1 % of its maximum health
// each second, warns when its health falls past one half, three tenths and one fifth, shows its
// numbers on the mage-guild panel and offers two buttons: an upgrade bought with coins and a hurry
// that brings the next wave forward. Its object carries the tag "Tower", so monsters strike it.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class Crystal : public engine::Component {
 public:
  static constexpr int execution_order = order::Crystal;
  float crystal_lv = 1;          // the level, a whole number from 1 to 14
  float need_coin = 0;           // the price of the next upgrade
  float current_crystal_hp = 0;  // the run ends when this is 0 or less
  float max_crystal_hp = 0;
  float 计时器 = 0;                     // seconds toward the next regeneration tick
  engine::ObjectRef 魔法师协会面板;     // the mage-guild panel
  engine::Ref<engine::Text> hp_text;    // "current/max" on the panel
  engine::Ref<engine::Text> cost_text;  // the upgrade price on the panel
  engine::Ref<engine::Slider> slider;   // the crystal's health bar

 private:
  bool tips_1 = false;  // the 50 % damage warning has been given
  bool tips_2 = false;  // the 70 % damage warning has been given
  bool tips_3 = false;  // the 80 % damage warning has been given

 public:
  // Upgrade button of the mage-guild panel: one level up, paid in coins.
  void crytal_up();
  // Hurry button: the next wave comes 5 seconds from now.
  void 加速进攻();

  void fixed_update(float step);

 private:
  void lv_up(float current_cost, float setHp, float next_cost);
  void tips();
};

}  // namespace ck
