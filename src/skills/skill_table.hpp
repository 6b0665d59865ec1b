// The hero's five active skills, one row each: the record's key and start values, the button on
// the skill bar (its place, icon and colour, the level that unlocks it), how a cast places its
// effect, the effect's own numbers, the upgrades sold at the skill master (the price table, the
// description and the entry's place on his panel), and the factories that add the skill's
// caster, effect and upgrade components.
//
// Everything that lists the skills loops over kSkillTable: the skill bar and the skill master's
// panel, the effect templates, the unlocking, the autopilot and the font's glyph list. The
// casters and the upgrade entries are one template each (TimedCaster, 技能升级), instantiated per
// row under the skills' own names (Active_10, 雷暴技能升级, ...), so each is still a type with
// its own place in the execution order.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "common/execution_order.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

struct ActiveSkill_SO;

// The skills, in the order of their rows (and of the bar, left to right).
enum class SkillId : std::size_t { 雷暴, 紫流星, 冲击波, 狂怒, 虚无之炎 };
inline constexpr std::size_t kSkillCount = 5;

inline constexpr int kSkillTopLevel = 10;

// One row of a price table, chosen by the level before the upgrade.
struct SkillUpgradeRow {
  float price;      // skill points and coins paid
  float cool_time;  // the new cooldown
  float cost_hp;
  float cost_mp;
  float next_price;  // the new cost_point and cost_coin
  float duration;    // the new duration, for a skill that lasts; 0 for the others
};
using SkillPriceTable = std::array<SkillUpgradeRow, kSkillTopLevel>;

// Where a cast puts the skill's effect.
enum class SkillCast {
  at_hero,     // created at the hero's position
  at_target,   // at the target's x and y, z = 0
  launched,    // flown at the target from the hero (Skill_Manager::发射类技能)
  under_hero,  // at the hero and under his object, so that it follows him
  aura,        // no cast: the button switches an aura round the hero on and off
};

// The figure the upgrade entry's description shows after the level.
enum class SkillFigure {
  none,
  multiplier,      // {倍率}: figure_base + figure_per_level x Lv, worked out in double precision
  attack_percent,  // {攻击百分比}: the same, in whole percent
};

// The effect object a cast creates (or the void flame's aura): its look, its contact area and
// the numbers of its component.
struct SkillEffectSpec {
  const char* sprite = nullptr;
  engine::Color tint{};
  int sorting_order = 0;
  float radius = 0;             // its contact circle
  engine::Vec2 half_extents{};  // or its contact box, turned with it; none when both are 0
  float size = 0;               // drawn this wide; 0: as wide as its area
  const char* sound = nullptr;  // played at its start
  float seconds = 0;            // the length of the animation that ends it; 0: none
  float interval = 0;           // the meteor: seconds between burns
  float timer_start = 0;        // and its timer's first value
  float attack_share = 0;       // the void flame: the share of the attack each burn deals

  constexpr float drawn_size() const {
    if (size > 0) return size;
    return radius > 0 ? 2 * radius : 2 * half_extents.x;
  }
};

// What a row's factories are handed by the scene.
struct SkillCasterSetup {
  engine::GameObject& bar;     // shown from the start of the run: the timed casters sit here
  engine::GameObject& button;  // the skill's button on the bar, carrying an engine::Button
  ActiveSkill_SO& record;
  const engine::Template* effect;      // what a cast creates; none for the aura
  engine::Ref<engine::Text> cooldown;  // the label over the button; none for the aura
  engine::ObjectRef owned_mark;        // the aura's "owned" mark at the skill master
};
struct SkillUpgradeSetup {
  engine::GameObject& entry;   // the entry on the skill master's panel
  engine::GameObject& button;  // its upgrade button, carrying an engine::Button
  ActiveSkill_SO& record;
  engine::Ref<engine::Text> description;
};
// Adds the caster and binds the button to it.
using AddSkillCaster = engine::Component& (*)(const SkillCasterSetup&);
// Adds the effect's component (and what it plays) to an effect object that has its look already.
using AddSkillEffect = void (*)(engine::GameObject& root, ActiveSkill_SO& record);
// Adds the upgrade component to the entry and binds the upgrade button to it.
using AddSkillUpgrade = engine::Component& (*)(const SkillUpgradeSetup&);

// The factories, defined with the components they add.
template <SkillId K>
engine::Component& add_skill_caster(const SkillCasterSetup& setup);  // skill_casters.cpp
template <SkillId K>
engine::Component& add_skill_upgrade(const SkillUpgradeSetup& setup);  // skill_upgrades.cpp
void add_thunderstorm(engine::GameObject& root, ActiveSkill_SO& record);
void add_purple_meteor(engine::GameObject& root, ActiveSkill_SO& record);
void add_shockwave(engine::GameObject& root, ActiveSkill_SO& record);
void add_rage(engine::GameObject& root, ActiveSkill_SO& record);
void add_void_flame(engine::GameObject& root, ActiveSkill_SO& record);

struct SkillRow {
  SkillId skill;
  const char* key;  // the record's name, the button's caption and the effect template's name
  int id;           // the record's ID

  // On the skill bar.
  const char* button;
  int bar_place;  // left to right
  const char* icon;
  engine::Color colour;
  float unlock_level;  // the hero's level that shows the button; 0: bought instead
  SkillCast cast;
  float fly_speed;  // the push of a launched effect

  // The record at the start of a run.
  float cool_time;
  float duration;  // 0 for a skill that does not last
  float cost_hp;
  float cost_mp;
  float price;  // of the first upgrade, in skill points and coins alike

  // The upgrade entry at the skill master; none without an upgrade button.
  const char* upgrade_button;
  int master_place;  // in reading order on his panel
  SkillPriceTable prices;
  // A pattern of the record's fields in braces ({Lv}, {cost_hp}, {cost_mp}, {cool_time},
  // {duration}) and the row's figure; kSkillPriceLines follows it.
  const char* description;
  SkillFigure figure;
  double figure_base;       // the effect's ratio at level 0 ...
  double figure_per_level;  // ... and what each level adds

  SkillEffectSpec effect;

  int caster_order;   // the caster's place in the execution order
  int upgrade_order;  // the upgrade entry's

  AddSkillCaster add_caster;
  AddSkillEffect add_effect;
  AddSkillUpgrade add_upgrade;

  constexpr bool has_upgrade() const { return upgrade_button != nullptr; }
  constexpr bool needs_target() const { return cast != SkillCast::under_hero; }
};

// The lines every upgrade description ends with: the prices beside what the hero owns, in green.
inline constexpr const char* kSkillPriceLines =
    "\n升级所需技能点:{cost_point}<color=#17B412>({skill_point})</color>"
    "\n升级所需金币:{cost_coin}<color=#17B412>({coin})</color>\n";

// The toasts of the casters and the upgrade entries.
namespace skill_texts {
inline constexpr const char* k魔法值或者生命值不足 = "魔法值或者生命值不足！";
inline constexpr const char* k技能冷却中 = "技能冷却中！";
inline constexpr const char* k魔法值不足 = "魔法值不足！";
inline constexpr const char* k条件不足 = "条件不足哦";
inline constexpr const char* k技能已经满级 = "技能已经满级";
inline constexpr const char* k升级成功 = "升级成功";
inline constexpr std::array<const char*, 6> kToasts = {
    k魔法值或者生命值不足, k技能冷却中, k魔法值不足, k条件不足, k技能已经满级, k升级成功};
}  // namespace skill_texts

// clang-format off
inline constexpr std::array<SkillRow, kSkillCount> kSkillTable = {{
    {.skill = SkillId::雷暴, .key = "雷暴", .id = 10,
     .button = "雷暴按钮", .bar_place = 0, .icon = "skill_storm",
     .colour = {0.55f, 0.75f, 1.0f, 1}, .unlock_level = 5, .cast = SkillCast::at_hero,
     .fly_speed = 0,
     .cool_time = 8, .duration = 0, .cost_hp = 0, .cost_mp = 25, .price = 100,
     .upgrade_button = "雷暴升级按钮", .master_place = 0,
     .prices = {{
         {100, 8, 0, 25, 200, 0},   {200, 8, 0, 50, 300, 0},   {300, 7, 0, 75, 400, 0},
         {400, 7, 0, 100, 500, 0},  {500, 7, 0, 125, 600, 0},  {600, 6, 0, 150, 700, 0},
         {700, 6, 0, 175, 800, 0},  {800, 5, 0, 200, 900, 0},  {900, 5, 0, 225, 1000, 0},
         {1000, 5, 0, 250, 1100, 0}}},
     .description = "说明：释放圆形雷暴，对范围内敌人造成伤害。\n当前技能等级:{Lv}"
                    "\n技能倍率:{倍率}\n生命值消耗:{cost_hp}\n魔法值消耗:{cost_mp}"
                    "\n冷却时间:{cool_time}",
     .figure = SkillFigure::multiplier, .figure_base = 0.5, .figure_per_level = 0.2,
     // It strikes what is under it, or walks in, while its animation plays.
     .effect = {.sprite = "effect_storm", .tint = {0.55f, 0.75f, 1.0f, 0.75f},
                .sorting_order = 15, .radius = 3.5f, .sound = "skill_storm", .seconds = 0.8f},
     .caster_order = order::Active_10, .upgrade_order = order::雷暴技能升级,
     .add_caster = &add_skill_caster<SkillId::雷暴>, .add_effect = &add_thunderstorm,
     .add_upgrade = &add_skill_upgrade<SkillId::雷暴>},

    {.skill = SkillId::紫流星, .key = "紫流星", .id = 11,
     .button = "紫流星按钮", .bar_place = 1, .icon = "skill_meteor",
     .colour = {0.75f, 0.4f, 1.0f, 1}, .unlock_level = 10, .cast = SkillCast::at_target,
     .fly_speed = 0,
     .cool_time = 10, .duration = 0, .cost_hp = 0, .cost_mp = 50, .price = 100,
     .upgrade_button = "紫流星升级按钮", .master_place = 1,
     .prices = {{
         {100, 10, 0, 50, 200, 0},  {200, 10, 0, 100, 300, 0}, {300, 9, 0, 150, 400, 0},
         {400, 9, 0, 200, 500, 0},  {500, 9, 0, 250, 600, 0},  {600, 8, 0, 300, 700, 0},
         {700, 8, 0, 300, 800, 0},  {800, 7, 0, 300, 900, 0},  {900, 7, 0, 300, 1000, 0},
         {1000, 6, 0, 300, 1100, 0}}},
     .description = "说明：魔法流星对范围的敌人造成持续性伤害。\n当前技能等级:{Lv}"
                    "\n技能倍率:{倍率}\n生命值消耗:{cost_hp}\n魔法值消耗:{cost_mp}"
                    "\n冷却时间:{cool_time}",
     .figure = SkillFigure::multiplier, .figure_base = 0.3, .figure_per_level = 0.07,
     // Its burning ground burns every half second for three seconds: six burns. The timer
     // starts just short of an interval so that the first burn falls in the second step, the
     // first in which the monsters it landed on are in contact (the first only reports them).
     .effect = {.sprite = "effect_meteor", .tint = {0.75f, 0.35f, 1.0f, 0.7f},
                .sorting_order = 15, .radius = 2.5f, .sound = "skill_meteor", .seconds = 3.0f,
                .interval = 0.5f, .timer_start = 0.47f},
     .caster_order = order::Active_11, .upgrade_order = order::紫流星技能升级,
     .add_caster = &add_skill_caster<SkillId::紫流星>, .add_effect = &add_purple_meteor,
     .add_upgrade = &add_skill_upgrade<SkillId::紫流星>},

    // The last upgrade charges 1000 although the one before shows 1100 as the next price.
    {.skill = SkillId::冲击波, .key = "冲击波", .id = 12,
     .button = "冲击波按钮", .bar_place = 2, .icon = "skill_shockwave",
     .colour = {0.45f, 1.0f, 0.85f, 1}, .unlock_level = 25, .cast = SkillCast::launched,
     .fly_speed = 600,  // a force for one physics step, like an arrow's
     .cool_time = 12, .duration = 0, .cost_hp = 0, .cost_mp = 70, .price = 200,
     .upgrade_button = "冲击波升级按钮", .master_place = 2,
     .prices = {{
         {200, 12, 0, 70, 300, 0},  {300, 12, 0, 120, 400, 0}, {400, 11, 0, 170, 500, 0},
         {500, 11, 0, 220, 600, 0}, {600, 10, 0, 270, 700, 0}, {700, 10, 0, 300, 800, 0},
         {800, 9, 0, 300, 900, 0},  {900, 9, 0, 300, 1000, 0}, {1000, 8, 0, 300, 1100, 0},
         {1000, 6, 0, 300, 1100, 0}}},
     .description = "说明：魔法冲击波会对碰撞过敌人造成伤害。\n当前技能等级:{Lv}"
                    "\n技能倍率:{倍率}\n生命值消耗:{cost_hp}\n魔法值消耗:{cost_mp}"
                    "\n冷却时间:{cool_time}",
     .figure = SkillFigure::multiplier, .figure_base = 3, .figure_per_level = 0.7,
     // It flies at 12 units a second (a push of 600 on a mass of 1) for three seconds. Its arc
     // is a box across its flight, turned with it: wide, and shallow along the way it flies.
     .effect = {.sprite = "effect_shockwave", .tint = {0.5f, 1.0f, 0.9f, 0.9f},
                .sorting_order = 35, .half_extents = {1.4f, 0.5f}, .sound = "skill_shockwave"},
     .caster_order = order::Active_12, .upgrade_order = order::冲击波技能升级,
     .add_caster = &add_skill_caster<SkillId::冲击波>, .add_effect = &add_shockwave,
     .add_upgrade = &add_skill_upgrade<SkillId::冲击波>},

    {.skill = SkillId::狂怒, .key = "狂怒", .id = 13,
     .button = "狂怒按钮", .bar_place = 3, .icon = "skill_rage",
     .colour = {1.0f, 0.4f, 0.25f, 1}, .unlock_level = 50, .cast = SkillCast::under_hero,
     .fly_speed = 0,
     .cool_time = 60, .duration = 10, .cost_hp = 1000, .cost_mp = 200, .price = 300,
     .upgrade_button = "狂怒升级按钮", .master_place = 3,
     .prices = {{
         {300, 60, 1000, 200, 400, 11},  {400, 59, 1100, 220, 500, 12},
         {500, 58, 1200, 240, 600, 13},  {600, 57, 1300, 260, 700, 14},
         {700, 56, 1400, 280, 800, 15},  {800, 55, 1500, 300, 900, 16},
         {900, 54, 1600, 320, 1000, 17}, {1000, 53, 1700, 340, 1100, 18},
         {1100, 52, 1800, 360, 1200, 19}, {1200, 51, 1900, 380, 1300, 20}}},
     .description = "说明：狂怒时刻，攻击力速度暴击率爆伤提升。\n当前技能等级:{Lv}"
                    "\n攻击百分比:{攻击百分比}%\n生命值消耗:{cost_hp}\n魔法值消耗:{cost_mp}"
                    "\n冷却时间:{cool_time}\n持续时间时间:{duration}",
     // The share of his attack the rage adds.
     .figure = SkillFigure::attack_percent, .figure_base = 0.5, .figure_per_level = 0.05,
     .effect = {.sprite = "effect_rage", .tint = {1.0f, 0.35f, 0.2f, 0.6f},
                .sorting_order = 9, .size = 1.8f},
     .caster_order = order::Active_13, .upgrade_order = order::狂怒技能升级,
     .add_caster = &add_skill_caster<SkillId::狂怒>, .add_effect = &add_rage,
     .add_upgrade = &add_skill_upgrade<SkillId::狂怒>},

    // Bought at the merchant; its button switches the aura, which burns one monster in reach
    // every half second for half the hero's attack.
    {.skill = SkillId::虚无之炎, .key = "虚无之炎", .id = 14,
     .button = "虚无之炎按钮", .bar_place = 4, .icon = "skill_void_flame",
     .colour = {0.55f, 0.3f, 0.9f, 1}, .unlock_level = 0, .cast = SkillCast::aura,
     .fly_speed = 0,
     .cool_time = 0, .duration = 0, .cost_hp = 0, .cost_mp = 0, .price = 0,
     .upgrade_button = nullptr, .master_place = -1, .prices = {}, .description = nullptr,
     .figure = SkillFigure::none, .figure_base = 0, .figure_per_level = 0,
     .effect = {.sprite = "effect_void_flame", .tint = {0.55f, 0.3f, 0.9f, 0.45f},
                .sorting_order = 8, .radius = 3.0f, .attack_share = 0.5f},
     .caster_order = order::Active_14, .upgrade_order = 0,
     .add_caster = &add_skill_caster<SkillId::虚无之炎>, .add_effect = &add_void_flame,
     .add_upgrade = nullptr},
}};
// clang-format on

constexpr const SkillRow& skill_row(SkillId id) {
  return kSkillTable[static_cast<std::size_t>(id)];
}

// The rows in SkillId order, so that skill_row finds each skill's own.
static_assert([] {
  for (std::size_t i = 0; i < kSkillCount; ++i)
    if (kSkillTable[i].skill != static_cast<SkillId>(i)) return false;
  return true;
}());

// The skills sold at the skill master, in his panel's order.
inline constexpr std::size_t kUpgradableSkillCount = [] {
  std::size_t n = 0;
  for (const SkillRow& row : kSkillTable) n += row.has_upgrade();
  return n;
}();

// The problems of a table (common/table_check.hpp), one line each naming its row: a duplicate
// key, button or place, a missing factory, a description that cannot be formatted (an unclosed
// brace, a name the row has no value for). Empty when there are none; the scene stops on any
// before it builds the skills.
std::string check_skill_table(std::span<const SkillRow> table);

// Appends the row's description and kSkillPriceLines with the record's values, the row's figure
// and what the hero owns. A placeholder it cannot fill stays as written (the table check refuses
// such a row).
// A pattern's own text without its placeholders: what a font must cover before the numbers.
std::string skill_pattern_text(std::string_view pattern);

void append_skill_description(std::string& out, const SkillRow& row, const ActiveSkill_SO& record,
                              float skill_points, float coins);

}  // namespace ck
