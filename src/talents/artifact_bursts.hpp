// The blood burst of the Blood Bulwark and the mana burst of the Philosopher's Stone. A controller
// on the artifact's passive icon watches its record's layers (counted by the registry: one per hit
// the hero takes, one per skill cast) and, at 25 and 10 layers, shows its burst area around the
// hero and starts the count again. Every monster inside the area while it is shown is hit once;
// the area hides itself after `显示时间`.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "talents/passive_records.hpp"

namespace ck {

class 神器被动_血气爆炸_20 : public engine::Component {
 public:
  static constexpr int execution_order = order::神器被动_血气爆炸_20;
  engine::ObjectRef 血气爆炸;  // the burst area, hidden until it fires
  PassiveSkill_SO* 血气爆炸_SO = nullptr;
  engine::Ref<engine::Text> layers;

  void start();
  void update(float dt);
};

// Deals the hero's maximum health times the record's percentage to each monster it touches.
class 神器被动_血气爆炸_自己 : public engine::Component {
 public:
  PassiveSkill_SO* 血气爆炸 = nullptr;
  float 显示时间 = 0;  // seconds the area stays shown each time it fires

  void on_enable();
  void on_trigger_enter(engine::ObjectRef other);
  void 隐藏();
};

class 神器被动_魔力爆发_21 : public engine::Component {
 public:
  static constexpr int execution_order = order::神器被动_魔力爆发_21;
  engine::ObjectRef 魔力爆发;  // the burst area, hidden until it fires
  PassiveSkill_SO* 魔力爆发_SO = nullptr;
  engine::Ref<engine::Text> layers;

  void start();
  void update(float dt);
};

// Deals the hero's maximum mana times the record's multiple to each monster it touches.
class 神器被动_魔力爆发_自己 : public engine::Component {
 public:
  PassiveSkill_SO* 魔力爆发 = nullptr;
  float 显示时间 = 0;  // seconds the area stays shown each time it fires

  void on_enable();
  void on_trigger_enter(engine::ObjectRef other);
  void 隐藏();
};

}  // namespace ck
