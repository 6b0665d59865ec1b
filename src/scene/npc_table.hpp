// The town's eight NPCs, one row each in the order they are built: the key (the NPC's object and
// the name over its head, and the heading of a panel of its own), where it stands, its icon and
// colour, the panel walking into it opens, and the factory that adds its component and its panel.
// The town's NPCs, the autoplay's errands and the fonts' texts are made by looping over the table.
#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "scene/default_scene.hpp"

namespace ck::town {

struct Town;
struct NpcRow {
  const char* key;
  engine::Vec2 position;
  const char* icon;
  engine::Color tint;
  const char* panel;
  void (*factory)(engine::Scene& scene, Town& town, const NpcRow& row);
};

void add_astrologer(engine::Scene& scene, Town& town, const NpcRow& row);
void add_skill_master(engine::Scene& scene, Town& town, const NpcRow& row);
void add_merchant(engine::Scene& scene, Town& town, const NpcRow& row);
void add_paladin_npc(engine::Scene& scene, Town& town, const NpcRow& row);
void add_training_hall(engine::Scene& scene, Town& town, const NpcRow& row);
void add_mage_guild(engine::Scene& scene, Town& town, const NpcRow& row);
void add_flower_spirit(engine::Scene& scene, Town& town, const NpcRow& row);
void add_blacksmith(engine::Scene& scene, Town& town, const NpcRow& row);

// They stand in two arcs north and south of the crystal, clear of the monsters' road from the
// gates along y = 0 and beyond the ring where the hero fights, so that he only opens a panel when
// he means to walk in. The blacksmith has no panel of his own: the forge's opens at him.
// clang-format off
inline constexpr std::array<NpcRow, 8> kNpcs = {{
    {scene_names::kAstrologer, {-13.0f, 11.0f}, "npc_astrologer", {0.6f, 0.5f, 1.0f, 1},
     scene_names::kAstrologerPanel, add_astrologer},
    {scene_names::kSkillMaster, {-4.5f, 12.0f}, "npc_skill_master", {0.4f, 0.85f, 0.95f, 1},
     scene_names::kSkillMasterPanel, add_skill_master},
    {scene_names::kMerchant, {4.5f, 12.0f}, "npc_merchant", {1.0f, 0.75f, 0.3f, 1},
     scene_names::kMerchantPanel, add_merchant},
    {scene_names::kPaladin, {13.0f, 11.0f}, "npc_paladin", {0.95f, 0.95f, 0.8f, 1},
     scene_names::kPaladinPanel, add_paladin_npc},
    {scene_names::kTrainingHall, {-13.0f, -11.0f}, "npc_training_hall", {0.9f, 0.45f, 0.35f, 1},
     scene_names::kTrainingScreen, add_training_hall},
    {scene_names::kMageGuild, {-4.5f, -12.0f}, "npc_mage_guild", {0.55f, 0.35f, 0.9f, 1},
     scene_names::kMageGuildPanel, add_mage_guild},
    {scene_names::kFlowerSpirit, {4.5f, -12.0f}, "npc_flower_spirit", {1.0f, 0.55f, 0.8f, 1},
     scene_names::kFlowerSpiritPanel, add_flower_spirit},
    {scene_names::kBlacksmith, {13.0f, -11.0f}, "npc_blacksmith", {0.6f, 0.6f, 0.65f, 1},
     scene_names::kBlacksmithPanel, add_blacksmith},
}};
// clang-format on

// The row of the NPC named `key`; null when there is none.
constexpr const NpcRow* npc(std::string_view key) {
  for (const NpcRow& row : kNpcs)
    if (key == row.key) return &row;
  return nullptr;
}

// The table's problems, one line each naming the row; empty when there are none.
std::string check_npcs(std::span<const NpcRow> rows);

}  // namespace ck::town
