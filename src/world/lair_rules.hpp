// What the four lair managers share: the move to a lair's arrival point, the boss summoned at its
// spawn point, the respawn cooldown of the Ancient Ruins and Purgatory, and their ore reward.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace ck {

// Ore pickups paid for a kill, by the roll from 1 to 100: 1-47, 48-77, 78-97, 98-100.
using OreTable = std::array<int, 4>;
inline constexpr OreTable kAncientRuinsOre = {4, 6, 10, 20};
inline constexpr OreTable kPurgatoryOre = {2, 3, 5, 10};
// Half-width of the square around the dying boss where its ore appears.
inline constexpr float kOreSpread = 2.0f;

// The number of ore pickups of `table` for a roll from 1 to 100.
int ore_for_roll(const OreTable& table, int roll);

// Moves `player` to `point`; nothing when either is gone.
void move_to_point(engine::ObjectRef player, engine::ObjectRef point);
// Hides the lair's panel after an entry; nothing when it is gone.
void hide_panel(engine::ObjectRef panel);
// Creates `boss` at `spawn_point` and lists it; none when either is missing.
engine::ObjectRef summon_boss(engine::Scene& scene, const engine::Template* boss,
                              engine::ObjectRef spawn_point,
                              std::vector<engine::ObjectRef>& boss_list);
// Forgets a dying boss of a lair's list.
void forget_boss(std::vector<engine::ObjectRef>& boss_list, engine::ObjectRef boss);

// The refusal of an entry during the cooldown: the seconds left, rounded ties to even.
std::string respawn_countdown_toast(float respawn_time, float timer);
// One frame of a resting lair's cooldown; true when the cooldown ends in it.
bool lair_cooldown_frame(bool& in_cooldown, float& timer, float respawn_time, float dt);
// The ore reward of a resting lair: a roll on `table`, each pickup created at the first listed
// boss (the dying one) plus up to 2 on each axis; at the spawn point if no boss is listed.
void drop_ore(engine::Scene& scene, const OreTable& table, const engine::Template* ore,
              const std::vector<engine::ObjectRef>& boss_list, engine::ObjectRef spawn_point);

}  // namespace ck
