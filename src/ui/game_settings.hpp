// GameSettings: the settings page's widgets. It keeps the sliders and captions on the player's
// settings (which the front end loads, applies and stores), changes them when the player does, and
// keeps the music switch and the background music in step.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/audio.hpp"
#include "engine/player_settings.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class GameSettings : public engine::Component {
 public:
  static constexpr int execution_order = order::GameSettings;
  engine::Ref<engine::SoundSource> BGM;  // the background music the music switch turns on and off
  engine::Ref<engine::Slider> music_volume, effects_volume, zoom;  // per cent
  std::vector<engine::Ref<engine::Text>> music_captions;           // on every music switch
  engine::Ref<engine::Text> ui_scale_caption, fullscreen_caption;

  // Binds the sliders to the settings; the music follows the stored switch.
  void start();
  // The widgets show the settings as they are now (a key or the window may have changed them).
  void update(float dt);

  // Bound to buttons: the next interface scale (automatic, 100 % … 200 %, 75 %), and fullscreen.
  void next_ui_scale();
  void toggle_fullscreen();

 private:
  engine::PlayerSettings* settings() const;
};

}  // namespace ck
