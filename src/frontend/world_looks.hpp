// The looks of the world's places, made in code: a seamless tile of ground per look (grass,
// flagstones, floor slabs, basalt with glowing cracks...) and of wall per wall sprite (bricks,
// hedges, pillars). Each tile is opaque and wraps at its edges, so tiling it anchored to the
// world shows no seams and does not swim as the camera moves.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/math.hpp"

namespace ck::frontend {

// World units one ground tile covers, and one wall tile.
inline constexpr float kGroundTileUnits = 12.0f;
inline constexpr float kWallTileUnits = 4.0f;

// Whether `look` names a ground look the front end knows ("ground_forest_2", ...).
bool known_ground_look(const std::string& look);
// A `pixels` × `pixels` tile of the ground `look` over the base colour `base` (ARGB8888, opaque;
// the caller frees it). An unknown look gets `base` with a light grain.
SDL_Surface* make_ground_tile(const std::string& look, engine::Color base, int pixels);
// Whether sprite `name` is a wall drawn as a tiled texture ("wall_stone", "wall_hedge", ...).
bool is_tiled_wall(const std::string& name);
// A tile of the wall sprite `name` tinted by `tint`, as make_ground_tile.
SDL_Surface* make_wall_tile(const std::string& name, engine::Color tint, int pixels);

// A training room's look: its kind (0 experience, 1 skill points, 2 coins) and size (1..3), or
// false for another look.
bool training_look(const std::string& look, int* kind, int* size);

}  // namespace ck::frontend
