// The map: the town, the nine training rooms, the Starry Forest and the four lairs. Each zone is a
// piece of the scene with its own ground, walls and arrival point; one navigation mesh covers
// them all.
#pragma once

#include <array>

#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "scene/default_scene.hpp"
#include "scene/town_tuning.hpp"
#include "scene/world_tuning.hpp"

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

struct Zone {
  ZoneId id;
  ZoneKind kind;
  const char* name;     // the zone's root object
  const char* arrival;  // the teleport point object that teleports lead to
  engine::Vec2 center;
  engine::Vec2 size;
  engine::Color ground;
  float nav_cell_size;
  const char* boss_spawn = nullptr;  // a lair's boss spawn point
};

inline constexpr engine::Vec2 kTownCenter = town::kGround.center();
inline constexpr engine::Vec2 kTownSize = town::kGround.max - town::kGround.min;

constexpr Zone training_room(ZoneId id, const char* name, const char* arrival, int column,
                             int row) {
  return {id,
          ZoneKind::training_room,
          name,
          arrival,
          training_room_center(column, row),
          kTrainingRoomSize,
          kTrainingRoomGround,
          kTrainingRoomNavCell};
}

constexpr Zone lair(ZoneId id, const char* name, const char* arrival, const char* boss_spawn,
                    engine::Vec2 center, engine::Color ground) {
  return {id, ZoneKind::lair, name, arrival, center, kLairSize, ground, kLairNavCell, boss_spawn};
}

// In ZoneId order.
inline constexpr std::array<Zone, 15> kZones = {{
    {ZoneId::town, ZoneKind::town, "城镇", scene_names::kCrystalPoint, kTownCenter, kTownSize,
     kTownGround, town::kNavCellSize},
    training_room(ZoneId::experience_small, "初级经验练功房", scene_names::kExperienceSmallPoint, 0,
                  0),
    training_room(ZoneId::experience_medium, "中级经验练功房", scene_names::kExperienceMediumPoint,
                  1, 0),
    training_room(ZoneId::experience_large, "高级经验练功房", scene_names::kExperienceLargePoint, 2,
                  0),
    training_room(ZoneId::skill_small, "初级技能练功房", scene_names::kSkillSmallPoint, 0, 1),
    training_room(ZoneId::skill_medium, "中级技能练功房", scene_names::kSkillMediumPoint, 1, 1),
    training_room(ZoneId::skill_large, "高级技能练功房", scene_names::kSkillLargePoint, 2, 1),
    training_room(ZoneId::coins_small, "初级金币练功房", scene_names::kCoinsSmallPoint, 0, 2),
    training_room(ZoneId::coins_medium, "中级金币练功房", scene_names::kCoinsMediumPoint, 1, 2),
    training_room(ZoneId::coins_large, "高级金币练功房", scene_names::kCoinsLargePoint, 2, 2),
    {ZoneId::starry_forest, ZoneKind::forest, "星夜森林", scene_names::kStarryForestPoint,
     kForestCenter, kForestSize, kForestGround, kForestNavCell},
    lair(ZoneId::ancient_ruins, "远古遗迹", scene_names::kAncientRuinsPoint,
         scene_names::kAncientRuinsBossSpawn, kAncientRuinsCenter, kAncientRuinsGround),
    lair(ZoneId::purgatory, "炼狱", scene_names::kPurgatoryPoint, scene_names::kPurgatoryBossSpawn,
         kPurgatoryCenter, kPurgatoryGround),
    lair(ZoneId::trial_tower, "试炼之塔", scene_names::kTrialTowerPoint,
         scene_names::kTrialTowerBossSpawn, kTrialTowerCenter, kTrialTowerGround),
    lair(ZoneId::death_abyss, "死亡深渊", scene_names::kDeathAbyssPoint,
         scene_names::kDeathAbyssBossSpawn, kDeathAbyssCenter, kDeathAbyssGround),
}};

constexpr const Zone& zone(ZoneId id) {
  return kZones[static_cast<std::size_t>(id)];
}

constexpr engine::Rect ground_of(const Zone& z) {
  return {z.center - z.size * 0.5f, z.center + z.size * 0.5f};
}

// Where the hero lands in the zone.
engine::Vec2 arrival_point(const Zone& z);

// Builds a zone's ground, walls and points under its root object.
void build_zone(engine::Scene& scene, const Zone& z);
// Builds every zone but the town (built with the town's world), then the navigation mesh of the
// whole map. It comes last in the scene's recipe, so that the town's objects keep their places at
// the front of the scene, where look-ups by name meet them first.
void build_world_map(engine::Scene& scene);

}  // namespace ck::world
