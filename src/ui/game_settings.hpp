// GameSettings: the settings page's widgets. It keeps the sliders and captions on the player's
// settings (which the front end loads, applies and stores), changes them when the player does, and
// keeps the music switch and the background music in step.
#pragma once

#include <array>
#include <string>
#include <utility>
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
  // The keys as they stand, wherever they are shown: the one-key captions on the HUD's buttons,
  // the settings page's key buttons ("技能1：1") and the controls page.
  std::vector<std::pair<engine::KeyAction, engine::Ref<engine::Text>>> key_labels;
  struct KeyButton {
    engine::KeyAction action;
    engine::Ref<engine::Text> caption;
  };
  std::vector<KeyButton> key_buttons;
  engine::Ref<engine::Text> controls;
  engine::ObjectRef page;  // the settings page: waiting for a key ends when it closes

  // Binds the sliders to the settings; the music follows the stored switch.
  void start();
  // The widgets show the settings as they are now (a key or the window may have changed them).
  void update(float dt);

  // Bound to buttons: the next interface scale (automatic, 100 % … 200 %, 75 %), and fullscreen.
  void next_ui_scale();
  void toggle_fullscreen();

  // What the action is called on the settings page ("技能1", "红水晶", "向上").
  static const char* action_caption(engine::KeyAction action);
  // The controls page's text for these keys.
  static std::string controls_text(const engine::PlayerSettings& settings);

 private:
  engine::PlayerSettings* settings() const;
  void show_keys(const engine::PlayerSettings& now, int rebinding);

  std::array<char, engine::kKeyActions> shown_keys_{};
  int shown_rebinding_ = -2;
};

// A key button on the settings page: a press waits for the next letter or digit to become the
// action's key.
class KeyBinder : public engine::Component {
 public:
  engine::KeyAction action = engine::KeyAction::skill_1;
  void listen();
};

}  // namespace ck
