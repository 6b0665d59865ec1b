// LairStatusLabel: the line under the Ancient Ruins' or Purgatory's entry on the mage guild's
// panel. It names the lair's boss and says whether it can be challenged, is being fought, or
// rests, with the seconds left counted as the refusal's toast counts them.
#pragma once

#include <string>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class 远古遗迹管理器;
class 炼狱管理器;

// The status of a lair with a rest after each kill.
std::string lair_status(const std::string& boss, bool boss_alive, bool resting, float respawn_time,
                        float timer);

class LairStatusLabel : public engine::Component {
 public:
  static constexpr int execution_order = order::LairStatusLabel;
  engine::Ref<engine::Text> text;
  std::string boss;  // the boss's name, first on the line
  // The lair it reports on: one of the two.
  engine::Ref<远古遗迹管理器> ruins;
  engine::Ref<炼狱管理器> purgatory;

  // Shown with its panel: right from the frame the panel opens.
  void on_enable() { refresh(); }
  void update(float) { refresh(); }

 private:
  void refresh();
};

}  // namespace ck
