// The hero's skills in the town: the Skill_Manager on the hero, the skill bar above the potions
// with the casters and the five skill buttons (hidden until unlocked or bought), the void-flame
// aura round the hero, and the skill master's panel with its four upgrade entries.
#include <array>
#include <string>

#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "scene/layers.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"
#include "scene/ui_builders.hpp"
#include "skills/skill_casters.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_unlock.hpp"
#include "skills/skill_upgrades.hpp"
#include "skills/void_flame.hpp"
#include "ui/panel_toggle.hpp"

namespace ck::town {

using engine::Color;
using engine::ObjectRef;
using engine::Ref;
using engine::Text;
using engine::Vec2;

namespace {

// The skill buttons stand in a row above the potions, clear of the stick and the defence panel.
constexpr Vec2 kSkillBarOffset{0, 250};  // from the bottom centre of the canvas
constexpr Vec2 kSkillBarSize{540, 110};
constexpr float kSkillButtonSize = 100;
constexpr float kSkillButtonSpacing = 110;
constexpr Color kSkillColors[5] = {{0.55f, 0.75f, 1.0f, 1},
                                   {0.75f, 0.4f, 1.0f, 1},
                                   {0.45f, 1.0f, 0.85f, 1},
                                   {1.0f, 0.4f, 0.25f, 1},
                                   {0.55f, 0.3f, 0.9f, 1}};
constexpr const char* kSkillIcons[5] = {"skill_storm", "skill_meteor", "skill_shockwave",
                                        "skill_rage", "skill_void_flame"};
constexpr const char* kSkillCaptions[5] = {"雷暴", "紫流星", "冲击波", "狂怒", "虚无之炎"};

// A round skill button with its name under it, bound to `method` of `target` on the button
// itself or elsewhere; the caller hides it.
ObjectRef skill_button(engine::Scene& scene, ObjectRef bar, int index) {
  const auto i = static_cast<std::size_t>(index);
  ObjectRef b = widget(scene, scene_names::kSkillButtons[i], bar, {0.5f, 0.5f},
                       {kSkillButtonSpacing * static_cast<float>(index - 2), 0},
                       {kSkillButtonSize, kSkillButtonSize});
  auto& image = b->add_component<engine::Image>();
  image.sprite = kSkillIcons[i];
  image.color = kSkillColors[i];
  label(scene, "名称", b, {0.5f, 0.0f}, {0, -14}, {140, 28}, kSkillCaptions[i], 20);
  return b;
}

// A timed skill's button, with the cooldown label over it; hidden until the skill unlocks.
template <class Caster>
ObjectRef caster_button(engine::Scene& scene, ObjectRef bar, int index, Caster& caster) {
  ObjectRef b = skill_button(scene, bar, index);
  b->add_component<engine::Button>().bind(caster, &Caster::Release_skill, "Release_skill");
  caster.t_remain_time = label(scene, "冷却", b, {0.5f, 0.5f}, {}, {100, 60}, "", 40, kWhite);
  b->set_active(false);
  return b;
}

template <class Caster>
Caster& add_caster(ObjectRef bar, const char* record_name, const engine::Template& effect) {
  auto& caster = bar->add_component<Caster>();
  caster.activeSkill = &bar->scene().records().get<ActiveSkill_SO>(record_name);
  caster.技能预制体 = &effect;
  return caster;
}

// The void-flame aura round the hero: hidden until its button switches it on.
ObjectRef build_void_flame_aura(engine::Scene& scene, ObjectRef hero) {
  ObjectRef aura = scene.create(scene_names::kVoidFlameAura, {}, hero);
  aura->layer = kLayerSkill;
  auto& area = aura->add_component<engine::TriggerArea>();
  area.layer = kLayerSkill;
  area.radius = kVoidFlameRadius;
  auto& sprite = aura->add_component<engine::SpriteRenderer>();
  sprite.sprite = "effect_void_flame";
  sprite.color = Color{0.55f, 0.3f, 0.9f, 0.45f};
  sprite.sorting_order = 8;
  aura->transform.scale = {2 * kVoidFlameRadius, 2 * kVoidFlameRadius};
  auto& flame = aura->add_component<Active_14_self>();
  flame.攻击百分比 = kVoidFlameAttackShare;
  flame.虚无之炎 = aura;
  aura->set_active(false);
  return aura;
}

// The HUD's shortcut that opens and closes the skill master's panel from anywhere; its toggle
// lives on the interface's managers, added by a link.
void skill_master_shortcut(engine::Scene& scene, Town& town, ObjectRef master) {
  ObjectRef shortcut = unbound_button(scene, scene_names::kSkillMasterShortcut, town.canvas(scene),
                                      {1.0f, 1.0f}, {-310, -60}, {180, 80}, "技能");
  town.links.push_back([&town, master, shortcut] {
    auto& toggle = town.managers->add_component<PanelToggle>();
    toggle.panel = master;
    bind_button(shortcut, toggle, &PanelToggle::toggle, "toggle");
  });
}

template <class Upgrade>
ObjectRef upgrade_entry(engine::Scene& scene, ObjectRef panel, int index,
                        ActiveSkill_SO* Upgrade::*record, const char* record_name) {
  const auto i = static_cast<std::size_t>(index);
  const Vec2 offset{index % 2 == 0 ? -275.0f : 275.0f, index < 2 ? -205.0f : -450.0f};
  ObjectRef entry = widget(scene, std::string(kSkillCaptions[i]) + "升级", panel, {0.5f, 1.0f},
                           offset, {540, 240});
  auto& image = entry->add_component<engine::Image>();
  image.sprite = "panel";
  image.color = Color{0.14f, 0.17f, 0.26f, 1};
  auto& upgrade = entry->add_component<Upgrade>();
  upgrade.*record = &scene.records().get<ActiveSkill_SO>(record_name);
  upgrade.skill_des = label(scene, "说明", entry, {0.5f, 1.0f}, {0, -118}, {520, 226}, "", 17,
                            kWhite, engine::TextAlign::upper_left);
  // Bottom right, beside the short lines of the prices.
  button(scene, scene_names::kSkillUpgradeButtons[i], entry, {1.0f, 0.0f}, {-85, 35}, {150, 52},
         "升级", upgrade, &Upgrade::skill_up, "skill_up");
  entry->set_active(false);
  return entry;
}

}  // namespace

std::span<const char* const> later_skill_texts() {
  static constexpr const char* kTexts[] = {
      "魔法值或者生命值不足！",
      "技能冷却中！",
      "魔法值不足！",
      "条件不足哦",
      "技能已经满级",
      "升级成功",
      "说明：释放圆形雷暴，对范围内敌人造成伤害。",
      "说明：魔法流星对范围的敌人造成持续性伤害。",
      "说明：魔法冲击波会对碰撞过敌人造成伤害。",
      "说明：狂怒时刻，攻击力速度暴击率爆伤提升。",
      ("当前技能等级:技能倍率:攻击百分比:生命值消耗:魔法值消耗:冷却时间:持续时间时间:"
       "升级所需技能点:升级所需金币:0123456789.%S")};
  return kTexts;
}

SkillMasterEntries fill_skill_master_panel(engine::Scene& scene, ObjectRef p) {
  SkillMasterEntries out;
  label(scene, "技能点标题", p, {0.0f, 1.0f}, {130, -40}, {200, 50}, "技能点：", 28, kGold);
  p->add_component<Skill_Ui>().skill =
      label(scene, "技能点", p, {0.0f, 1.0f}, {300, -40}, {160, 50}, "", 28, kGold,
            engine::TextAlign::middle_left);
  out.void_flame_owned = label(scene, "虚无之炎技能大师显示", p, {1.0f, 1.0f}, {-330, -40},
                               {260, 50}, "虚无之炎：已拥有", 24, kSkillColors[4])
                             ->game_object()
                             .ref();
  out.void_flame_owned->set_active(false);
  using records = const char*;
  const records names[4] = {skill_records::k雷暴, skill_records::k紫流星, skill_records::k冲击波,
                            skill_records::k狂怒};
  out.entries[0] = upgrade_entry(scene, p, 0, &雷暴技能升级::雷暴, names[0]);
  out.entries[1] = upgrade_entry(scene, p, 1, &紫流星技能升级::紫流星, names[1]);
  out.entries[2] = upgrade_entry(scene, p, 2, &冲击波技能升级::冲击波, names[2]);
  out.entries[3] = upgrade_entry(scene, p, 3, &狂怒技能升级::狂怒, names[3]);
  return out;
}

void build_skills(engine::Scene& scene, Town& town) {
  const DefaultTemplates& t = default_templates();

  // The casters sit on the bar, which is shown from the start of the run, so that each resets its
  // record then, not when its button first shows.
  ObjectRef bar = widget(scene, scene_names::kSkillBar, town.canvas(scene), {0.5f, 0.0f},
                         kSkillBarOffset, kSkillBarSize);
  auto& storm = add_caster<Active_10>(bar, skill_records::k雷暴, t.thunderstorm);
  auto& meteor = add_caster<Active_11>(bar, skill_records::k紫流星, t.purple_meteor);
  auto& wave = add_caster<Active_12>(bar, skill_records::k冲击波, t.shockwave);
  auto& rage = add_caster<Active_13>(bar, skill_records::k狂怒, t.rage);
  auto& unlock = bar->add_component<UnlockSkill>();
  unlock.雷暴 = caster_button(scene, bar, 0, storm);
  unlock.紫流星 = caster_button(scene, bar, 1, meteor);
  unlock.冲击波 = caster_button(scene, bar, 2, wave);
  unlock.狂怒 = caster_button(scene, bar, 3, rage);

  // The panel is shared with the skill master's NPC, which opens and closes it.
  ObjectRef master = town.skill_master_panel(scene);
  skill_master_shortcut(scene, town, master);
  SkillMasterEntries entries = fill_skill_master_panel(scene, master);
  unlock.雷暴升级 = entries.entries[0];
  unlock.紫流星升级 = entries.entries[1];
  unlock.冲击波升级 = entries.entries[2];
  unlock.狂怒升级 = entries.entries[3];

  // The void flame's toggle sits on its own button: both show once the skill is bought.
  ObjectRef flame_button = skill_button(scene, bar, 4);
  auto& toggle = flame_button->add_component<Active_14>();
  toggle.虚无之炎技能大师显示 = entries.void_flame_owned;
  // The hero comes with the world piece: his skill manager and his aura are added by a link.
  town.links.push_back([&scene, &town, &t, &toggle] {
    auto& manager = town.hero->add_component<Skill_Manager>();
    manager.升级特效预制体 = &t.level_up_effect;
    toggle.虚无之炎 = build_void_flame_aura(scene, town.hero);
  });
  flame_button->add_component<engine::Button>().bind(toggle, &Active_14::skill, "skill");
  flame_button->set_active(false);
}

}  // namespace ck::town
