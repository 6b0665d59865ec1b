// The hero's skills in the town, built from the skill table: the Skill_Manager on the hero, the
// skill bar above the potions with the casters and a button for each row (hidden until unlocked
// or bought), the void-flame aura round the hero, and the skill master's panel with an upgrade
// entry for each row that has one.
#include <string>
#include <vector>

#include "common/table_check.hpp"
#include "engine/records.hpp"
#include "engine/rich_text.hpp"
#include "engine/ui.hpp"
#include "scene/town_parts.hpp"
#include "scene/ui_builders.hpp"
#include "skills/skill_casters.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_table.hpp"
#include "skills/skill_unlock.hpp"
#include "ui/next_skill_hint.hpp"
#include "ui/panel_toggle.hpp"

namespace ck::town {

using engine::Color;
using engine::ObjectRef;
using engine::Ref;
using engine::Text;
using engine::Vec2;

namespace {

// The skill buttons stand in a row above the potions, clear of the stick and the defence panel,
// and a little right of the centre: on a canvas only 500 units tall (a phone held sideways) they
// come level with the status bars on the left, which end 330 units in.
constexpr Vec2 kSkillBarOffset{90, 250};  // from the bottom centre of the canvas
constexpr Vec2 kSkillBarSize{540, 110};
constexpr float kSkillButtonSize = 100;
constexpr float kSkillButtonSpacing = 110;

// A row's round button with its name under it, carrying the Button its caster binds; the caller
// hides it.
ObjectRef skill_button(engine::Scene& scene, ObjectRef bar, const SkillRow& row) {
  const float from_middle =
      static_cast<float>(row.bar_place) - static_cast<float>(kSkillCount - 1) / 2;
  ObjectRef b = widget(scene, row.button, bar, {0.5f, 0.5f}, {kSkillButtonSpacing * from_middle, 0},
                       {kSkillButtonSize, kSkillButtonSize});
  auto& image = b->add_component<engine::Image>();
  image.sprite = row.icon;
  image.color = row.colour;
  label(scene, "名称", b, {0.5f, 0.0f}, {0, -14}, {140, 28}, row.key, 20);
  b->add_component<engine::Button>();
  return b;
}

// The void-flame aura round the hero: hidden until its button switches it on.
ObjectRef build_void_flame_aura(engine::Scene& scene, ObjectRef hero) {
  ObjectRef aura = scene.create(scene_names::kVoidFlameAura, {}, hero);
  build_skill_effect(*aura, skill_row(SkillId::虚无之炎));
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

// A row's entry on the skill master's panel: its description and its upgrade button, bound by
// the row's factory; hidden until the skill unlocks.
ObjectRef upgrade_entry(engine::Scene& scene, ObjectRef panel, const SkillRow& row) {
  const int place = row.master_place;
  const Vec2 offset{place % 2 == 0 ? -275.0f : 275.0f, place < 2 ? -205.0f : -450.0f};
  ObjectRef entry =
      widget(scene, std::string(row.key) + "升级", panel, {0.5f, 1.0f}, offset, {540, 240});
  auto& image = entry->add_component<engine::Image>();
  image.sprite = "panel";
  image.color = Color{0.14f, 0.17f, 0.26f, 1};
  Ref<Text> description = label(scene, "说明", entry, {0.5f, 1.0f}, {0, -118}, {520, 226}, "", 18,
                                kWhite, engine::TextAlign::upper_left);
  // Bottom right, beside the short lines of the prices.
  ObjectRef up =
      unbound_button(scene, row.upgrade_button, entry, {1.0f, 0.0f}, {-85, 35}, {150, 52}, "升级");
  row.add_upgrade({*entry, *up, scene.records().get<ActiveSkill_SO>(row.key), description});
  entry->set_active(false);
  return entry;
}

}  // namespace

std::span<const char* const> later_skill_texts() {
  // The descriptions' own text, as the labels show it: without the numbers and the colour tags.
  static const std::vector<std::string> descriptions = [] {
    std::vector<std::string> v;
    for (const SkillRow& row : kSkillTable)
      if (row.description) v.push_back(skill_pattern_text(row.description));
    v.push_back(engine::strip_rich_text(skill_pattern_text(kSkillPriceLines)));
    return v;
  }();
  static const std::vector<const char*> texts = [] {
    std::vector<const char*> v(skill_texts::kToasts.begin(), skill_texts::kToasts.end());
    for (const std::string& d : descriptions) v.push_back(d.c_str());
    v.push_back("0123456789.%S");  // the numbers, and the S of the cooldowns
    return v;
  }();
  return texts;
}

SkillMasterEntries fill_skill_master_panel(engine::Scene& scene, ObjectRef p) {
  SkillMasterEntries out;
  label(scene, "技能点标题", p, {0.0f, 1.0f}, {130, -40}, {200, 50}, "技能点：", 28, kGold);
  p->add_component<Skill_Ui>().skill =
      label(scene, "技能点", p, {0.0f, 1.0f}, {300, -40}, {160, 50}, "", 28, kGold,
            engine::TextAlign::middle_left);
  const SkillRow& flame = skill_row(SkillId::虚无之炎);
  out.void_flame_owned = label(scene, "虚无之炎技能大师显示", p, {1.0f, 1.0f}, {-330, -40},
                               {260, 50}, std::string(flame.key) + "：已拥有", 24, flame.colour)
                             ->game_object()
                             .ref();
  out.void_flame_owned->set_active(false);
  // Which skill the hero's level brings next, and at which level: a line under the skill points,
  // clear of the panel's heading and above the entries.
  p->add_component<NextSkillHint>().text =
      label(scene, "下一个技能提示", p, {0.0f, 1.0f}, {250, -72}, {420, 26}, "", 20, kGold,
            engine::TextAlign::middle_left);
  for (std::size_t i = 0; i < kSkillCount; ++i)
    if (kSkillTable[i].has_upgrade()) out.entries[i] = upgrade_entry(scene, p, kSkillTable[i]);
  return out;
}

void build_skills(engine::Scene& scene, Town& town) {
  stop_on_table_problems(check_skill_table(kSkillTable));
  const DefaultTemplates& t = default_templates();

  // The casters sit on the bar, which is shown from the start of the run, so that each resets its
  // record then, not when its button first shows.
  ObjectRef bar = widget(scene, scene_names::kSkillBar, town.canvas(scene), {0.5f, 0.0f},
                         kSkillBarOffset, kSkillBarSize);
  auto& unlock = bar->add_component<UnlockSkill>();

  // The panel is shared with the skill master's NPC, which opens and closes it.
  ObjectRef master = town.skill_master_panel(scene);
  skill_master_shortcut(scene, town, master);
  const SkillMasterEntries entries = fill_skill_master_panel(scene, master);
  unlock.entries = entries.entries;

  // Each row's button and caster. A timed skill shows its cooldown over its button; the void
  // flame's toggle sits on its own button, and both show once the skill is bought.
  for (std::size_t i = 0; i < kSkillCount; ++i) {
    const SkillRow& row = kSkillTable[i];
    ObjectRef b = skill_button(scene, bar, row);
    Ref<Text> cooldown;
    if (row.cast != SkillCast::aura)
      cooldown = label(scene, "冷却", b, {0.5f, 0.5f}, {}, {100, 60}, "", 40, kWhite);
    row.add_caster({*bar, *b, scene.records().get<ActiveSkill_SO>(row.key),
                    t.skill_effect(row.skill), cooldown, entries.void_flame_owned});
    b->set_active(false);
    unlock.buttons[i] = b;
  }

  // The hero comes with the world piece: his skill manager and his aura are added by a link.
  const ObjectRef flame_button = unlock.buttons[static_cast<std::size_t>(SkillId::虚无之炎)];
  town.links.push_back([&scene, &town, &t, flame_button] {
    auto& manager = town.hero->add_component<Skill_Manager>();
    manager.升级特效预制体 = &t.level_up_effect;
    if (auto* toggle = flame_button->get_component<Active_14>())
      toggle->虚无之炎 = build_void_flame_aura(scene, town.hero);
  });
}

}  // namespace ck::town
