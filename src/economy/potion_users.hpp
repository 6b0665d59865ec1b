// The six potion users bound to the potion buttons of the HUD: each shows how many of its crystal
// the hero carries and drinks one on 回复.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

// Small red crystal: 200 health.
class 使用初级红 : public engine::Component {
 public:
  static constexpr int execution_order = order::使用初级红;
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Medium red crystal: 2000 health.
class 使用中级红 : public engine::Component {
 public:
  static constexpr int execution_order = order::使用中级红;
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Large red crystal: 30 % of the maximum health.
class 使用高级红 : public engine::Component {
 public:
  static constexpr int execution_order = order::使用高级红;
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Small blue crystal: 50 mana.
class 使用初级蓝 : public engine::Component {
 public:
  static constexpr int execution_order = order::使用初级蓝;
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Medium blue crystal: 150 mana.
class 使用中级蓝 : public engine::Component {
 public:
  static constexpr int execution_order = order::使用中级蓝;
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Large blue crystal: 45 % of the maximum mana.
class 使用高级蓝 : public engine::Component {
 public:
  static constexpr int execution_order = order::使用高级蓝;
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

}  // namespace ck
