// Building the navigation of the default scene's whole map, as a scene load does: NavMesh's build
// of the zones (each its own Recast build and Detour mesh, side by side on a few threads) against
// the straightforward build, one single-tile Recast mesh over the whole map at the town's cell
// size. Both take the same geometry from the scene: its grounds and its walls. Reported: the time
// and the peak memory held during a build.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "alloc_counter.hpp"
#include "engine/ground.hpp"
#include "engine/navigation.hpp"
#include "scene/default_scene.hpp"
#include "scene/town_tuning.hpp"

namespace ck::engine {
namespace {

const NavGeometry& map_geometry() {
  static const NavGeometry geometry = [] {
    Scene scene;
    scene.load(build_default_scene);
    return navigation_geometry(scene);
  }();
  return geometry;
}

void report_peak(benchmark::State& state) {
  bench::stop_counting_bytes();
  state.counters["peak_MB"] = double(bench::peak_bytes()) / (1024.0 * 1024.0);
}

void ours(benchmark::State& state) {
  const NavGeometry& g = map_geometry();
  int polygons = 0;
  bench::start_counting_bytes();
  for (auto _ : state) {
    NavMesh mesh;
    if (!mesh.build(g.zones, town::kNavAgentRadius, g.obstacles)) {
      state.SkipWithError(mesh.error().c_str());
      return;
    }
    polygons = mesh.polygon_count();
  }
  report_peak(state);
  state.counters["zones"] = double(g.zones.size());
  state.counters["polygons"] = polygons;
}

// The Recast sample's solo mesh: one heightfield over the map's bounds at the finest cell, every
// ground rasterized into it, the walls marked, then the usual pipeline to one Detour tile.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

int solo_build(const NavGeometry& g, float radius) {
  float cs = g.zones.front().cell_size;
  Rect b = g.zones.front().ground;
  for (const NavZone& z : g.zones) {
    cs = std::min(cs, z.cell_size);
    b.min = {std::min(b.min.x, z.ground.min.x), std::min(b.min.y, z.ground.min.y)};
    b.max = {std::max(b.max.x, z.ground.max.x), std::max(b.max.y, z.ground.max.y)};
  }
  const float ch = 0.1f;
  const int walkable_height = 20, walkable_climb = 2;
  const int width = int(std::ceil((b.max.x - b.min.x) / cs));
  const int height = int(std::ceil((b.max.y - b.min.y) / cs));
  rcContext ctx(false);
  const float bmin[3] = {b.min.x, -1.0f, b.min.y};
  const float bmax[3] = {b.min.x + float(width) * cs, 1.0f, b.min.y + float(height) * cs};
  Owned<rcHeightfield, rcFreeHeightField> hf(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *hf, width, height, bmin, bmax, cs, ch)) return -1;
  for (const NavZone& z : g.zones) {
    const Rect& r = z.ground;
    const float verts[12] = {r.min.x, 0, r.min.y, r.max.x, 0, r.min.y,
                             r.max.x, 0, r.max.y, r.min.x, 0, r.max.y};
    const int tris[6] = {0, 1, 2, 0, 2, 3};
    const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *hf, walkable_climb)) return -1;
  }
  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, walkable_height, walkable_climb, *hf, *chf)) return -1;
  hf.reset();
  for (const NavObstacle& o : g.obstacles) {
    const float lo[3] = {o.box.min.x, -1.0f, o.box.min.y};
    const float hi[3] = {o.box.max.x, 1.0f, o.box.max.y};
    rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, int(std::ceil(radius / cs)), *chf)) return -1;
  if (!rcBuildDistanceField(&ctx, *chf)) return -1;
  if (!rcBuildRegions(&ctx, *chf, 0, 8, 400)) return -1;
  Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, 1.0f, int(12.0f / cs), *cset)) return -1;
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh)) return -1;
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, 6.0f * cs, ch, *dmesh)) return -1;
  chf.reset();
  cset.reset();
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = float(walkable_height) * ch;
  params.walkableRadius = radius;
  params.walkableClimb = float(walkable_climb) * ch;
  std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
  std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
  params.cs = cs;
  params.ch = ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return -1;
  Owned<dtNavMesh, dtFreeNavMesh> nav(dtAllocNavMesh());
  if (dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return -1;
  }
  return pmesh->npolys;
}

void baseline(benchmark::State& state) {
  const NavGeometry& g = map_geometry();
  int polygons = 0;
  bench::start_counting_bytes();
  for (auto _ : state) {
    polygons = solo_build(g, town::kNavAgentRadius);
    if (polygons < 0) {
      state.SkipWithError("the single-tile build failed");
      return;
    }
  }
  report_peak(state);
  state.counters["polygons"] = polygons;
}

BENCHMARK(baseline)->Name("navmesh/baseline/map")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ours)->Name("navmesh/ours/map")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ck::engine
