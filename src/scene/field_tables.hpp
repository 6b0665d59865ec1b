// The Starry Forest's three kinds of field monsters and the seven forest and lair bosses, one row
// each: the key (the name of its template and objects, and for a boss of its component), its
// numbers and drops, its icon, colour and size, where it lives, and the factory that adds what it
// has of its own (its walk, its skills) to the body every field monster has. The forest's and the
// lairs' templates, managers and the fonts' texts are made by looping over these tables.
#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "scene/default_scene.hpp"
#include "scene/forest_tuning.hpp"
#include "scene/world_map.hpp"
#include "world/forest_manager.hpp"

namespace ck::forest {

struct Kit;  // the templates the factories give their monsters (forest_and_lairs.cpp)
struct FieldRow;
using FieldFactory = void (*)(engine::GameObject& root, const FieldRow& row, const Kit& kit);

struct FieldRow {
  const char* key;
  FieldMonsterNumbers numbers;
  DropNumbers drops;
  const char* icon;
  engine::Color tint;
  float scale;  // drawn size
  FieldFactory factory;
};

// A kind of field monster, held at its cap in its band: the forest manager's fields for its
// template and its cap (its count and list follow them there).
struct FieldKindRow : FieldRow {
  float cap;
  const engine::Template* 星夜森林野怪管理器::*template_field;
  float 星夜森林野怪管理器::*cap_field;
};

// A boss: its zone, and for a forest boss its spawn point's object and the forest manager's field
// for it (a lair boss stands at its lair's spawn point).
struct FieldBossRow : FieldRow {
  world::ZoneId zone;
  const char* spawn = nullptr;
  engine::ObjectRef 星夜森林野怪管理器::*spawn_field = nullptr;
};

void add_field_walk(engine::GameObject& root, const FieldRow& row, const Kit& kit);
void add_peacock(engine::GameObject& root, const FieldRow& row, const Kit& kit);
void add_golem(engine::GameObject& root, const FieldRow& row, const Kit& kit);
void add_reaper(engine::GameObject& root, const FieldRow& row, const Kit& kit);
void add_azure_dragon(engine::GameObject& root, const FieldRow& row, const Kit& kit);
void add_one_eyed_demon(engine::GameObject& root, const FieldRow& row, const Kit& kit);
void add_demon_gate(engine::GameObject& root, const FieldRow& row, const Kit& kit);
void add_paladin(engine::GameObject& root, const FieldRow& row, const Kit& kit);

using Forest = 星夜森林野怪管理器;

// Mushrooms (low band), werewolves (middle), forest ghouls (high): the forest sits a step above
// the training rooms. Its bands hold many, so that a hero back from the town or a lair finds a
// crowd to clear: the kills feed the blessings and the artifacts' awakening points, and the forest
// pays experience enough to count beside the lairs.
// clang-format off
inline constexpr std::array<FieldKindRow, 3> kFieldKinds = {{
    {{"蘑菇怪", {{900, 40, 1.5f, 10, 40, 1}, 1.3f, 1.6f, 0.45f},
      {"普通星石", 25, "稀有星石", 2, nullptr, 0}, "monster_m3", {0.8f, 0.5f, 0.9f, 1}, 1.0f,
      add_field_walk},
     40, &Forest::蘑菇怪, &Forest::蘑菇怪上限},
    {{"野怪狼人", {{3500, 110, 1.2f, 40, 90, 2}, 1.4f, 2.2f, 0.5f},
      {"普通星石", 45, "稀有星石", 11, "史诗星石", 3}, "monster_m12", {0.6f, 0.5f, 0.4f, 1}, 1.0f,
      add_field_walk},
     30, &Forest::野怪狼人, &Forest::野怪狼人上限},
    {{"森林恶鬼", {{11000, 280, 1.0f, 90, 220, 3}, 1.5f, 2.4f, 0.55f},
      {"稀有星石", 35, "史诗星石", 9, "传说星石", 50}, "monster_m21", {0.4f, 0.8f, 0.6f, 1}, 1.0f,
      add_field_walk},
     20, &Forest::森林恶鬼, &Forest::森林恶鬼上限},
}};

// The forest's three bosses, in the order of the forest manager's list, then the lairs' four;
// each lair's boss a step above the forest's. The resting lairs pay somewhat less experience than
// the forest's bosses together, and the Death Abyss's gate, always open, pays little: it is
// fought for its lasting bonuses, not farmed for levels. The Paladin's health and attack come from
// the Trial Tower's layer.
inline constexpr std::array<FieldBossRow, 7> kFieldBosses = {{
    {{"四眼孔雀", {{60000, 350, 1.5f, 700, 1500, 10}, 7, 2.0f, 1.0f},
      {"史诗星石", 70, "传说星石", 9, "神话星石", 3}, "boss_四眼孔雀", {0.3f, 0.7f, 1, 1}, 2.0f,
      add_peacock},
     world::ZoneId::starry_forest, scene_names::kForestBossSpawns[0], &Forest::四眼孔雀复活点},
    {{"远古魔像", {{110000, 500, 1.8f, 1000, 2500, 15}, 7, 1.5f, 1.2f},
      {"传说星石", 60, "神话星石", 5, "魔矿石", 60}, "boss_远古魔像", {0.6f, 0.6f, 0.7f, 1}, 2.3f,
      add_golem},
     world::ZoneId::starry_forest, scene_names::kForestBossSpawns[1], &Forest::远古魔像复活点},
    {{"荒野死神", {{180000, 700, 1.5f, 1300, 4000, 20}, 8, 2.2f, 1.1f},
      {"传说星石", 90, "神话星石", 11, "魔矿石", 90}, "boss_荒野死神", {0.4f, 0.3f, 0.5f, 1}, 2.2f,
      add_reaper},
     world::ZoneId::starry_forest, scene_names::kForestBossSpawns[2], &Forest::荒野死神复活点},
    {{"千年青龙", {{260000, 900, 1.5f, 750, 6000, 30}, 8, 1.8f, 1.4f},
      {"传说星石", 100, "神话星石", 10, "史诗星石", 100}, "boss_千年青龙", {0.2f, 0.7f, 0.6f, 1}, 2.6f,
      add_azure_dragon},
     world::ZoneId::ancient_ruins},
    {{"独眼恶魔", {{160000, 700, 1.2f, 600, 4000, 25}, 7, 2.0f, 1.2f},
      {"传说星石", 100, "神话星石", 10, "史诗星石", 100}, "boss_独眼恶魔", {0.8f, 0.2f, 0.2f, 1}, 2.4f,
      add_one_eyed_demon},
     world::ZoneId::purgatory},
    {{"恶魔之门", {{80000, 600, 1.5f, 50, 3000, 20}, 7, 0.0f, 1.5f},
      {"传说星石", 100, "神话星石", 10, "史诗星石", 100}, "boss_恶魔之门", {0.5f, 0.1f, 0.4f, 1}, 2.6f,
      add_demon_gate},
     world::ZoneId::death_abyss},
    {{"圣骑士", {{0, 0, 1.5f, 1000, 5000, 25}, 2.2f, 2.4f, 0.9f},
      {"传说星石", 100, "神话星石", 10, "史诗星石", 100}, "boss_圣骑士", {1, 0.9f, 0.5f, 1}, 2.0f,
      add_paladin},
     world::ZoneId::trial_tower},
}};
// clang-format on

// The tables' problems, one line each naming the row; empty when there are none.
std::string check_field_kinds(std::span<const FieldKindRow> rows);
std::string check_field_bosses(std::span<const FieldBossRow> rows);

}  // namespace ck::forest
