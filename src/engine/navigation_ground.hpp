// The compact heightfield of a zone's flat open ground, built directly instead of by rasterizing
// the ground and compacting the heightfield (a fifth of a map's build: bench navmesh/ours/map).
#pragma once

class rcContext;
struct rcCompactHeightfield;

namespace ck::engine {

// What rcRasterizeTriangles of a flat rectangle at height 0 covering the whole grid, followed by
// rcBuildCompactHeightfield, gives: one walkable span per column, each joined to its neighbours
// inside the grid. The span's floor and height come from the library's own build of a small patch
// with the same settings, so they follow its rounding. `chf` must be freshly allocated. False
// when the library fails.
bool build_flat_ground(rcContext& ctx, int width, int height, const float* bmin, const float* bmax,
                       float cell_size, float cell_height, int walkable_height, int walkable_climb,
                       rcCompactHeightfield& chf);

}  // namespace ck::engine
