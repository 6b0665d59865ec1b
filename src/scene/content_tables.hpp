// All the content tables of the scene together: the wave bosses (wave_boss_table.hpp), the field
// monsters and the forest and lair bosses (field_tables.hpp), the zones (world_map.hpp) and the
// town's NPCs (npc_table.hpp). Building the scene checks them first and stops on a bad row.
#pragma once

#include <string>
#include <vector>

namespace ck::content {

// Every table's problems, one line each naming the table and the row; empty when there are none.
std::string check_tables();

// The texts the tables hold that labels and toasts show later (names, captions, status lines),
// for the fonts.
std::vector<std::string> table_texts();

}  // namespace ck::content
