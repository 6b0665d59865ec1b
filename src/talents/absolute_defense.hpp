// Absolute Defense: once in 30 seconds, when the hero falls to a quarter of his health or less, his
// health is held at full for 3 seconds. The label shows the cooldown while it runs.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "talents/talent_table.hpp"

namespace ck {

class 绝对防御 : public engine::Component {
 public:
  static constexpr int execution_order = order::绝对防御;
  engine::Ref<engine::Text> cool_time;  // the cooldown label, empty while the talent is ready
  float 持续时间 = 0;                   // seconds the current save has run
  float 冷却时间 = talents::绝对防御.numbers[2];  // cooldown seconds left
  bool is_冷却 = false;                           // cooling down
  bool 开始计时 = false;                          // a save is running

  void start() { skill(); }
  void fixed_update(float step);

 private:
  void skill();
  void 检测血量(float step);
};

}  // namespace ck
