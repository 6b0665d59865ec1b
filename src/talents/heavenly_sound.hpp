// Heavenly Sound: once learned, a health potion appears at a random spot near the hero every 10 s
// (8 s after tier II, which only switches the flags: this spawner stays and works faster). A
// potion heals the hero 5 % of his maximum health (10 % with tier II) when he or a clone walks
// into it, and is gone 5 s after it appeared.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 天籁I : public engine::Component {
 public:
  static constexpr int execution_order = order::天籁I;
  const engine::Template* 血瓶 = nullptr;  // the potion pickup
  float 范围 = 0;  // half-width of the square around the hero where potions appear
  float 计时器 = 0;

  void start() { skill(); }
  void update(float dt);

 private:
  void skill();
  void spawn();
};

// The potion pickup that Heavenly Sound places; its object has a trigger area.
class 血瓶 : public engine::Component {
 public:
  static constexpr int execution_order = order::血瓶;
  void start();
  void on_trigger_enter(engine::ObjectRef other);
};

}  // namespace ck
