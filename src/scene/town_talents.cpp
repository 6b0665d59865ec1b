// The talents in the town: the flag registry and the panel managers, one hidden effect object per
// talent of the tree, the astrologer's panel with the tree drawn as a tree on two pages, the labels
// of Absolute Defense, and the three artifact passives (icons hidden until the forge shows them,
// the burst areas around the hero).
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/table_check.hpp"
#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "scene/layers.hpp"
#include "scene/talent_tuning.hpp"
#include "scene/town_parts.hpp"
#include "scene/ui_builders.hpp"
#include "skills/active_skill_record.hpp"
#include "talents/passive_table.hpp"
#include "talents/talent_flags.hpp"
#include "talents/talent_table.hpp"
#include "talents/talent_tree.hpp"
#include "ui/panel_toggle.hpp"

namespace ck::town {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;

namespace {

// Every talent button gets this tint when fill_talent_panel builds it; the builder does not look
// at whether the talent is already learned.
constexpr Color kUnlearnedTint{0.45f, 0.52f, 0.7f, 1};
constexpr Color kTalentCaption{0.08f, 0.1f, 0.2f, 1};
constexpr Color kTreeLine{0.75f, 0.8f, 0.95f, 0.8f};

// The centre of a talent's button, from its page's top-left corner (the panel's).
Vec2 button_centre(const TreePlace& at) {
  const float y =
      -kTalentTreeTop - static_cast<float>(at.row) *
                            (talent_page(at.branch) == 0 ? kTalentRowHeight : kAllyRowHeight);
  if (talent_page(at.branch) == 0)
    return Vec2{kTalentTreeLeft + kTalentBranchWidth * static_cast<float>(at.branch) +
                    kTalentLaneWidth * static_cast<float>(at.lane),
                y};
  return Vec2{kAllyLineLeft + kAllyLineWidth * static_cast<float>(at.branch - 3), y};
}

float button_width(const TreePlace& at) {
  return talent_page(at.branch) == 0 ? kTalentButtonWidth : kAllyButtonWidth;
}

// The place in the tree of the talent `key`, and its effect object.
std::size_t index_of(std::string_view key) {
  std::size_t i = 0;
  while (i < std::size(kTalentTree) && key != kTalentTree[i]->key) ++i;
  return i;
}

// Draws a plain filled rectangle, so it can only make horizontal or vertical strokes; connect puts
// three of them together. It is excluded from raycasts because it is decoration and should not
// catch the pointer.
void line(engine::Scene& scene, ObjectRef panel, Vec2 centre, Vec2 size) {
  ObjectRef o = widget(scene, "天赋连线", panel, {0.0f, 1.0f}, centre, size);
  auto& image = o->add_component<engine::Image>();
  image.color = kTreeLine;
  image.raycast_target = false;
}

// An elbow from the bottom of the prerequisite's button to the top of the talent's.
void connect(engine::Scene& scene, ObjectRef panel, Vec2 from, Vec2 to) {
  // With y growing upwards, the lower edge of the prerequisite's button is the upper end of the
  // elbow. The prerequisite must lie higher than the talent by more than a button height, or the
  // vertical strokes get a zero or negative length. With centres at -100 and -300 and a button 60
  // high, top is -130, bottom -270 and middle -200, so both strokes are 70 long.
  float top = from.y - kTalentButtonHeight / 2;
  float bottom = to.y + kTalentButtonHeight / 2;
  float middle = (top + bottom) / 2;
  float w = kTalentLineWidth;
  line(scene, panel, {from.x, (top + middle) / 2}, {w, top - middle});
  float left = std::min(from.x, to.x), right = std::max(from.x, to.x);
  // The extra w covers half a line width beyond each vertical stroke, which closes the corners.
  // From x = 100 to x = 220 with w = 4, the bar is 124 wide and spans 98 to 222. When both buttons
  // share a column it shrinks to a w by w square on the straight line.
  line(scene, panel, {(left + right) / 2, middle}, {right - left + w, w});
  line(scene, panel, {to.x, (middle + bottom) / 2}, {w, middle - bottom});
}

// A burst area around the hero; hidden, once its components are on, until its controller fires it.
ObjectRef burst_area(engine::Scene& scene, Town& town, const PassiveRow& row) {
  ObjectRef o = scene.create(row.key);
  // The hero comes with the world piece: the area goes under him, at his centre, once he is there.
  town.links.push_back([o, &town] {
    if (GameObject* a = o.try_get()) a->set_parent(town.hero, false);
  });
  o->layer = kLayerArrow;
  o->transform.scale = Vec2{row.burst.radius, row.burst.radius};
  o->add_component<engine::TriggerArea>().radius = row.burst.radius;
  auto& sprite = o->add_component<engine::SpriteRenderer>();
  sprite.sprite = row.burst.sprite;
  sprite.color = row.burst.colour;
  sprite.sorting_order = 45;
  return o;
}

// The icon of an artifact's passive, hidden until the forge makes the artifact, with its layer
// counter in the corner.
ObjectRef passive_icon(engine::Scene& scene, ObjectRef bar, std::size_t index,
                       const PassiveRow& row, engine::Ref<engine::Text>& layers) {
  ObjectRef o = widget(scene, scene_names::kPassiveIcons[index], bar, {1.0f, 0.5f},
                       {-60.0f - 110.0f * static_cast<float>(index), 0}, {96, 96});
  auto& image = o->add_component<engine::Image>();
  image.sprite = "passive_icon";
  image.color = row.icon_colour;
  label(scene, "名称", o, {0.5f, 0.0f}, {0, 16}, {110, 28}, scene_names::kPassiveIcons[index], 18);
  layers = label(scene, "层数", o, {1.0f, 1.0f}, {-18, -18}, {40, 30}, "0", 22, kGold);
  o->set_active(false);
  return o;
}

// Each passive of the table: its burst area (if it has one), its icon, and its factory's
// components on them.
void build_passives(engine::Scene& scene, Town& town, ObjectRef canvas) {
  ObjectRef bar = widget(scene, "神器被动栏", canvas, {1.0f, 1.0f}, {-200, -160}, {360, 110});
  static_assert(std::size(kArtifactPassives) == scene_names::kPassiveIcons.size());
  stop_on_table_problems(check_passives(kArtifactPassives));
  for (std::size_t i = 0; i < std::size(kArtifactPassives); ++i) {
    const PassiveRow& row = *kArtifactPassives[i];
    ObjectRef area = row.burst.sprite ? burst_area(scene, town, row) : ObjectRef{};
    engine::Ref<engine::Text> layers;
    ObjectRef icon = passive_icon(scene, bar, i, row, layers);
    row.add(PassiveParts{.icon = *icon,
                         .area = area.try_get(),
                         .record = scene.records().get<PassiveSkill_SO>(row.key),
                         .layers = layers});
    if (GameObject* a = area.try_get()) a->set_active(false);
  }
}

}  // namespace

void fill_talent_panel(engine::Scene& scene, ObjectRef panel, TalentManager& manager,
                       ObjectRef always_active, std::span<const ObjectRef> effects) {
  engine::Records& records = scene.records();
  // The two pages over the whole panel, the first shown; each tab shows its page and hides the
  // other. A gold frame on each page stands behind its own tab, so the open page's tab is lit.
  std::array<ObjectRef, kTalentPages> pages;
  std::array<PanelToggle*, kTalentPages> toggles{};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    pages[p] = widget(scene, scene_names::kTalentPages[p], panel, {0.5f, 0.5f}, {},
                      {kTalentPanelWidth, kTalentPanelHeight}, p == 0);
    toggles[p] = &pages[p]->add_component<PanelToggle>();
    toggles[p]->panel = pages[p];
  }
  const char* tab_captions[kTalentPages] = {"体·战·法", "祝福·分身"};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Vec2 at{kTalentTabsLeft + (kTalentTabWidth + 20) * static_cast<float>(p), -45};
    ObjectRef frame = widget(scene, "页签高亮", pages[p], {0.0f, 1.0f}, at,
                             {kTalentTabWidth + 10, kTalentTabHeight + 10});
    auto& lit = frame->add_component<engine::Image>();
    lit.color = kGold;
    lit.raycast_target = false;
    ObjectRef tab = button(scene, scene_names::kTalentPageTabs[p], panel, {0.0f, 1.0f}, at,
                           {kTalentTabWidth, kTalentTabHeight}, tab_captions[p], *toggles[p],
                           &PanelToggle::open, "open");
    tab->get_component<engine::Button>()->bind(*toggles[1 - p], &PanelToggle::close, "close");
  }

  const char* branches[] = {"体", "战", "法", "祝福", "分身"};
  for (int b = 0; b < 5; ++b) {
    const TreePlace root{b, b < 3 ? 1 : 0, 0};
    label(scene, std::string("天赋分支_") + branches[b],
          pages[static_cast<std::size_t>(talent_page(b))], {0.0f, 1.0f},
          {button_centre(root).x, -110}, {200, 40}, branches[b], 30, kGold);
  }

  for (const TalentRow* e : kTalentTree)
    if (e->pre)
      connect(scene, pages[static_cast<std::size_t>(talent_page(e->at.branch))],
              button_centre(kTalentTree[index_of(e->pre)]->at), button_centre(e->at));

  for (std::size_t i = 0; i < std::size(kTalentTree); ++i) {
    const TalentRow& e = *kTalentTree[i];
    Talent_SO& record = records.get<Talent_SO>(e.key);
    record.talentID = static_cast<std::int32_t>(i + 1);
    record.talentName = e.name;
    record.talentDes = description(e);
    const Vec2 size{button_width(e.at), kTalentButtonHeight};
    ObjectRef b = widget(scene, std::string("天赋_") + e.key,
                         pages[static_cast<std::size_t>(talent_page(e.at.branch))], {0.0f, 1.0f},
                         button_centre(e.at), size);
    label(scene, "天赋名称", b, {0.5f, 0.5f}, {}, size, "", 22, kTalentCaption);
    auto& image = b->add_component<engine::Image>();
    image.sprite = "button";
    image.color = kUnlearnedTint;
    auto& talent = b->add_component<TalentButton>();
    talent.talenDate = &record;
    talent.talen_skill = effects[i];
    talent.技能前置条件 = e.pre ? effects[index_of(e.pre)] : always_active;
    talent.cost_coin = e.coin;
    Item_SO** slots[3] = {&talent.typeA, &talent.typeB, &talent.typeC};
    std::int32_t* counts[3] = {&talent.typeA_c, &talent.typeB_c, &talent.typeC_c};
    for (std::size_t s = 0; s < 3; ++s) {
      if (!e.stones[s].stone) continue;
      *slots[s] = &records.get<Item_SO>(e.stones[s].stone);
      *counts[s] = e.stones[s].count;
    }
    b->add_component<engine::Button>().bind(talent, &TalentButton::on_click, "on_click");
  }

  // The selected talent, on the right, the same for both pages.
  const float x = kTalentDetailsX, w = kTalentDetailsWidth;
  label(scene, "选中天赋", panel, {0.0f, 1.0f}, {x, -210}, {w, 50}, "选择一个天赋", 30, kGold);
  manager.ta_name = label(scene, "天赋名", panel, {0.0f, 1.0f}, {x, -270}, {w, 60}, "", 36);
  manager.ta_des = label(scene, "天赋描述", panel, {0.0f, 1.0f}, {x, -425}, {w, 230}, "", 24,
                         kWhite, engine::TextAlign::upper_left);
  manager.ta_needs = label(scene, "天赋消耗", panel, {0.0f, 1.0f}, {x, -620}, {w, 140}, "", 24,
                           kWhite, engine::TextAlign::upper_left);
  button(scene, scene_names::kLearnTalentButton, panel, {0.0f, 0.0f}, {x, 110}, {300, 80}, "占星",
         manager, &TalentManager::占星, "占星");
}

void build_talents(engine::Scene& scene, Town& town) {
  engine::Records& records = scene.records();
  ObjectRef managers = scene.create("天赋管理");
  auto& flags = managers->add_component<TalentStaste>();
  flags.血气爆炸 = &records.get<PassiveSkill_SO>(passives::血气爆炸.key);
  flags.魔力爆发 = &records.get<PassiveSkill_SO>(passives::魔力爆发.key);
  flags.水晶箭 = &records.get<PassiveSkill_SO>(passives::水晶箭.key);
  for (const char* skill :
       {skill_records::k雷暴, skill_records::k紫流星, skill_records::k冲击波, skill_records::k狂怒})
    flags.act_list.push_back(&records.get<ActiveSkill_SO>(skill));
  // Arcane Master places the meteor and the storm on the target and launches the shockwave at it.
  const DefaultTemplates& t = default_templates();
  flags.奥术大师技能列表 = {&t.purple_meteor, &t.thunderstorm, &t.shockwave};
  managers->add_component<TalentDateManager>();
  auto& manager = managers->add_component<TalentManager>();

  ObjectRef canvas = town.canvas(scene);
  TalentWiring wiring{.links = town.links, .hero = town.hero};
  wiring.health_potion = &default_templates().health_potion;
  wiring.soul_countdown = label(scene, "魔法之魂倒计时", canvas, {0.0f, 1.0f}, {520, -150},
                                {320, 36}, "", 24, Color{0.8f, 0.6f, 1, 1});
  wiring.defence_cooldown = label(scene, "绝对防御冷却", canvas, {0.0f, 1.0f}, {520, -110},
                                  {320, 36}, "", 24, Color{0.6f, 0.85f, 1, 1});
  for (std::size_t i = 0; i < wiring.skill_objects.size(); ++i)
    wiring.skill_objects[i] = scene_names::kSkillButtons[i];
  wiring.summon_button = scene_names::kSummonCloneButton;

  // The effect objects, checked and built from the table. Learning shows one; the roots'
  // prerequisite is their always-shown parent.
  ObjectRef root = scene.create("天赋效果");
  const std::vector<ObjectRef> effects = build_talent_effects(scene, root, kTalentTree, wiring);

  build_passives(scene, town, canvas);
  ObjectRef tree = town.astrologer_panel(scene);
  fill_talent_panel(scene, tree, manager, root, effects);
  // The canvas draws its children in order: the open tree goes over the HUD and the passive
  // icons, whichever piece made the panel.
  town.links.push_back([tree, canvas] {
    if (GameObject* p = tree.try_get()) p->set_parent(canvas, false);
  });
}

}  // namespace ck::town
