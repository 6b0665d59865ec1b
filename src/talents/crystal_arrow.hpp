// The crystal arrow of the Dragonslayer: every auto-attack shot adds a layer (counted by the
// registry); at 15 layers, for 3 seconds, every shot also fires a crystal arrow at the same target.
// The window's end starts the count again at 0, however many shots came during it.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "talents/passive_records.hpp"

namespace ck {

// The controller, on the artifact's passive icon.
class 水晶箭_22 : public engine::Component {
 public:
  static constexpr int execution_order = order::水晶箭_22;
  PassiveSkill_SO* 水晶箭 = nullptr;
  engine::Ref<engine::Text> layers;

  void start();
  void update(float dt);

 private:
  void skill(float dt);
  float 计时器 = 0;  // seconds of the firing window so far
};

// The crystal arrow: passes through monsters, hitting each for the hero's total attack times the
// record's percentage, and is gone after 3 seconds.
class 水晶箭 : public engine::Component {
 public:
  static constexpr int execution_order = order::水晶箭;
  PassiveSkill_SO* 水晶箭SO = nullptr;

  void start();
  void on_trigger_enter(engine::ObjectRef other);
};

}  // namespace ck
