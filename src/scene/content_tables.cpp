/*
 * Joins the per-table checks into one report and gathers the tables' display strings into one
 * list; build_town takes the report before any piece is built, present the list once the pieces
 * stand.
 */
#include "scene/content_tables.hpp"

#include "engine/numbers.hpp"
#include "scene/field_tables.hpp"
#include "scene/npc_table.hpp"
#include "scene/wave_boss_table.hpp"
#include "scene/world_map.hpp"

namespace ck::content {

std::string check_tables() {
  return town::check_wave_bosses(town::kWaveBosses) +
         forest::check_field_kinds(forest::kFieldKinds) +
         forest::check_field_bosses(forest::kFieldBosses) + world::check_zones(world::kZones) +
         town::check_npcs(town::kNpcs);
}

std::vector<std::string> table_texts() {
  std::vector<std::string> texts;
  for (const town::WaveBossRow& row : town::kWaveBosses) texts.emplace_back(row.key);
  for (const forest::FieldKindRow& row : forest::kFieldKinds) texts.emplace_back(row.key);
  for (const forest::FieldBossRow& row : forest::kFieldBosses) texts.emplace_back(row.key);
  for (const world::Zone& z : world::kZones) {
    texts.emplace_back(z.key);
    // Room key, caption and status may each be null, and a std::string must not be built from a
    // null pointer.
    if (z.room.key) texts.emplace_back(z.room.key);
    if (z.entry.caption) texts.emplace_back(z.entry.caption);
    // The status is a pattern: filling in its number and name puts their characters in the list
    // too.
    if (z.entry.status)
      texts.emplace_back(
          engine::format(z.entry.status, z.entry.status_number, z.entry.status_name));
  }
  for (const town::NpcRow& row : town::kNpcs) texts.emplace_back(row.key);
  return texts;
}

}  // namespace ck::content
