// The Starry Forest's and the four lairs' contents: the forest's field-monster manager with its
// three kinds and three bosses, the lair managers with their bosses, and the skill objects and
// pickups they create. Built into the zones the world map laid out.
#pragma once

#include <span>

#include "engine/scene.hpp"

namespace ck::forest {

// Needs the world map's zones (their band lines, spawn and arrival points) to exist.
void build_forest_and_lairs(engine::Scene& scene);

// The texts the lairs show later (their refusals, rewards and status lines), for the fonts.
std::span<const char* const> later_texts();

}  // namespace ck::forest
