/*
 * Ties the settings page to the player's settings in both directions. Slider callbacks, bound once
 * in start, write the player's changes into the settings, and update writes the settings back to
 * the sliders and captions every frame. The music switch is the exception: the sound source holds
 * its state and the setting is copied from it, except in start, where the stored setting goes to
 * the source first.
 */
#include "ui/game_settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/numbers.hpp"
#include "engine/presentation.hpp"

namespace ck {

namespace {

// The order in which the button steps through the scales; 0 stands for automatic and is also the
// fallback.
constexpr std::array<int, 7> kUiScales = {0, 100, 125, 150, 175, 200, 75};

// Captions are rebuilt every frame: formatted in place, so a warm frame allocates nothing.
void set_caption(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.try_get()) t->set_text(text);
}

}  // namespace

// Null when the scene has no presentation; callers must test it each time.
engine::PlayerSettings* GameSettings::settings() const {
  engine::Presentation* shown = engine::presentation_of(scene());
  return shown ? &shown->settings : nullptr;
}

void GameSettings::start() {
  auto bind = [this](const engine::Ref<engine::Slider>& slider,
                     int engine::PlayerSettings::*field) {
    // The callback looks the settings up at each change instead of keeping a pointer, and rounds
    // the slider's value to the nearest whole number: 49.6 is stored as 50.
    if (engine::Slider* s = slider.try_get())
      s->on_value_changed.push_back([this, field](float v) {
        if (engine::PlayerSettings* now = settings())
          now->*field = static_cast<int>(std::lround(v));
      });
  };
  bind(music_volume, &engine::PlayerSettings::music_volume);
  bind(effects_volume, &engine::PlayerSettings::effects_volume);
  bind(zoom, &engine::PlayerSettings::zoom);
  // This must come before the update below, which copies the source's state into the setting and
  // would overwrite the stored choice.
  if (engine::SoundSource* music = BGM.try_get(); music && settings())
    if (music->enabled() != settings()->music_on) music->set_enabled(settings()->music_on);
  update(0);
}

void GameSettings::update(float /*dt*/) {
  engine::PlayerSettings* now = settings();
  if (!now) return;
  // The music switch (设置.关闭音乐) turns the source itself on and off: the setting follows it.
  if (const engine::SoundSource* music = BGM.try_get()) now->music_on = music->enabled();
  // Setting the value without notifying keeps this refresh from running the callbacks that write
  // to the settings.
  auto show = [](const engine::Ref<engine::Slider>& slider, int v) {
    if (engine::Slider* s = slider.try_get()) s->set_value_without_notify(static_cast<float>(v));
  };
  show(music_volume, now->music_volume);
  show(effects_volume, now->effects_volume);
  show(zoom, now->zoom);
  for (const auto& caption : music_captions)
    set_caption(caption, now->music_on ? "音乐：开" : "音乐：关");
  if (now->ui_scale == 0)
    set_caption(ui_scale_caption, "界面缩放：自动");
  else
    set_caption(ui_scale_caption, engine::format_fixed("界面缩放：{0}%", now->ui_scale));
  set_caption(fullscreen_caption, now->fullscreen ? "全屏：开" : "全屏：关");
}

void GameSettings::next_ui_scale() {
  engine::PlayerSettings* now = settings();
  if (!now) return;
  const auto* at = std::find(kUiScales.begin(), kUiScales.end(), now->ui_scale);
  // After 125 comes 150, after 200 comes 75, and after 75 the list wraps to automatic. A value not
  // in the list also goes to automatic.
  now->ui_scale = at == kUiScales.end() || at + 1 == kUiScales.end() ? kUiScales[0] : *(at + 1);
  // Refreshes the caption at once instead of on the next frame.
  update(0);
}

void GameSettings::toggle_fullscreen() {
  if (engine::PlayerSettings* now = settings()) now->fullscreen = !now->fullscreen;
  update(0);
}

}  // namespace ck
