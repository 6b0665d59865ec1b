// The pause button and the pause menu (resume, settings, controls, credits, quit), the settings
// page with its sliders, and the confirmations asked before the crystal's self-destruct and
// before quitting.
#include <string>

#include "engine/audio.hpp"
#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "scene/default_scene.hpp"
#include "scene/town_parts.hpp"
#include "scene/ui_builders.hpp"
#include "ui/game_settings.hpp"
#include "ui/panel_toggle.hpp"
#include "ui/pause_menu.hpp"
#include "ui/settings.hpp"

namespace ck::town {

using engine::ObjectRef;
using engine::Vec2;

namespace {

// CC BY 3.0 asks for attribution, so the lines naming the icon set and its author have to stay for
// as long as its icons are used.
constexpr const char* kCredits =
    "制作名单\n\n"
    "水晶守望 由本项目的开发者制作。\n\n"
    "图标：Game Icons 图标集，作者 GameIcons\n"
    "（github.com/game-icons/icons），依 CC BY 3.0 许可使用\n"
    "（creativecommons.org/licenses/by/3.0/）。\n\n"
    "其余画面与声音均由游戏代码绘制、合成；\n没有图标集时，图标也由代码绘制。";

// A page over everything else, with its way back.
ObjectRef page(engine::Scene& scene, const char* name, ObjectRef canvas, Vec2 size,
               const char* back_caption, PanelToggle*& toggle) {
  ObjectRef p = panel(scene, name, canvas, {0.5f, 0.5f}, {}, size, false);
  // The toggle sits on the very panel it controls. The caller gets it back through the reference
  // parameter, so that buttons built later can be bound to its open and close.
  toggle = &p->add_component<PanelToggle>();
  toggle->panel = p;
  // Must stay the first child put on the page: confirmation() finds this button as children()[0]
  // to move it.
  ObjectRef back =
      button(scene, std::string(name) + scene_names::kCancelButtonSuffix, p, {0.5f, 0.0f}, {0, 70},
             {300, 80}, back_caption, *toggle, &PanelToggle::close, "close");
  mark_page(p, true, back);
  // The pause menu's pages lie over the menu that opens them.
  p->get_component<engine::UiRect>()->set_layer(engine::UiLayer::pause_pages);
  return p;
}

// A slider from min to max in whole steps, with its caption on the left.
engine::Ref<engine::Slider> slider_row(engine::Scene& scene, const char* name, ObjectRef parent,
                                       float y, const char* caption, float min, float max) {
  // Both parts hang from the parent's top edge, so y is negative downwards. The caption covers x
  // from -400 to -180 and the slider from -150 to 330, which leaves a gap of 30 between them.
  label(scene, std::string(name) + "标题", parent, {0.5f, 1.0f}, {-290, y}, {220, 50}, caption, 28,
        kWhite, engine::TextAlign::middle_right);
  ObjectRef o = widget(scene, name, parent, {0.5f, 1.0f}, {90, y}, {480, 36});
  auto& image = o->add_component<engine::Image>();
  image.sprite = "bar";
  image.color = kGold;
  auto& s = o->add_component<engine::Slider>();
  s.min_value = min;
  s.max_value = max;
  s.whole_numbers = true;
  return engine::ref_of(s);
}

// Reads the Text from the button's first child, so the button needs that child and nothing may be
// put ahead of it. Labels and veils added later come after it and do no harm.
engine::Ref<engine::Text> caption_of(ObjectRef button) {
  return engine::ref_of(*button->children().front()->get_component<engine::Text>());
}

// A question with a yes button that does `what` and a no button; returns the page's toggle.
template <class T, class U>
PanelToggle& confirmation(engine::Scene& scene, const char* name, const char* yes_name,
                          ObjectRef canvas, const char* question, T& target, void (U::*what)(),
                          const char* method) {
  // Filled in by page(). The component belongs to the page's object, so the reference returned at
  // the end stays good after this function is left.
  PanelToggle* toggle = nullptr;
  ObjectRef p = page(scene, name, canvas, {760, 360}, "取消", toggle);
  // Over the page that asks it (the settings page, the pause menu).
  p->get_component<engine::UiRect>()->set_layer(engine::UiLayer::confirmations);
  label(scene, std::string(name) + "问题", p, {0.5f, 1.0f}, {0, -100}, {700, 120}, question, 32);
  // The no button is the page's way back; the yes button sits beside it.
  p->children()[0]->get_component<engine::UiRect>()->set_anchored_position({170, 70});
  // One press does two things: it runs the action on the target and, through the second binding
  // below, closes the question. The buttons span x from -320 to -20 and from 20 to 320, inside a
  // page 760 wide.
  ObjectRef yes =
      button(scene, yes_name, p, {0.5f, 0.0f}, {-170, 70}, {300, 80}, "确定", target, what, method);
  yes->get_component<engine::Button>()->bind(*toggle, &PanelToggle::close, "close");
  return *toggle;
}

}  // namespace

// Relies on what other pieces have made: the settings component, the managers, the music source,
// and the self-destruct, quit and music buttons are dereferenced without a check. The
// confirmations are built first because the menu's own quit button opens one of them at the end.
void build_pause_menu(engine::Scene& scene, Town& town) {
  ObjectRef canvas = town.canvas(scene);
  设置& settings = *town.settings->get_component<设置>();

  // The confirmations, and the settings tab's buttons asking them.
  PanelToggle& self_destruct = confirmation(
      scene, scene_names::kConfirmSelfDestruct, scene_names::kConfirmSelfDestructButton, canvas,
      "确定要自爆水晶吗？\n本局游戏将就此结束。", settings, &设置::自爆水晶, "自爆水晶");
  // Shared by two buttons, the settings tab's quit button and the one in the pause menu, so both
  // ask the same question.
  PanelToggle& quit =
      confirmation(scene, scene_names::kConfirmQuit, scene_names::kConfirmQuitButton, canvas,
                   "确定要退出游戏吗？", settings, &设置::退出游戏, "退出游戏");
  // Clearing comes first: with the old binding left in place, a press would carry out the action
  // at once as well as ask about it. This drops everything bound to the button before, so other
  // bindings have to be added afterwards.
  auto rebind = [&](const char* name, PanelToggle& to) {
    auto* b = scene.find(name)->get_component<engine::Button>();
    b->on_click.clear();
    b->bind(to, &PanelToggle::open, "open");
  };
  rebind(scene_names::kSelfDestructButton, self_destruct);
  rebind(scene_names::kQuitButton, quit);

  // The pause menu.
  ObjectRef menu =
      panel(scene, scene_names::kPauseMenu, canvas, {0.5f, 0.5f}, {}, {640, 720}, false);
  auto& pause = town.managers->add_component<PauseMenu>();
  pause.menu = menu;
  label(scene, "暂停标题", menu, {0.5f, 1.0f}, {0, -70}, {500, 80}, "游戏暂停", 44, kGold);
  ObjectRef resume = button(scene, scene_names::kResumeButton, menu, {0.5f, 1.0f}, {0, -180},
                            {420, 84}, "继续游戏", pause, &PauseMenu::resume, "resume");
  mark_page(menu, true, resume);
  ObjectRef pause_button = button(scene, scene_names::kPauseButton, canvas, {1.0f, 1.0f},
                                  {-310, -150}, {180, 80}, "暂停", pause, &PauseMenu::open, "open");
  pause_button->add_component<engine::Tooltip>().text =
      "暂停游戏（Esc）：继续、设置、操作说明、退出";

  // Its pages.
  PanelToggle* settings_page = nullptr;
  ObjectRef sp = page(scene, scene_names::kSettingsPage, canvas, {980, 720}, "返回", settings_page);
  label(scene, "设置页标题", sp, {0.5f, 1.0f}, {0, -50}, {600, 60}, "设置", 40, kGold);
  auto& game_settings = town.managers->add_component<GameSettings>();
  game_settings.page = sp;
  game_settings.BGM = engine::ref_of(*town.music->get_component<engine::SoundSource>());
  game_settings.music_volume =
      slider_row(scene, scene_names::kMusicVolumeSlider, sp, -115, "音乐音量", 0, 100);
  game_settings.effects_volume =
      slider_row(scene, scene_names::kEffectsVolumeSlider, sp, -175, "音效音量", 0, 100);
  // The limits come from the player's settings, so the slider cannot be dragged to a zoom outside
  // their range.
  game_settings.zoom =
      slider_row(scene, scene_names::kZoomSlider, sp, -235, "视野缩放",
                 engine::PlayerSettings::kMinZoom, engine::PlayerSettings::kMaxZoom);
  ObjectRef music = button(scene, scene_names::kPageMusicButton, sp, {0.5f, 1.0f}, {-310, -310},
                           {290, 64}, "音乐：开", settings, &设置::关闭音乐, "关闭音乐");
  ObjectRef scale =
      button(scene, scene_names::kUiScaleButton, sp, {0.5f, 1.0f}, {0, -310}, {290, 64},
             "界面缩放：自动", game_settings, &GameSettings::next_ui_scale, "next_ui_scale");
  ObjectRef full =
      button(scene, scene_names::kFullscreenButton, sp, {0.5f, 1.0f}, {310, -310}, {290, 64},
             "全屏：关", game_settings, &GameSettings::toggle_fullscreen, "toggle_fullscreen");
  // The music switch has a button here and another elsewhere in the interface. Both captions are
  // handed over, so that the two can show the same state.
  game_settings.music_captions = {caption_of(music),
                                  caption_of(scene.find(scene_names::kMusicButton)->ref())};
  game_settings.ui_scale_caption = caption_of(scale);
  game_settings.fullscreen_caption = caption_of(full);
  // The keys: a press on one waits for the next letter or digit.
  label(scene, "按键标题", sp, {0.5f, 1.0f}, {0, -375}, {900, 44},
        "按键：点一下，再按新的键（Esc 取消）", 24, kGold);
  // A row of key buttons: the number of its first KeyAction, how many follow in sequence, and its
  // height.
  struct Row {
    int first, count;
    float y;
  };
  // The rows cover the actions 0 to 3, 4 to 6 and 7 to 10 without a gap or a repeat. They depend
  // on the numeric order of KeyAction, so a new or moved action needs its place here too.
  for (const Row row : {Row{0, 4, -435}, Row{4, 3, -500}, Row{7, 4, -565}})
    for (int i = 0; i < row.count; ++i) {
      const auto action = static_cast<engine::KeyAction>(row.first + i);
      // Centres the row whatever its count: four buttons land at -345, -115, 115 and 345, three at
      // -230, 0 and 230. At 215 wide they stand 15 apart.
      const float x = (static_cast<float>(i) - static_cast<float>(row.count - 1) / 2) * 230;
      ObjectRef b = unbound_button(scene, scene_names::key_button(action), sp, {0.5f, 1.0f},
                                   {x, row.y}, {215, 56}, GameSettings::action_caption(action));
      // The binder lives on the button it serves, so the button has to be made unbound and gets
      // its action only once the binder exists.
      auto& binder = b->add_component<KeyBinder>();
      binder.action = action;
      bind_button(b, binder, &KeyBinder::listen, "listen");
      engine::Ref<engine::Text> caption = caption_of(b);
      caption->set_font_size(24);
      // Keeps the action beside its caption, so that the settings can rewrite the right button
      // when a key changes.
      game_settings.key_buttons.push_back({action, caption});
    }

  PanelToggle* controls = nullptr;
  ObjectRef cp = page(scene, scene_names::kControlsPage, canvas, {980, 700}, "返回", controls);
  // The label is kept because its text names keys that the player can change; this is only its
  // first wording.
  game_settings.controls = label(scene, "操作说明文字", cp, {0.5f, 0.5f}, {0, 50}, {940, 560},
                                 GameSettings::controls_text({}), 24);
  PanelToggle* credits = nullptr;
  ObjectRef crp = page(scene, scene_names::kCreditsPage, canvas, {980, 640}, "返回", credits);
  label(scene, "制作名单文字", crp, {0.5f, 0.5f}, {0, 50}, {940, 480}, kCredits, 26);
  // A further page of the menu has to be added here as well. The two confirmations are not in this
  // list.
  pause.pages = {sp, cp, crp};

  // These three arrays are read by the same index, so their order must agree.
  const char* names[] = {scene_names::kOpenSettingsButton, scene_names::kOpenControlsButton,
                         scene_names::kOpenCreditsButton};
  const char* captions[] = {"设置", "操作说明", "制作名单"};
  // Copies the pointers, so it has to come after the page() calls that fill them.
  PanelToggle* toggles[] = {settings_page, controls, credits};
  for (int i = 0; i < 3; ++i)
    button(scene, names[i], menu, {0.5f, 1.0f}, {0, -280.0f - 100.0f * static_cast<float>(i)},
           {420, 84}, captions[i], *toggles[i], &PanelToggle::open, "open");
  // Continues the column: resume is at -180, the three pages at -280, -380 and -480, and this at
  // -580. Each button is 84 high, which leaves 16 between them.
  button(scene, scene_names::kPauseQuitButton, menu, {0.5f, 1.0f}, {0, -580}, {420, 84}, "退出游戏",
         quit, &PanelToggle::open, "open");

  // May be null; the menu is then complete but has no link to the presentation. The loop below
  // reads the hotkeys that add_hotkeys records, so that function has to run before this one, or no
  // shortcut caption would follow a changed key.
  auto* shown = scene.find_component<engine::Presentation>();
  // The same words as the pause button's tooltip, and to be changed with it. The walk in
  // add_hotkeys that gathers tooltips for the fonts runs before this button exists, so they are
  // added by hand.
  if (shown) shown->texts.emplace_back("暂停游戏（Esc）：继续、设置、操作说明、退出");
  if (shown) shown->pause = engine::ref_of(*pause_button->get_component<engine::Button>());
  // The shortcuts' captions on their buttons follow the player's keys.
  if (shown)
    for (const engine::Presentation::Hotkey& k : shown->hotkeys)
      if (const engine::Button* b = k.button.try_get())
        for (const ObjectRef& child : b->game_object().children())
          if (child.alive() && child->name == scene_names::kShortcutCaption)
            game_settings.key_labels.emplace_back(
                k.action, engine::ref_of(*child->get_component<engine::Text>()));
}

}  // namespace ck::town
