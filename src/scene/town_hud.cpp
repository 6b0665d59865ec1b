// The town's HUD: the hero's status bars and labels, the wave and countdown labels, the
// hero-details panel with its four tabs (attributes, bag, pet with its shortcuts, settings), and
// the background music the settings switch.
#include <array>
#include <string>

#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "scene/town_parts.hpp"
#include "scene/ui_builders.hpp"
#include "ui/attribute_panel.hpp"
#include "ui/hero_details.hpp"
#include "ui/panel_buttons.hpp"
#include "ui/player_ui_info.hpp"
#include "ui/settings.hpp"
#include "world/pet_shortcuts.hpp"

namespace ck::town {

using engine::Color;
using engine::ObjectRef;
using engine::Ref;
using engine::Text;
using engine::Vec2;

namespace {

constexpr Color kHealth{0.85f, 0.2f, 0.2f, 1};
constexpr Color kMana{0.2f, 0.45f, 0.95f, 1};
constexpr Color kExperience{0.95f, 0.8f, 0.25f, 1};

// A bar the player cannot drag, filled with `color`, and its label on top.
Ref<engine::Slider> bar(engine::Scene& scene, const std::string& name, ObjectRef parent,
                        Vec2 offset, Vec2 size, Color color) {
  ObjectRef o = widget(scene, name, parent, {0.0f, 1.0f}, offset, size);
  auto& image = o->add_component<engine::Image>();
  image.sprite = "bar";
  image.color = color;
  image.raycast_target = false;
  auto& slider = o->add_component<engine::Slider>();
  slider.interactable = false;
  slider.set_value_without_notify(1);
  return engine::ref_of(slider);
}

// The status block in the top-left corner, under the counts, above the potion shop; the wave
// labels under the crystal's health bar; the details button in the top-right corner.
Player_Ui_Info& build_status(engine::Scene& scene, ObjectRef canvas) {
  ObjectRef status = widget(scene, "人物状态", canvas, {0.0f, 1.0f}, {180, -243}, {320, 130});
  auto& info = status->add_component<Player_Ui_Info>();
  info.t_lv = label(scene, "等级", status, {0.0f, 1.0f}, {60, -15}, {120, 30}, "", 26, kGold,
                    engine::TextAlign::middle_left);
  info.s_hp = bar(scene, "血条", status, {160, -48}, {300, 28}, kHealth);
  info.t_hp = label(scene, "血量", status, {0.0f, 1.0f}, {160, -48}, {300, 28}, "", 22);
  info.s_mp = bar(scene, "蓝条", status, {160, -82}, {300, 28}, kMana);
  info.t_mp = label(scene, "魔法", status, {0.0f, 1.0f}, {160, -82}, {300, 28}, "", 22);
  info.s_exp = bar(scene, "经验条", status, {160, -110}, {300, 14}, kExperience);
  info.t_batch = label(scene, "波数", canvas, {0.5f, 1.0f}, {0, -85}, {400, 44}, "", 34, kGold);
  info.倒计时 = label(scene, "倒计时", canvas, {0.5f, 1.0f}, {0, -128}, {400, 40}, "", 28);
  return info;
}

void build_attribute_panel(engine::Scene& scene, ObjectRef content) {
  auto& attributes = content->add_component<属性面板>();
  Ref<Text>* labels[] = {&attributes.生命值,     &attributes.魔法值,  &attributes.生命值回复,
                         &attributes.魔法值回复, &attributes.攻击力,  &attributes.暴击率,
                         &attributes.暴击伤害,   &attributes.攻击速度};
  const char* names[] = {"生命值", "魔法值", "生命值回复", "魔法值回复",
                         "攻击力", "暴击率", "暴击伤害",   "攻击速度"};
  for (int i = 0; i < 8; ++i) {
    const float column = i % 2 == 0 ? -250.0f : 250.0f;
    const float row = -60.0f - 90.0f * static_cast<float>(i / 2);
    *labels[i] = label(scene, std::string("属性_") + names[i], content, {0.5f, 1.0f}, {column, row},
                       {480, 60}, "", 30, kWhite, engine::TextAlign::middle_left);
  }
}

// The pet flies the hero's view to three NPC panels from anywhere, closing the hero details, once
// the sand sculpture has been bought. The astrologer's panel is shared with the talents' piece,
// the merchant's with the NPCs' and the economy's: whichever piece comes first makes them.
void build_pet_shortcuts(engine::Scene& scene, Town& town, ObjectRef pet_panel, ObjectRef details) {
  auto& pet = pet_panel->add_component<宠物>();
  pet.背包面板 = details;
  pet.技能大师 = town.skill_master_panel(scene);
  pet.占星师 = town.astrologer_panel(scene);
  pet.旅行商人 = town.shared_panel(scene, Town::SharedPanel::merchant);
  using Fly = void (宠物::*)();
  const std::array<Fly, 3> flights = {&宠物::飞行占星师, &宠物::飞行技能大师, &宠物::飞行旅行商人};
  const std::array<const char*, 3> method_names = {"飞行占星师", "飞行技能大师", "飞行旅行商人"};
  const std::array<const char*, 3> captions = {"占星师", "技能大师", "旅行商人"};
  for (std::size_t i = 0; i < flights.size(); ++i)
    button(scene, scene_names::kPetButtons[i], pet_panel, {0.5f, 0.5f},
           {-330.0f + 330.0f * static_cast<float>(i), -20}, {300, 90}, captions[i], pet, flights[i],
           method_names[i])
        ->set_active(false);
}

}  // namespace

void build_hud(engine::Scene& scene, Town& town) {
  ObjectRef canvas = town.canvas(scene);

  ObjectRef music = scene.create(scene_names::kBackgroundMusic);
  auto& bgm = music->add_component<engine::SoundSource>();
  bgm.clip = "bgm_town";
  bgm.loop = true;
  bgm.volume = 0.6f;
  bgm.music = true;
  bgm.play_on_enable = true;
  bgm.play();  // its creation hook ran before play_on_enable was set

  Player_Ui_Info& info = build_status(scene, canvas);

  // Kept clear of the toasts' band above the centre of the screen, so that a refusal shows over
  // the canvas rather than under the panel.
  ObjectRef details = panel(scene, scene_names::kHeroDetailsPanel, canvas, {0.5f, 0.5f}, {0, -70},
                            {1100, 580}, false);
  info.人物详情面板 = details;
  button(scene, scene_names::kHeroDetailsButton, canvas, {1.0f, 1.0f}, {-110, -60}, {180, 80},
         "人物详情", info, &Player_Ui_Info::open_player_ui, "open_player_ui");
  label(scene, "人物详情标题", details, {0.5f, 1.0f}, {0, -40}, {600, 60}, "人物详情", 36, kGold);
  auto& closer = details->add_component<人物详情>();
  closer.人物详情面板 = details;
  button(scene, scene_names::kCloseDetailsButton, details, {1.0f, 1.0f}, {-70, -45}, {110, 64},
         "关闭", closer, &人物详情::close_panle, "close_panle");

  // The four tabs and their panels; the attributes show first.
  const std::array<const char*, 4> panel_names = {scene_names::kAttributePanel,
                                                  scene_names::kBagPanel, scene_names::kPetPanel,
                                                  scene_names::kSettingsPanel};
  std::array<ObjectRef, 4> contents;
  for (std::size_t i = 0; i < contents.size(); ++i)
    contents[i] =
        panel(scene, panel_names[i], details, {0.5f, 0.0f}, {0, 220}, {1040, 400}, i == 0);
  auto& tabs = details->add_component<Btns_Script>();
  tabs.属性面板 = contents[0];
  tabs.背包面板 = contents[1];
  tabs.宠物面板 = contents[2];
  tabs.设置面板 = contents[3];
  using Open = void (Btns_Script::*)();
  const std::array<Open, 4> opens = {&Btns_Script::打开属性, &Btns_Script::打开背包,
                                     &Btns_Script::打开宠物, &Btns_Script::打开设置};
  const std::array<const char*, 4> method_names = {"打开属性", "打开背包", "打开宠物", "打开设置"};
  const std::array<const char*, 4> captions = {"属性", "背包", "宠物", "设置"};
  for (std::size_t i = 0; i < opens.size(); ++i)
    button(scene, scene_names::kPanelButtons[i], details, {0.5f, 1.0f},
           {-390.0f + 260.0f * static_cast<float>(i), -115}, {240, 70}, captions[i], tabs, opens[i],
           method_names[i]);

  build_attribute_panel(scene, contents[0]);
  label(scene, "背包标题", contents[1], {0.5f, 1.0f}, {0, -50}, {400, 60}, "背包", 32, kGold);
  label(scene, "宠物标题", contents[2], {0.5f, 1.0f}, {0, -50}, {400, 60}, "宠物", 32, kGold);
  build_pet_shortcuts(scene, town, contents[2], details);

  town.settings = contents[3];
  town.music = music;
  auto& settings = contents[3]->add_component<设置>();
  settings.BGM = engine::ref_of(bgm);
  town.links.push_back([&town, &settings] { settings.水晶 = town.crystal; });
  settings.人物详情面板 = details;
  button(scene, scene_names::kMusicButton, contents[3], {0.5f, 0.5f}, {0, 110}, {360, 80},
         "音乐：开", settings, &设置::关闭音乐, "关闭音乐");
  button(scene, scene_names::kSelfDestructButton, contents[3], {0.5f, 0.5f}, {0, 0}, {360, 80},
         "自爆水晶", settings, &设置::自爆水晶, "自爆水晶");
  button(scene, scene_names::kQuitButton, contents[3], {0.5f, 0.5f}, {0, -110}, {360, 80},
         "退出游戏", settings, &设置::退出游戏, "退出游戏");
}

}  // namespace ck::town
