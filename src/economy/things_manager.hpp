// ThingsManager: the run's wallet. It owns every currency of a run (coins, skill points,
// awakening points, trial souls) and the counts of the six potion crystals. Other parts of the
// game pay and take by writing these fields directly. Each fixed step it writes the coin and
// trial-soul labels and shows the potion buttons of the crystals the hero carries.
#pragma once

#include <cstdint>
#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class ThingsManager : public engine::Component {
 public:
  static constexpr int execution_order = order::ThingsManager;
  static inline ThingsManager* instance = nullptr;

  std::int32_t 试炼之魂 = 0;  // trial souls, won in the Trial Tower
  engine::Ref<engine::Text> 试炼之魂_文本;
  engine::Ref<engine::Text> cion_text;  // the coin label
  float coin = 0;
  float skill_point = 0;
  float 觉醒点数 = 0;  // awakening points
  float 初级红水晶 = 0;
  float 中级红水晶 = 0;
  float 高级红水晶 = 0;
  float 初级蓝水晶 = 0;
  float 中级蓝水晶 = 0;
  float 高级蓝水晶 = 0;
  // The six potion buttons, in the order of the crystals (economy/potions.hpp: kPotions).
  std::vector<engine::ObjectRef> 红蓝水晶按钮;

  void awake();
  void on_destroy();
  // The labels and the potion buttons are right from the first frame, before time runs.
  void start() { 显示(); }
  void fixed_update(float step);
  // The coin and trial-soul labels and the potion buttons.
  void 显示();

  // Shows each potion button while its crystal count is above 0, hides it otherwise.
  void 显示按钮();
};

}  // namespace ck
