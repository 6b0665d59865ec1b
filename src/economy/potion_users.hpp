// The six potion users bound to the potion buttons of the HUD: each shows how many of its crystal
// the hero carries and drinks one on 回复.
#pragma once

#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

// Small red crystal: 200 health.
class 使用初级红 : public engine::Component {
 public:
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Medium red crystal: 2000 health.
class 使用中级红 : public engine::Component {
 public:
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Large red crystal: 30 % of the maximum health.
class 使用高级红 : public engine::Component {
 public:
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Small blue crystal: 50 mana.
class 使用初级蓝 : public engine::Component {
 public:
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Medium blue crystal: 150 mana.
class 使用中级蓝 : public engine::Component {
 public:
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

// Large blue crystal: 45 % of the maximum mana.
class 使用高级蓝 : public engine::Component {
 public:
  engine::Ref<engine::Text> count;
  void update(float dt);
  void 回复();
};

}  // namespace ck
