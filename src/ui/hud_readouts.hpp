// HudReadouts: what the HUD tells the player beyond the Parts' own labels. The crystal's bar shows
// its health in whole numbers; a hit on the crystal while the player looks at a panel or is away
// from it flashes the screen's edges and sounds an alarm; the kills toward the next blessing show
// only while the blessing line is learned (they count only then).
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class Crystal;

class HudReadouts : public engine::Component {
 public:
  static constexpr int execution_order = order::HudReadouts;
  static constexpr float kFlashSeconds = 1.2f;
  static constexpr float kAlarmEverySeconds = 4.0f;
  // Farther than this from the crystal (world units), the hero is away: beyond the screen.
  static constexpr float kAwayDistance = 14.0f;

  engine::Ref<Crystal> crystal;
  engine::Ref<engine::Text> crystal_caption;  // on the crystal's bar
  engine::ObjectRef hero;
  engine::Ref<engine::CanvasGroup> flash;  // the red edges, faded in and out
  engine::Ref<engine::SoundSource> alarm;
  std::vector<engine::ObjectRef> blessing_row;  // the kills' icon, caption and value

  // Seconds of flash left; for the tests and the flash's fading.
  float flash_left() const { return flash_left_; }
  void update(float dt);

 private:
  float last_hp_ = -1;
  float flash_left_ = 0;
  float alarm_wait_ = 0;
};

// True while the player cannot see the crystal's bar move: a panel of the interface is shown.
bool panel_shown(engine::Scene& scene);

}  // namespace ck
