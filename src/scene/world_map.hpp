// The map: the town, the nine training rooms, the Starry Forest and the four lairs. Each zone is a
// piece of the scene with its own ground, walls and arrival point; one navigation mesh covers
// them all.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/table_check.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "scene/default_scene.hpp"
#include "scene/forest_and_lairs.hpp"
#include "scene/town_tuning.hpp"
#include "scene/world_tuning.hpp"
#include "world/death_abyss.hpp"
#include "world/teleports.hpp"
#include "world/training_grounds.hpp"
#include "world/training_hall.hpp"
#include "world/trial_tower.hpp"

namespace ck::world {

enum class ZoneKind { town, training_room, forest, lair };

enum class ZoneId {
  town,
  experience_small,
  experience_medium,
  experience_large,
  skill_small,
  skill_medium,
  skill_large,
  coins_small,
  coins_medium,
  coins_large,
  starry_forest,
  ancient_ruins,
  purgatory,
  trial_tower,
  death_abyss,
};

struct Zone;
// What builds a zone's ground, walls and points under its root object (world_map.cpp), one for
// each kind.
using ZoneFactory = void (*)(engine::Scene& scene, const Zone& z);
void build_town_ground(engine::Scene& scene, const Zone& z);
void build_training_room(engine::Scene& scene, const Zone& z);
void build_forest(engine::Scene& scene, const Zone& z);
void build_lair(engine::Scene& scene, const Zone& z);

// A training room's monster and the ways to it: its button on the training choice screen, which
// is bound to the hall's teleport into the room, and the training grounds' field for its monster.
struct TrainingRoom {
  const char* key = nullptr;  // 初级经验: its caption, the hall's teleport 传送至初级经验
  const char* button = nullptr;
  void (NPC_练功房::*teleport)() = nullptr;
  const engine::Template* ExerciseManager::*monster_field = nullptr;
  town::TrainingMonster monster{};
  const char* icon = nullptr;  // the monster's sprite
  engine::Color tint{};
};

// A lair's entry on the mage guild's panel: its button with its caption, and the line under it,
// which either shows a text formatted from the entry's number or follows the lair's boss.
struct LairEntry {
  const char* button = nullptr;
  const char* caption = nullptr;
  const char* status_label = nullptr;
  const char* status = nullptr;  // none: the line follows the boss's rest; {0} and {1} the next two
  float status_number = 0;
  std::string_view status_name{};
};

struct Zone {
  ZoneId id;
  ZoneKind kind;
  const char* key;                          // the zone's root object
  const char* arrival;                      // the teleport point object that teleports lead to
  engine::ObjectRef Trans_Manager::*point;  // the registry's field for the arrival point
  engine::Vec2 center;
  engine::Vec2 size;
  engine::Color ground;
  float nav_cell_size;
  ZoneFactory factory;
  const char* boss_spawn = nullptr;  // a lair's boss spawn point
  // What lives there, filled once the map stands (forest_and_lairs.cpp): the forest's manager, a
  // lair's manager and its entry. None for the town and the training rooms, whose contents come
  // with the town's pieces.
  void (*fill)(engine::Scene& scene, const Zone& z) = nullptr;
  TrainingRoom room{};
  LairEntry entry{};

  // The texts it formats from its own numbers, for the table's check.
  std::array<Description, 1> descriptions() const {
    return {{{entry.status, entry.status ? std::size_t{2} : 0, "the status line"}}};
  }
};

inline constexpr engine::Vec2 kTownCenter = town::kGround.center();
inline constexpr engine::Vec2 kTownSize = town::kGround.max - town::kGround.min;

constexpr Zone training_room(ZoneId id, const char* key, const char* arrival,
                             engine::ObjectRef Trans_Manager::*point, int column, int row,
                             TrainingRoom room) {
  return {id,
          ZoneKind::training_room,
          key,
          arrival,
          point,
          training_room_center(column, row),
          kTrainingRoomSize,
          kTrainingRoomGround,
          kTrainingRoomNavCell,
          build_training_room,
          nullptr,
          nullptr,
          room};
}

constexpr Zone lair(ZoneId id, const char* key, const char* arrival,
                    engine::ObjectRef Trans_Manager::*point, const char* boss_spawn,
                    engine::Vec2 center, engine::Color ground,
                    void (*fill)(engine::Scene&, const Zone&), LairEntry entry) {
  return {id,     ZoneKind::lair, key,        arrival,    point, center, kLairSize,
          ground, kLairNavCell,   build_lair, boss_spawn, fill,  {},     entry};
}

// The training rooms' monsters: experience small, medium, large; skill points small, medium,
// large; coins small, medium, large. Each room pays mostly in its own kind, and a larger room pays
// more per health point, so the hero moves up as he grows. Level L needs L experience, and the
// hero's arrow does about 20 + L(L-1)/2: the small rooms suit levels 1 to 8 (a few arrows each),
// the medium ones 8 to 20, the large ones from about 20. A batch of the small experience room takes
// a level-1 hero to level 4. The kinds' colours: experience green, skill points blue, coins gold;
// the small, medium and large rooms' monsters have their own shapes.
inline constexpr engine::Color kExperienceTint{0.55f, 0.9f, 0.45f, 1};
inline constexpr engine::Color kSkillTint{0.45f, 0.65f, 1.0f, 1};
inline constexpr engine::Color kCoinsTint{1.0f, 0.8f, 0.25f, 1};

// In ZoneId order.
// clang-format off
inline constexpr std::array<Zone, 15> kZones = {{
    {ZoneId::town, ZoneKind::town, "城镇", scene_names::kCrystalPoint, &Trans_Manager::水晶,
     kTownCenter, kTownSize, kTownGround, town::kNavCellSize, build_town_ground},
    training_room(ZoneId::experience_small, "初级经验练功房", scene_names::kExperienceSmallPoint,
                  &Trans_Manager::初级经验, 0, 0,
                  {"初级经验", scene_names::kTrainingRoomButtons[0], &NPC_练功房::传送至初级经验,
                   &ExerciseManager::初级经验怪, {{60, 5, 2, 1, 2, 0}, 1.0f}, "monster_m3",
                   kExperienceTint}),
    training_room(ZoneId::experience_medium, "中级经验练功房", scene_names::kExperienceMediumPoint,
                  &Trans_Manager::中级经验, 1, 0,
                  {"中级经验", scene_names::kTrainingRoomButtons[1], &NPC_练功房::传送至中级经验,
                   &ExerciseManager::中级经验怪, {{400, 80, 2, 6, 10, 0}, 1.3f}, "monster_m13",
                   kExperienceTint}),
    training_room(ZoneId::experience_large, "高级经验练功房", scene_names::kExperienceLargePoint,
                  &Trans_Manager::高级经验, 2, 0,
                  {"高级经验", scene_names::kTrainingRoomButtons[2], &NPC_练功房::传送至高级经验,
                   &ExerciseManager::高级经验怪, {{3000, 600, 2, 15, 30, 1}, 1.7f}, "monster_m28",
                   kExperienceTint}),
    training_room(ZoneId::skill_small, "初级技能练功房", scene_names::kSkillSmallPoint,
                  &Trans_Manager::初级技能, 0, 1,
                  {"初级技能", scene_names::kTrainingRoomButtons[3], &NPC_练功房::传送至初级技能,
                   &ExerciseManager::初级技能怪, {{60, 5, 2, 0.2f, 2, 3}, 1.0f}, "monster_m3",
                   kSkillTint}),
    training_room(ZoneId::skill_medium, "中级技能练功房", scene_names::kSkillMediumPoint,
                  &Trans_Manager::中级技能, 1, 1,
                  {"中级技能", scene_names::kTrainingRoomButtons[4], &NPC_练功房::传送至中级技能,
                   &ExerciseManager::中级技能怪, {{400, 80, 2, 1, 10, 15}, 1.3f}, "monster_m13",
                   kSkillTint}),
    training_room(ZoneId::skill_large, "高级技能练功房", scene_names::kSkillLargePoint,
                  &Trans_Manager::高级技能, 2, 1,
                  {"高级技能", scene_names::kTrainingRoomButtons[5], &NPC_练功房::传送至高级技能,
                   &ExerciseManager::高级技能怪, {{3000, 600, 2, 5, 30, 80}, 1.7f}, "monster_m28",
                   kSkillTint}),
    training_room(ZoneId::coins_small, "初级金币练功房", scene_names::kCoinsSmallPoint,
                  &Trans_Manager::初级金币, 0, 2,
                  {"初级金币", scene_names::kTrainingRoomButtons[6], &NPC_练功房::传送至初级金币,
                   &ExerciseManager::初级金币怪, {{60, 5, 2, 0.2f, 15, 0}, 1.0f}, "monster_m3",
                   kCoinsTint}),
    training_room(ZoneId::coins_medium, "中级金币练功房", scene_names::kCoinsMediumPoint,
                  &Trans_Manager::中级金币, 1, 2,
                  {"中级金币", scene_names::kTrainingRoomButtons[7], &NPC_练功房::传送至中级金币,
                   &ExerciseManager::中级金币怪, {{400, 80, 2, 1, 120, 1}, 1.3f}, "monster_m13",
                   kCoinsTint}),
    training_room(ZoneId::coins_large, "高级金币练功房", scene_names::kCoinsLargePoint,
                  &Trans_Manager::高级金币, 2, 2,
                  {"高级金币", scene_names::kTrainingRoomButtons[8], &NPC_练功房::传送至高级金币,
                   &ExerciseManager::高级金币怪, {{3000, 600, 2, 5, 350, 5}, 1.7f}, "monster_m28",
                   kCoinsTint}),
    {ZoneId::starry_forest, ZoneKind::forest, "星夜森林", scene_names::kStarryForestPoint,
     &Trans_Manager::星夜森林, kForestCenter, kForestSize, kForestGround, kForestNavCell,
     build_forest, nullptr, forest::fill_forest},
    lair(ZoneId::ancient_ruins, "远古遗迹", scene_names::kAncientRuinsPoint, &Trans_Manager::远古遗迹,
         scene_names::kAncientRuinsBossSpawn, kAncientRuinsCenter, kAncientRuinsGround,
         forest::fill_ancient_ruins,
         {scene_names::kLairButtons[0], "远古遗迹", scene_names::kLairStatusLabels[0]}),
    lair(ZoneId::purgatory, "炼狱", scene_names::kPurgatoryPoint, &Trans_Manager::炼狱,
         scene_names::kPurgatoryBossSpawn, kPurgatoryCenter, kPurgatoryGround,
         forest::fill_purgatory,
         {scene_names::kLairButtons[1], "炼狱", scene_names::kLairStatusLabels[1]}),
    lair(ZoneId::trial_tower, "试炼之塔", scene_names::kTrialTowerPoint, &Trans_Manager::试炼之塔,
         scene_names::kTrialTowerBossSpawn, kTrialTowerCenter, kTrialTowerGround,
         forest::fill_trial_tower,
         {scene_names::kLairButtons[2], "试炼之塔第0层", scene_names::kLairStatusLabels[2],
          "门票：{0}金币+1{1}", kTrialTowerCoins, kTrialTowerStone.key}),
    lair(ZoneId::death_abyss, "死亡深渊", scene_names::kDeathAbyssPoint, &Trans_Manager::死亡深渊,
         scene_names::kDeathAbyssBossSpawn, kDeathAbyssCenter, kDeathAbyssGround,
         forest::fill_death_abyss,
         {scene_names::kLairButtons[3], "死亡深渊第0层", scene_names::kLairStatusLabels[3],
          "免费 · 每{0}层恶魔之门强度倍增", kAbyssLayersPerMultiple}),
}};
// clang-format on

constexpr const Zone& zone(ZoneId id) {
  return kZones[static_cast<std::size_t>(id)];
}

// The nine training rooms, in the order of their buttons on the choice screen.
inline constexpr std::span<const Zone> kTrainingRooms =
    std::span<const Zone>(kZones).subspan(static_cast<std::size_t>(ZoneId::experience_small), 9);
// The four lairs, in the order of their entries on the mage guild's panel.
inline constexpr std::span<const Zone> kLairs =
    std::span<const Zone>(kZones).subspan(static_cast<std::size_t>(ZoneId::ancient_ruins), 4);
static_assert(kTrainingRooms.front().kind == ZoneKind::training_room &&
              kTrainingRooms.back().kind == ZoneKind::training_room);
static_assert(kLairs.front().kind == ZoneKind::lair && kLairs.back().kind == ZoneKind::lair);

constexpr engine::Rect ground_of(const Zone& z) {
  return {z.center - z.size * 0.5f, z.center + z.size * 0.5f};
}

// The table's problems, one line each naming the row; empty when there are none.
std::string check_zones(std::span<const Zone> rows);

// Where the hero lands in the zone.
engine::Vec2 arrival_point(const Zone& z);

// Builds a zone's ground, walls and points under its root object, by its factory.
void build_zone(engine::Scene& scene, const Zone& z);
// Builds every zone but the town (built with the town's world), then the navigation mesh of the
// whole map. It comes last in the scene's recipe, so that the town's objects keep their places at
// the front of the scene, where look-ups by name meet them first.
void build_world_map(engine::Scene& scene);

}  // namespace ck::world
