// The Starry Forest's and the four lairs' contents: the forest's field-monster manager with its
// three kinds and three bosses, the lair managers with their bosses, and the skill objects and
// pickups they create. Built into the zones the world map laid out.
#pragma once

#include <span>

#include "engine/scene.hpp"

namespace ck::world {
struct Zone;
}

namespace ck::forest {

// Needs the world map's zones (their band lines, spawn and arrival points) to exist. Fills each
// zone that has contents (its `fill`): the forest, then the lairs.
void build_forest_and_lairs(engine::Scene& scene);

// What lives in each: the forest's manager with its kinds and bosses; each lair's manager with its
// boss and its entry on the mage guild's panel.
void fill_forest(engine::Scene& scene, const world::Zone& z);
void fill_ancient_ruins(engine::Scene& scene, const world::Zone& z);
void fill_purgatory(engine::Scene& scene, const world::Zone& z);
void fill_trial_tower(engine::Scene& scene, const world::Zone& z);
void fill_death_abyss(engine::Scene& scene, const world::Zone& z);

// The texts the lairs show later (their refusals, rewards and status lines), for the fonts.
std::span<const char* const> later_texts();

}  // namespace ck::forest
