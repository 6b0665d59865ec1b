/*
 * Keeps the settings page and the player's settings in step in both directions. Slider handlers
 * bound in start write into the PlayerSettings held by the scene's Presentation, and the buttons'
 * methods change it directly; update then reads it back into sliders, captions and key texts.
 * Music runs the other way after start: the sound source decides and music_on is copied from it.
 * Key rebinding shares one number, the Presentation's rebinding, which KeyBinder sets, update
 * clears when the page is hidden and show_keys displays.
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

// Percentages in the order next_ui_scale steps through them, 0 standing for automatic. Keep 0
// first: a value missing from the list is treated as the last entry, so the step after it wraps to
// index 0.
constexpr std::array<int, 7> kUiScales = {0, 100, 125, 150, 175, 200, 75};

// Captions are rebuilt every frame: formatted in place, so a warm frame allocates nothing.
void set_caption(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.try_get()) t->set_text(text);
}

}  // namespace

engine::PlayerSettings* GameSettings::settings() const {
  engine::Presentation* shown = engine::presentation_of(scene());
  return shown ? &shown->settings : nullptr;
}

void GameSettings::start() {
  // The handlers keep a member pointer, not the settings' address, and look the settings up at
  // each change; with no presentation at that moment the slider's move is dropped.
  auto bind = [this](const engine::Ref<engine::Slider>& slider,
                     int engine::PlayerSettings::*field) {
    if (engine::Slider* s = slider.try_get())
      s->on_value_changed.push_back([this, field](float v) {
        if (engine::PlayerSettings* now = settings())
          now->*field = static_cast<int>(std::lround(v));
      });
  };
  bind(music_volume, &engine::PlayerSettings::music_volume);
  bind(effects_volume, &engine::PlayerSettings::effects_volume);
  bind(zoom, &engine::PlayerSettings::zoom);
  // Must run before update(0): update copies the source's enabled state into music_on, so without
  // this step the stored choice would be overwritten by whatever state the source started in.
  if (engine::SoundSource* music = BGM.try_get(); music && settings())
    if (music->enabled() != settings()->music_on) music->set_enabled(settings()->music_on);
  update(0);
}

void GameSettings::update(float /*dt*/) {
  engine::PlayerSettings* now = settings();
  if (!now) return;
  // The music switch (设置.关闭音乐) turns the source itself on and off: the setting follows it.
  if (const engine::SoundSource* music = BGM.try_get()) now->music_on = music->enabled();
  // Setting without notifying keeps this refresh from running the handlers bound in start, which
  // would write the settings again on every update.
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
  // A page that is missing or hidden, even through a parent, ends the waiting before the key
  // captions are written; -1 means that no action waits.
  engine::Presentation* shown = engine::presentation_of(scene());
  if (shown && shown->rebinding >= 0)
    if (const engine::GameObject* p = page.try_get(); !p || !p->active_in_hierarchy())
      shown->rebinding = -1;
  show_keys(*now, shown ? shown->rebinding : -1);
}

const char* GameSettings::action_caption(engine::KeyAction action) {
  using engine::KeyAction;
  switch (action) {
    case KeyAction::skill_1:
      return "技能1";
    case KeyAction::skill_2:
      return "技能2";
    case KeyAction::skill_3:
      return "技能3";
    case KeyAction::skill_4:
      return "技能4";
    case KeyAction::skill_5:
      return "技能5";
    case KeyAction::health_potion:
      return "红水晶";
    case KeyAction::mana_potion:
      return "蓝水晶";
    case KeyAction::up:
      return "向上";
    case KeyAction::left:
      return "向左";
    case KeyAction::down:
      return "向下";
    case KeyAction::right:
      return "向右";
  }
  return "";
}

std::string GameSettings::controls_text(const engine::PlayerSettings& s) {
  using engine::KeyAction;
  auto k = [&](KeyAction a) { return std::string(1, s.key(a)); };
  return "操作说明\n\n"
         "移动：" +
         k(KeyAction::up) + " " + k(KeyAction::left) + " " + k(KeyAction::down) + " " +
         k(KeyAction::right) +
         "，或拖动左下角的摇杆，或手柄左摇杆\n"
         "攻击：英雄自动射击范围内最近的怪物\n"
         "技能：" +
         k(KeyAction::skill_1) + " " + k(KeyAction::skill_2) + " " + k(KeyAction::skill_3) + " " +
         k(KeyAction::skill_4) + " " + k(KeyAction::skill_5) +
         " 键或点击技能按钮（需要目标的技能，范围内没有怪物时变暗）\n"
         "红蓝水晶：" +
         k(KeyAction::health_potion) + " 喝红水晶，" + k(KeyAction::mana_potion) +
         " 喝蓝水晶，或点击药水按钮\n"
         "按键可在 暂停 → 设置 中更改\n"
         "NPC：走近 NPC 打开其面板，Esc 或“关闭”离开\n"
         "按钮：点击或轻触；方向键 / Tab 移动焦点，回车或空格按下\n"
         "暂停：Esc、右上角的暂停按钮或手柄 Start\n"
         "视野：鼠标滚轮、双指捏合或 + / - 键\n"
         "全屏：F11 或 Alt+回车    截图：F12";
}

void GameSettings::show_keys(const engine::PlayerSettings& now, int rebinding) {
  // Rebuilt only when a key or the waiting changes: a warm frame allocates nothing.
  if (now.keys == shown_keys_ && rebinding == shown_rebinding_) return;
  // shown_rebinding_ starts at -2, which is neither the -1 for no waiting nor an action's number,
  // so the first call gets past the check above and fills in the captions.
  shown_keys_ = now.keys;
  shown_rebinding_ = rebinding;
  for (const auto& [action, label] : key_labels) {
    const char key = now.key(action);
    set_caption(label, std::string_view(&key, 1));
  }
  for (const KeyButton& b : key_buttons) {
    const char key = now.key(b.action);
    if (static_cast<int>(b.action) == rebinding)
      set_caption(b.caption, engine::format_fixed("{0}：请按键…", action_caption(b.action)));
    else
      set_caption(b.caption, engine::format_fixed("{0}：{1}", action_caption(b.action),
                                                  std::string_view(&key, 1)));
  }
  if (engine::Text* t = controls.try_get()) t->set_text(controls_text(now));
}

void KeyBinder::listen() {
  // Pressing the waiting action's button again cancels; pressing another one moves the waiting to
  // its action, since there is a single slot.
  if (engine::Presentation* shown = engine::presentation_of(scene()))
    shown->rebinding = shown->rebinding == static_cast<int>(action) ? -1 : static_cast<int>(action);
}

void GameSettings::next_ui_scale() {
  engine::PlayerSettings* now = settings();
  if (!now) return;
  const engine::Presentation* shown = engine::presentation_of(scene());
  const engine::Canvas* canvas = shown ? shown->canvas.try_get() : nullptr;
  std::size_t at = static_cast<std::size_t>(
      std::find(kUiScales.begin(), kUiScales.end(), now->ui_scale) - kUiScales.begin());
  if (at >= kUiScales.size()) at = kUiScales.size() - 1;  // a scale of its own: on to automatic
  // A step that would look as the window shows it now (held back by the window's size) is
  // passed over: every press changes what the player sees. Automatic always counts.
  const engine::Vec2 window = canvas ? canvas->size() * canvas->scale() : engine::Vec2{};
  // Canvas size times scale gives back the window's size: 960 at scale 2 is 1920.
  const int w = static_cast<int>(std::lround(window.x)),
            h = static_cast<int>(std::lround(window.y));
  // From 200 at index 5, step 1 tries 75 and step 2 reaches index 7 % 7 = 0, automatic, which is
  // accepted without a test. Seven steps visit the whole list, so the loop is bound to end in a
  // choice.
  for (std::size_t step = 1; step <= kUiScales.size(); ++step) {
    const int next = kUiScales[(at + step) % kUiScales.size()];
    if (next == 0 || !canvas || w <= 0 || h <= 0) {
      now->ui_scale = next;
      break;
    }
    const float s = canvas->scale_with(static_cast<float>(next) / 100.0f, 0.0f, w, h);
    // The tolerance is relative, 2 %: at a current scale of 1.5 a candidate must differ by more
    // than 0.03 to be taken.
    if (std::fabs(s - canvas->scale()) > 0.02f * canvas->scale()) {
      now->ui_scale = next;
      break;
    }
  }
  update(0);
}

void GameSettings::toggle_fullscreen() {
  if (engine::PlayerSettings* now = settings()) now->fullscreen = !now->fullscreen;
  update(0);
}

}  // namespace ck
