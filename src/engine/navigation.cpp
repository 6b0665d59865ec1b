#include "engine/navigation.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include "engine/navigation_ground.hpp"
#include "engine/numbers.hpp"
#include "engine/wraps.hpp"

namespace ck::engine {
namespace {

// Vertical layout of the flat world in Recast: ground at y = 0 inside a thin heightfield.
constexpr float kCellHeight = 0.1f;
constexpr float kFloorMin = -1.0f;
constexpr float kFloorMax = 1.0f;
constexpr int kWalkableHeight = 20;  // cells of kCellHeight: nothing hangs over the ground
constexpr int kWalkableClimb = 2;
constexpr int kMaxGridSide = 4096;  // poly mesh vertices are 16-bit cell coordinates
constexpr int kMinRegionArea = 8;   // cells; smaller islands are dropped
constexpr int kMergeRegionArea = 400;
constexpr float kMaxContourError = 1.0f;  // cells
constexpr float kMaxEdgeLength = 12.0f;   // world units, keeps polygons compact for path sharing
// Zones built at once. A few threads cut a map's build time several times over; more mostly add
// the memory of the builds in flight.
constexpr std::size_t kMaxBuildThreads = 4;
constexpr int kMaxZoneGridCells = 65536;

// The cores this process may run on: a process pinned to one core builds its zones one after the
// other, as threads taking turns on a core only add their switches and the memory of the builds
// in flight.
std::size_t usable_cores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    return std::max<std::size_t>(1, std::size_t(CPU_COUNT(&set)));
  }
#endif
  return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

bool finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// Keeps Recast's last error message so build() can report it.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string last_error;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) last_error.assign(msg, std::size_t(std::max(len, 0)));
  }
};

}  // namespace

// ---- Flat ground ----

namespace {
// Zeroed, and freed by the library's own free functions.
template <class T>
T* recast_array(std::size_t n) {
  void* p = rcAlloc(sizeof(T) * std::max<std::size_t>(n, 1), RC_ALLOC_PERM);
  if (p) std::memset(p, 0, sizeof(T) * std::max<std::size_t>(n, 1));
  return static_cast<T*>(p);
}
}  // namespace

bool build_flat_ground(rcContext& ctx, int width, int height, const float* bmin, const float* bmax,
                       float cell_size, float cell_height, int walkable_height, int walkable_climb,
                       rcCompactHeightfield& chf) {
  // A 3 x 3 patch built the library's way gives the span every column gets.
  constexpr int kPatch = 3;
  const float patch_max[3] = {bmin[0] + kPatch * cell_size, bmax[1], bmin[2] + kPatch * cell_size};
  Owned<rcHeightfield, rcFreeHeightField> hf(rcAllocHeightfield());
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, kPatch, kPatch, bmin, patch_max, cell_size, cell_height)) {
    return false;
  }
  const float ground[12] = {bmin[0],      0, bmin[2],      patch_max[0], 0, bmin[2],
                            patch_max[0], 0, patch_max[2], bmin[0],      0, patch_max[2]};
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> patch(rcAllocCompactHeightfield());
  if (!rcRasterizeTriangles(&ctx, ground, 4, tris, areas, 2, *hf, walkable_climb) || !patch ||
      !rcBuildCompactHeightfield(&ctx, walkable_height, walkable_climb, *hf, *patch)) {
    return false;
  }
  const int middle = kPatch + 1;
  if (patch->spanCount != kPatch * kPatch || patch->cells[middle].count != 1) return false;
  const rcCompactSpan model = patch->spans[patch->cells[middle].index];
  const bool joined = rcGetCon(model, 0) != RC_NOT_CONNECTED;

  const std::size_t cells = std::size_t(width) * std::size_t(height);
  chf.width = width;
  chf.height = height;
  chf.spanCount = int(cells);
  chf.walkableHeight = walkable_height;
  chf.walkableClimb = walkable_climb;
  chf.borderSize = 0;
  chf.maxDistance = 0;
  chf.maxRegions = 0;
  std::copy(bmin, bmin + 3, chf.bmin);
  std::copy(bmax, bmax + 3, chf.bmax);
  chf.bmax[1] += float(walkable_height) * cell_height;
  chf.cs = cell_size;
  chf.ch = cell_height;
  chf.cells = recast_array<rcCompactCell>(cells);
  chf.spans = recast_array<rcCompactSpan>(cells);
  chf.areas = recast_array<unsigned char>(cells);
  if (!chf.cells || !chf.spans || !chf.areas) return false;
  std::memset(chf.areas, RC_WALKABLE_AREA, cells);
  for (int z = 0; z < height; ++z) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = std::size_t(z) * std::size_t(width) + std::size_t(x);
      chf.cells[i].index = unsigned(i);
      chf.cells[i].count = 1;
      rcCompactSpan& s = chf.spans[i];
      s.y = model.y;
      s.h = model.h;
      s.reg = 0;
      // Each direction's six bits of the connections, as rcSetCon lays them out (built here in
      // unsigned arithmetic: the library's inline helper converts a negative mask).
      unsigned con = 0;
      for (int dir = 0; dir < 4; ++dir) {
        const int nx = x + rcGetDirOffsetX(dir), nz = z + rcGetDirOffsetY(dir);
        const bool inside = nx >= 0 && nz >= 0 && nx < width && nz < height;
        const unsigned link = inside && joined ? 0u : unsigned(RC_NOT_CONNECTED);
        con |= (link & 0x3fu) << (6u * unsigned(dir));
      }
      s.con = con;
    }
  }
  return true;
}

struct NavMesh::Detour {
  Owned<dtNavMesh, dtFreeNavMesh> mesh{dtAllocNavMesh()};
  Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query{dtAllocNavMeshQuery()};
  dtQueryFilter filter;
  dtPolyRef base = 0;
  std::vector<dtPolyRef> polys;  // findPath buffer
  std::vector<float> straight;   // findStraightPath buffer
};

NavMesh::Zone::Zone() = default;
NavMesh::Zone::Zone(Zone&&) noexcept = default;
NavMesh::Zone& NavMesh::Zone::operator=(Zone&&) noexcept = default;
NavMesh::Zone::~Zone() = default;

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

dtNavMesh* NavMesh::detour_mesh(std::size_t zone) {
  return zone < zones_.size() ? zones_[zone].detour->mesh.get() : nullptr;
}

int NavMesh::zone_at(Vec2 p) const {
  const Zone* z = zone_of(p);
  return z ? int(z - zones_.data()) : -1;
}

const NavMesh::Zone* NavMesh::search_zone(Vec2 p) const {
  for (const Zone& z : zones_) {
    const Rect& g = z.ground;
    if (p.x >= g.min.x && p.y >= g.min.y && p.x < g.max.x && p.y < g.max.y) return &z;
  }
  return nullptr;
}

const NavMesh::Zone& NavMesh::zone_of_poly(std::uint32_t poly) const {
  // The last zone whose first number lies below `poly` (numbers start at first_poly + 1).
  auto it = std::partition_point(zones_.begin(), zones_.end(),
                                 [poly](const Zone& z) { return z.first_poly < poly; });
  return *(it - 1);
}

void NavMesh::clear() {
  zones_.clear();
  zone_grid_.clear();
  bounds_ = {};
  cell_size_ = 0.0f;
  polygon_count_ = 0;
  grid_inv_cell_ = 0.0f;
  grid_width_ = grid_height_ = 0;
}

bool NavMesh::build(const NavBuildSettings& settings, std::span<const NavObstacle> obstacles) {
  const NavZone zone{settings.bounds, settings.cell_size};
  return build(std::span(&zone, 1), settings.agent_radius, obstacles);
}

bool NavMesh::build(std::span<const NavZone> zones, float agent_radius,
                    std::span<const NavObstacle> obstacles) {
  clear();
  ++version_;
  error_.clear();
  auto fail = [this](std::string message) {
    clear();
    error_ = std::move(message);
    return false;
  };

  if (zones.empty()) return fail("navigation has no zones");
  if (zones.size() >= kSeveralZones) return fail("navigation has too many zones");
  if (!(agent_radius >= 0.0f) || !std::isfinite(agent_radius)) {
    return fail("navigation agent radius must not be negative");
  }
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const Rect& o = obstacles[i].box;
    if (!finite(o.min) || !finite(o.max) || o.min.x > o.max.x || o.min.y > o.max.y) {
      return fail(format("navigation obstacle {0} has an inverted or non-finite box", i));
    }
  }
  // Zones do not share ground: a point belongs to one zone.
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const Rect& a = zones[i].ground;
    for (std::size_t j = i + 1; j < zones.size(); ++j) {
      const Rect& b = zones[j].ground;
      if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y) {
        return fail(format("navigation zones {0} and {1} overlap", i, j));
      }
    }
  }

  // The zones are independent Recast builds: a few threads take them in turn. Each result lands
  // in its own slot, so the mesh does not depend on which thread built what.
  std::vector<Zone> built(zones.size());
  std::vector<std::string> errors(zones.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < zones.size();) {
      errors[i] = build_zone(zones[i], agent_radius, obstacles, built[i]);
    }
  };
  const std::size_t threads =
      std::min<std::size_t>({zones.size(), kMaxBuildThreads, usable_cores()});
  {
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
      // Without another thread this one builds every zone itself.
      try {
        helpers.emplace_back(work);
      } catch (const std::system_error&) {
        break;
      }
    }
    work();
  }
  for (std::size_t i = 0; i < zones.size(); ++i) {
    if (errors[i].empty()) continue;
    return fail(zones.size() == 1 ? errors[i] : format("navigation zone {0}: {1}", i, errors[i]));
  }

  // Number the polygons across the zones, and find the map's bounds and finest cell.
  std::uint32_t first = 0;
  bounds_ = built.front().ground;
  cell_size_ = built.front().cell_size;
  for (Zone& z : built) {
    z.first_poly = first;
    if (first > 0) {
      for (std::uint32_t& c : z.raster) c += c != 0 ? first : 0;
    }
    first += std::uint32_t(z.polygon_count);
    bounds_.min = {std::min(bounds_.min.x, z.ground.min.x),
                   std::min(bounds_.min.y, z.ground.min.y)};
    bounds_.max = {std::max(bounds_.max.x, z.ground.max.x),
                   std::max(bounds_.max.y, z.ground.max.y)};
    cell_size_ = std::min(cell_size_, z.cell_size);
  }
  polygon_count_ = int(first);
  agent_radius_ = agent_radius;
  zones_ = std::move(built);

  // The zone grid: cells of at least a unit, no more than kMaxZoneGridCells of them.
  const Vec2 size = bounds_.max - bounds_.min;
  const float cell = std::max(1.0f, std::sqrt(size.x * size.y / float(kMaxZoneGridCells)) * 1.01f);
  grid_inv_cell_ = 1.0f / cell;
  grid_width_ = std::max(1, int(std::ceil(size.x * grid_inv_cell_)));
  grid_height_ = std::max(1, int(std::ceil(size.y * grid_inv_cell_)));
  zone_grid_.assign(std::size_t(grid_width_) * std::size_t(grid_height_), kNoZone);
  auto column = [&](float x) {
    return std::clamp(int((x - bounds_.min.x) * grid_inv_cell_), 0, grid_width_ - 1);
  };
  auto row = [&](float y) {
    return std::clamp(int((y - bounds_.min.y) * grid_inv_cell_), 0, grid_height_ - 1);
  };
  for (std::size_t i = 0; i < zones_.size(); ++i) {
    const Rect& g = zones_[i].ground;
    for (int y = row(g.min.y); y <= row(g.max.y); ++y) {
      for (int x = column(g.min.x); x <= column(g.max.x); ++x) {
        std::uint16_t& c = zone_grid_[std::size_t(y) * std::size_t(grid_width_) + std::size_t(x)];
        c = c == kNoZone ? std::uint16_t(i) : kSeveralZones;
      }
    }
  }
  return true;
}

std::string NavMesh::build_zone(const NavZone& zone, float agent_radius,
                                std::span<const NavObstacle> obstacles, Zone& out) {
  const Rect& b = zone.ground;
  const float cs = zone.cell_size;
  if (!finite(b.min) || !finite(b.max)) return "navigation bounds are not finite";
  if (!(b.max.x > b.min.x && b.max.y > b.min.y)) return "navigation bounds are empty";
  if (!(cs > 0.0f) || !std::isfinite(cs)) return "navigation cell size must be positive";
  // The small slack keeps an exact multiple of the cell size from gaining a column.
  const double gw = std::ceil(double(b.max.x - b.min.x) / cs - 1e-4);
  const double gh = std::ceil(double(b.max.y - b.min.y) / cs - 1e-4);
  if (gw > kMaxGridSide || gh > kMaxGridSide) {
    return format("navigation grid of {0} x {1} cells is larger than {2} x {2}", gw, gh,
                  kMaxGridSide);
  }
  const int width = std::max(1, int(gw));
  const int height = std::max(1, int(gh));
  const int erosion = int(std::ceil(agent_radius / cs - 1e-4f));
  if (erosion >= 255) return "navigation agent radius is too large for the cell size";

  BuildContext ctx;
  auto recast_fail = [&](const char* stage) {
    return format("navigation mesh build failed at {0}: {1}", stage,
                  ctx.last_error.empty() ? std::string("no details") : ctx.last_error);
  };

  const float bmin[3] = {b.min.x, kFloorMin, b.min.y};
  const float bmax[3] = {b.min.x + float(width) * cs, kFloorMax, b.min.y + float(height) * cs};
  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !build_flat_ground(ctx, width, height, bmin, bmax, cs, kCellHeight, kWalkableHeight,
                                 kWalkableClimb, *chf)) {
    return recast_fail("compact heightfield");
  }

  for (const NavObstacle& o : obstacles) {
    // Only the obstacles on this zone's ground.
    if (o.box.max.x < b.min.x || o.box.min.x > bmax[0] || o.box.max.y < b.min.y ||
        o.box.min.y > bmax[2]) {
      continue;
    }
    if (o.circle) {
      const Vec2 c = o.box.center();
      const float r = 0.5f * std::min(o.box.max.x - o.box.min.x, o.box.max.y - o.box.min.y);
      const float base[3] = {c.x, kFloorMin, c.y};
      // Recast tests cell centres; half a cell diagonal more blocks every cell the disc touches.
      rcMarkCylinderArea(&ctx, base, r + 0.7072f * cs, kFloorMax - kFloorMin, RC_NULL_AREA, *chf);
    } else {
      const float lo[3] = {o.box.min.x, kFloorMin, o.box.min.y};
      const float hi[3] = {o.box.max.x, kFloorMax, o.box.max.y};
      rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *chf);
    }
  }
  if (erosion > 0 && !rcErodeWalkableArea(&ctx, erosion, *chf)) return recast_fail("erosion");
  if (!rcBuildDistanceField(&ctx, *chf)) return recast_fail("distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, kMinRegionArea, kMergeRegionArea)) {
    return recast_fail("regions");
  }
  Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, kMaxContourError, int(kMaxEdgeLength / cs), *cset)) {
    return recast_fail("contours");
  }
  const std::string no_ground = "no walkable ground is left once the obstacles are cut out";
  if (cset->nconts == 0) return no_ground;
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh)) {
    return recast_fail("polygon mesh");
  }
  chf.reset();
  cset.reset();
  if (pmesh->npolys == 0) return no_ground;
  // Detour's default filter skips polygons without flags.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

  // No detail mesh: the ground is flat, and Detour triangulates the polygons themselves.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.walkableHeight = float(kWalkableHeight) * kCellHeight;
  params.walkableRadius = agent_radius;
  params.walkableClimb = float(kWalkableClimb) * kCellHeight;
  std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
  std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
  params.cs = cs;
  params.ch = kCellHeight;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int data_size = 0;
  if (!dtCreateNavMeshData(&params, &data, &data_size)) {
    return "navigation mesh build failed at Detour data: mesh too large for one tile";
  }
  auto detour = std::make_unique<Detour>();
  if (!detour->mesh || !detour->query) {
    dtFree(data);
    return "navigation mesh build failed: out of memory";
  }
  if (dtStatusFailed(detour->mesh->init(data, data_size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return "navigation mesh build failed at Detour mesh";
  }
  // A node per polygon: A* never runs out of nodes and reports a far goal as unreachable.
  const int nodes = std::clamp(pmesh->npolys + 1, 2048, 65535);
  if (dtStatusFailed(detour->query->init(detour->mesh.get(), nodes))) {
    return "navigation mesh build failed at Detour query";
  }
  const dtNavMesh& nav = *detour->mesh;
  detour->base = nav.getPolyRefBase(nav.getTile(0));
  detour->polys.resize(std::size_t(nodes));
  detour->straight.resize(3 * (std::size_t(nodes) + 2));

  // Raster: a cell is walkable when a polygon covers part of it, so that every straight line
  // inside the mesh crosses walkable cells only. Polygon vertices lie on cell corners; the
  // overlap test (no edge of the polygon has the whole cell on its outer side) is exact.
  std::vector<std::uint32_t> raster(std::size_t(width) * std::size_t(height), 0);
  const int nvp = pmesh->nvp;
  for (int p = 0; p < pmesh->npolys; ++p) {
    const unsigned short* poly = &pmesh->polys[std::size_t(p) * 2 * std::size_t(nvp)];
    long long vx[DT_VERTS_PER_POLYGON], vz[DT_VERTS_PER_POLYGON];
    int n = 0;
    int x0 = width, x1 = 0, z0 = height, z1 = 0;
    for (int j = 0; j < nvp && poly[j] != RC_MESH_NULL_IDX; ++j, ++n) {
      const unsigned short* v = &pmesh->verts[std::size_t(poly[j]) * 3];
      vx[n] = v[0];
      vz[n] = v[2];
      x0 = std::min<int>(x0, v[0]);
      x1 = std::max<int>(x1, v[0]);
      z0 = std::min<int>(z0, v[2]);
      z1 = std::max<int>(z1, v[2]);
    }
    long long area = 0;
    for (int j = 0; j < n; ++j) {
      const int k = (j + 1) % n;
      area += vx[j] * vz[k] - vx[k] * vz[j];
    }
    const long long sign = area >= 0 ? 1 : -1;
    // A cell overlaps the polygon when, for every edge, some corner of the cell lies strictly on
    // the inner side. The side is a linear function of the corner, so the corner furthest inside
    // is the same for every cell: one test per edge, stepped along the row by a constant.
    long long row_value[DT_VERTS_PER_POLYGON];  // at the best corner of cell (x0, z)
    long long step_x[DT_VERTS_PER_POLYGON];
    long long step_z[DT_VERTS_PER_POLYGON];
    int best_x[DT_VERTS_PER_POLYGON], best_z[DT_VERTS_PER_POLYGON];
    for (int j = 0; j < n; ++j) {
      const int k = (j + 1) % n;
      step_x[j] = -(vz[k] - vz[j]) * sign;  // the inner side grows along x by this much
      step_z[j] = (vx[k] - vx[j]) * sign;
      best_x[j] = step_x[j] > 0 ? 1 : 0;
      best_z[j] = step_z[j] > 0 ? 1 : 0;
    }
    const int x_end = std::min(x1, width);
    for (int z = z0; z < std::min(z1, height); ++z) {
      for (int j = 0; j < n; ++j) {
        row_value[j] = step_x[j] * (x0 + best_x[j] - vx[j]) + step_z[j] * (z + best_z[j] - vz[j]);
      }
      std::uint32_t* cells = &raster[std::size_t(z) * std::size_t(width)];
      for (int x = x0; x < x_end; ++x) {
        bool overlaps = true;
        for (int j = 0; j < n; ++j) {
          overlaps = overlaps && row_value[j] > 0;
          row_value[j] += step_x[j];
        }
        std::uint32_t& cell = cells[x];
        if (overlaps && cell == 0) cell = std::uint32_t(p) + 1;
      }
    }
  }

  out.ground = b;
  out.cell_size = cs;
  out.inv_cell = 1.0f / cs;
  out.width = width;
  out.height = height;
  out.polygon_count = pmesh->npolys;
  out.raster = std::move(raster);
  out.detour = std::move(detour);
  return {};
}

bool NavMesh::snap(Vec2 p, Vec2& out, std::uint32_t& poly) const {
  if (!finite(p) || !ready()) return false;
  const Zone* zone = zone_of(p);
  if (!zone) {
    // Off every zone's ground: onto the nearest zone.
    float best = std::numeric_limits<float>::max();
    for (const Zone& z : zones_) {
      const Rect& g = z.ground;
      const Vec2 clamped{std::clamp(p.x, g.min.x, g.max.x), std::clamp(p.y, g.min.y, g.max.y)};
      const float d = length_squared(p - clamped);
      if (d < best) {
        best = d;
        zone = &z;
      }
    }
  }
  return snap_in(*zone, p, out, poly);
}

bool NavMesh::snap_in(const Zone& zone, Vec2 p, Vec2& out, std::uint32_t& poly) const {
  if (std::uint32_t c = zone.poly_at(p)) {
    out = p;
    poly = c;
    return true;
  }
  const Rect& b = zone.ground;
  const Vec2 clamped{std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y)};
  const float far = std::max(b.max.x - b.min.x, b.max.y - b.min.y) + length(p - clamped) + 1.0f;
  const float center[3] = {p.x, 0.0f, p.y};
  const Detour& d = *zone.detour;
  dtPolyRef ref = 0;
  float nearest[3] = {};
  // Small boxes first: Detour's nearest-polygon query costs grow with the box.
  for (float e : {1.0f, 4.0f, 16.0f, far}) {
    const float extents[3] = {e, 1.0f, e};
    d.query->findNearestPoly(center, extents, &d.filter, &ref, nearest);
    if (ref != 0) break;
  }
  if (ref == 0) return false;
  const Vec2 q{nearest[0], nearest[2]};
  if (std::uint32_t c = zone.poly_at(q)) {
    out = q;
    poly = c;
    return true;
  }
  // The closest point lies on a polygon edge whose cell the raster gave to no polygon: take the
  // closest point of the nearest raster cell that is walkable.
  const float cs = zone.cell_size;
  const int cx = std::clamp(int((q.x - b.min.x) * zone.inv_cell), 0, zone.width - 1);
  const int cz = std::clamp(int((q.y - b.min.y) * zone.inv_cell), 0, zone.height - 1);
  float best = std::numeric_limits<float>::max();
  for (int r = 1; r <= 4 && best == std::numeric_limits<float>::max(); ++r) {
    for (int z = cz - r; z <= cz + r; ++z) {
      for (int x = cx - r; x <= cx + r; ++x) {
        if (std::max(std::abs(x - cx), std::abs(z - cz)) != r) continue;
        if (x < 0 || z < 0 || x >= zone.width || z >= zone.height) continue;
        const std::uint32_t c =
            zone.raster[std::size_t(z) * std::size_t(zone.width) + std::size_t(x)];
        if (c == 0) continue;
        const float inset = cs * 1e-3f;
        const float lx = b.min.x + float(x) * cs, lz = b.min.y + float(z) * cs;
        const Vec2 in{std::clamp(q.x, lx + inset, lx + cs - inset),
                      std::clamp(q.y, lz + inset, lz + cs - inset)};
        const float dist = length_squared(in - q);
        if (dist < best && zone.poly_at(in) == c) {
          best = dist;
          out = in;
          poly = c;
        }
      }
    }
  }
  return best != std::numeric_limits<float>::max();
}

Vec2 NavMesh::nearest_walkable(Vec2 p) const {
  Vec2 out;
  std::uint32_t poly = 0;
  return snap(p, out, poly) ? out : p;
}

bool NavMesh::plan(std::uint32_t start_poly, Vec2 start, std::uint32_t end_poly, Vec2 end,
                   std::vector<Vec2>& corners, bool& complete) const {
  corners.clear();
  complete = false;
  if (!ready() || start_poly == 0 || end_poly == 0) return false;
  const Zone& zone = zone_of_poly(start_poly);
  // Nothing walks between zones: an end in another zone is reached as far as the start's zone
  // allows, at its point closest to that end.
  const bool other_zone = &zone_of_poly(end_poly) != &zone;
  if (other_zone && !snap_in(zone, end, end, end_poly)) return false;
  ++path_queries_;
  Detour& d = *zone.detour;
  const dtPolyRef start_ref = d.base | dtPolyRef(start_poly - 1 - zone.first_poly);
  const dtPolyRef end_ref = d.base | dtPolyRef(end_poly - 1 - zone.first_poly);
  const float spos[3] = {start.x, 0.0f, start.y};
  float epos[3] = {end.x, 0.0f, end.y};
  int count = 0;
  const dtStatus found = d.query->findPath(start_ref, end_ref, spos, epos, &d.filter,
                                           d.polys.data(), &count, int(d.polys.size()));
  if (dtStatusFailed(found) || count == 0) return false;
  complete = !other_zone && d.polys[std::size_t(count) - 1] == end_ref;
  if (d.polys[std::size_t(count) - 1] != end_ref) {
    const float want[3] = {epos[0], epos[1], epos[2]};
    d.query->closestPointOnPoly(d.polys[std::size_t(count) - 1], want, epos, nullptr);
  }
  int points = 0;
  const int max_points = int(d.straight.size() / 3);
  const dtStatus straight = d.query->findStraightPath(
      spos, epos, d.polys.data(), count, d.straight.data(), nullptr, nullptr, &points, max_points);
  if (dtStatusFailed(straight) || points == 0) {
    complete = false;
    return false;
  }
  if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) complete = false;
  // Grown ahead, so that the paths of a crowd, recycled one after the other, settle on enough room
  // and stop allocating.
  if (corners.capacity() < std::size_t(points)) {
    corners.reserve(std::max({std::size_t(points), 2 * corners.capacity(), std::size_t(16)}));
  }
  for (int i = 0; i < points; ++i) {
    corners.push_back({d.straight[std::size_t(i) * 3], d.straight[std::size_t(i) * 3 + 2]});
  }
  return true;
}

std::vector<Vec2> NavMesh::path(Vec2 from, Vec2 to, bool allow_partial) const {
  Vec2 start, end;
  std::uint32_t start_poly = 0, end_poly = 0;
  if (!snap(from, start, start_poly) || !snap(to, end, end_poly)) return {};
  std::vector<Vec2> corners;
  bool complete = false;
  if (!plan(start_poly, start, end_poly, end, corners, complete)) return {};
  if (!complete && !allow_partial) return {};
  return corners;
}
std::vector<Vec2> NavMesh::find_path(Vec2 from, Vec2 to) const {
  return path(from, to, false);
}

std::vector<Vec2> NavMesh::find_path_toward(Vec2 from, Vec2 to) const {
  return path(from, to, true);
}

// ---------------------------------------------------------------------------------------------

namespace {

constexpr float kDestinationQuantum = 1.0f;  // destinations this close share a path
constexpr float kLead = 1.0f;  // the point followed runs this far ahead along the path
constexpr float kReach =
    0.3f;  // a point steered for is reached this close (a corner: or within the radius)
constexpr float kSightRange = 8.0f;  // how far along a line a look checks the raster
// A look lets through a few unwalkable samples in a row (1.5 cells): a move slides past such a
// clip of a corner, while unwalkable ground across the way is wider (obstacle plus twice the
// erosion).
constexpr int kClip = 3;
constexpr std::uint32_t kSightEvery = 10;  // steps between two looks of one agent
constexpr float kPushShare = 0.4f;         // of an overlap, undone by each agent per step
constexpr float kSidestep = 0.5f;          // sideways push around a neighbour ahead, per overlap
constexpr int kMaxGridCells = 65536;
constexpr float kMinGridCell = 0.5f;
// Fewer agents than one per this many cells of the grids they stand on: sorted, not counted.
constexpr std::size_t kSparseCellsPerAgent = 16;
// The crowd at the crystal. A walker that presses into a standing neighbour of its own queue
// (one straight ahead of it, within 30 degrees of its way, and going its way within 30 degrees)
// by this share of their contact distance stops and waits; so a pile grows outward at a bounded
// density instead of squeezing ever more agents into the same cells, where every step would
// cost more. Neighbours off to the side are slid past as before, which fills the pile's gaps;
// and two waiting agents whose ways differ by more than 60 degrees cannot wait for each other.
constexpr float kWaitOverlap = 0.3f;
constexpr float kAheadCos = 0.866f;
constexpr float kQueueCos = 0.866f;
// A waiting agent looks again every so many steps (staggered by slot): when the way has cleared
// it walks on. Between looks it costs nothing but its place in the neighbour grid.
constexpr std::uint32_t kWaitLookEvery = 8;
// At most this many neighbours are examined per agent and step, nearest cells first, so a
// pathologically dense spot (agents created on top of each other) cannot cost quadratic work.
constexpr std::uint32_t kMaxNeighbours = 32;
// An agent that has not come this much closer to the corner it heads for, nor moved on to the
// next segment, for this many steps (2 s) is stuck.
constexpr float kProgress = 0.25f;
constexpr std::uint16_t kStuckSteps = 100;

float distance_squared_to_segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = length_squared(ab);
  const float t = len2 > 0.0f ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return length_squared(p - (a + ab * t));
}

// Opposite directions for the two agents of a pair standing on the same point.
Vec2 tie_direction(std::uint32_t a, std::uint32_t b) {
  static constexpr Vec2 kDirs[8] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                    {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
  const Vec2 d = kDirs[(a ^ b) & 7u];
  return a < b ? d : Vec2{-d.x, -d.y};
}

}  // namespace

bool NavMesh::clear_line(Vec2 from, Vec2 to, float range, int clip) const {
  const Vec2 delta = to - from;
  const float len = length(delta);
  if (len <= 0.0f) return true;
  const float checked = std::min(len, range);
  // A line runs in the zone it starts in (nothing crosses into another), sampled by that zone's
  // cell.
  const Zone* zone = zone_of(from);
  if (!zone) return false;
  const int samples = int(std::ceil(checked / (0.5f * zone->cell_size)));
  int run = 0;
  for (int i = 1; i <= samples; ++i) {
    const Vec2 p = from + delta * (checked / len * float(i) / float(samples));
    run = zone->poly_at(p) != 0 ? 0 : run + 1;
    if (run > clip) return false;
  }
  return true;
}

// Detour's corners lie on the mesh border, and an agent aiming at one exactly ends up sliding
// along that border. Move each turn a little away from the obstacle it turns around: out of
// the turn, along the bisector, as long as the legs to both neighbours stay on the raster.
void NavAgents::inset_corners(std::vector<Vec2>& corners) const {
  if (corners.size() < 3) return;
  const float cell = mesh_->cell_size();
  const float everywhere = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    const Vec2 before = corners[i - 1], c = corners[i], after = corners[i + 1];
    const Vec2 away = normalized(normalized(c - before) - normalized(after - c));
    if (away == Vec2{}) continue;
    for (float amount : {1.5f * cell, 0.75f * cell}) {
      const Vec2 moved = c + away * amount;
      if (mesh_->is_walkable(moved) && mesh_->clear_line(before, moved, everywhere, 0) &&
          mesh_->clear_line(moved, after, everywhere, 0)) {
        corners[i] = moved;
        break;
      }
    }
  }
}

CK_WRAPS std::size_t NavAgents::PathKeyHash::operator()(const PathKey& k) const {
  std::uint64_t h = (std::uint64_t(k.start_poly) << 32) | k.end_poly;
  h ^= (std::uint64_t(std::uint32_t(k.qx)) << 32 | std::uint32_t(k.qy)) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return std::size_t(h);
}

NavAgents::NavAgents(const NavMesh& mesh) : mesh_(&mesh), mesh_version_(mesh.version()) {
  configure_grid();
}

NavAgents::Agent* NavAgents::find(AgentId id) {
  if (id.index >= agents_.size()) return nullptr;
  Agent& a = agents_[id.index];
  return a.alive && a.generation == id.generation ? &a : nullptr;
}

const NavAgents::Agent* NavAgents::find(AgentId id) const {
  return const_cast<NavAgents*>(this)->find(id);
}

bool NavAgents::contains(AgentId id) const {
  return find(id) != nullptr;
}

AgentId NavAgents::add(Vec2 position, float speed, float radius) {
  std::uint32_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = std::uint32_t(agents_.size());
    agents_.emplace_back();
    free_slots_.reserve(agents_.capacity());  // freeing never allocates
    agent_cell_.push_back(0);
    agent_grid_.push_back(0);
    grow_for_agents(agents_.size());
  }
  Agent& a = agents_[slot];
  const std::uint32_t generation = a.generation;
  a = Agent{};
  a.generation = generation;
  a.alive = true;
  a.position = mesh_->nearest_walkable(finite(position) ? position : Vec2{});
  a.speed = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
  a.radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
  ++alive_;
  if (a.radius > max_radius_) {
    max_radius_ = a.radius;
    configure_grid();
  }
  return {slot, generation};
}

void NavAgents::reserve(std::size_t agents) {
  if (agents <= agents_.capacity()) return;
  agents_.reserve(agents);
  free_slots_.reserve(agents);
  agent_cell_.reserve(agents);
  agent_grid_.reserve(agents);
  grow_for_agents(agents);
}

void NavAgents::grow_for_agents(std::size_t agents) {
  // Each path is held by an agent, and a new one is fetched before the old is let go: one more
  // path than agents, each with room for a usual path's corners, made with the agent rather than
  // when a crowd pushed into new polygons asks for paths.
  const std::size_t room = std::max(agents, agents_.capacity());
  if (paths_.capacity() < room + 1) {
    paths_.reserve(room + 1);
    free_paths_.reserve(room + 1);
  }
  while (paths_.size() < agents + 1) paths_.emplace_back().corners.reserve(kCornersReserved);
  if (sorted_slot_.capacity() >= room) return;
  // The step's arrays, as push_back would grow them, but here rather than in a step.
  sorted_position_.reserve(room);
  sorted_velocity_.reserve(room);
  sorted_radius_.reserve(room);
  sorted_heading_.reserve(room);
  sorted_desired_.reserve(room);
  sorted_push_.reserve(room);
  sorted_side_.reserve(room);
  sorted_slot_.reserve(room);
  sorted_cell_.reserve(room);
  sorted_grid_.reserve(room);
  sorted_standing_.reserve(room);
  sorted_active_.reserve(room);
  sorted_blocked_.reserve(room);
  sort_keys_.reserve(room);
  rejoins_.reserve(room);
}

void NavAgents::remove(AgentId id) {
  Agent* a = find(id);
  if (!a) return;
  release(a->path);
  a->path = kNoPath;
  a->alive = false;
  ++a->generation;  // stales every id of this slot
  free_slots_.push_back(id.index);
  --alive_;
}

NavAgents::PathKey NavAgents::key_for(std::uint32_t start_poly, const Agent& a) const {
  return {start_poly, a.destination_poly,
          std::int32_t(std::floor(a.destination.x / kDestinationQuantum)),
          std::int32_t(std::floor(a.destination.y / kDestinationQuantum))};
}

std::uint32_t NavAgents::find_path_entry(const PathKey& key) const {
  if (path_table_.empty()) return kNoPath;
  const std::size_t mask = path_table_.size() - 1;
  for (std::size_t i = PathKeyHash{}(key)&mask;; i = (i + 1) & mask) {
    const std::uint32_t p = path_table_[i];
    if (p == kNoPath || paths_[p].key == key) return p;
  }
}

void NavAgents::insert_path_entry(std::uint32_t path) {
  if (2 * (path_count_ + 1) > path_table_.size()) {
    // Grown to twice the size and filled anew; the table never shrinks.
    std::vector<std::uint32_t> old = std::move(path_table_);
    path_table_.assign(std::max<std::size_t>(64, 2 * old.size()), kNoPath);
    path_count_ = 0;
    for (std::uint32_t p : old)
      if (p != kNoPath) insert_path_entry(p);
  }
  const std::size_t mask = path_table_.size() - 1;
  std::size_t i = PathKeyHash{}(paths_[path].key) & mask;
  while (path_table_[i] != kNoPath) i = (i + 1) & mask;
  path_table_[i] = path;
  ++path_count_;
}

void NavAgents::erase_path_entry(const PathKey& key) {
  if (path_table_.empty()) return;
  const std::size_t mask = path_table_.size() - 1;
  std::size_t i = PathKeyHash{}(key)&mask;
  while (path_table_[i] != kNoPath && !(paths_[path_table_[i]].key == key)) i = (i + 1) & mask;
  if (path_table_[i] == kNoPath) return;
  // Backward shift: each later entry of the run whose home lies at or before the hole moves
  // into it.
  std::size_t hole = i;
  for (std::size_t j = (hole + 1) & mask; path_table_[j] != kNoPath; j = (j + 1) & mask) {
    const std::size_t home = PathKeyHash{}(paths_[path_table_[j]].key) & mask;
    // Whether `home` lies cyclically in (hole, j]: then the entry stays.
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    path_table_[hole] = path_table_[j];
    hole = j;
  }
  path_table_[hole] = kNoPath;
  --path_count_;
}

std::uint32_t NavAgents::shared_path(std::uint32_t start_poly, const Agent& a) {
  if (start_poly == 0 || a.destination_poly == 0) return kNoPath;
  const PathKey key = key_for(start_poly, a);
  if (const std::uint32_t held = find_path_entry(key); held != kNoPath) return held;
  std::uint32_t p;
  if (!free_paths_.empty()) {
    p = free_paths_.back();
    free_paths_.pop_back();
  } else {
    p = paths_used_++;
    if (p == paths_.size()) paths_.emplace_back();
  }
  Path& path = paths_[p];
  if (!mesh_->plan(start_poly, a.position, a.destination_poly, a.destination, path.corners,
                   path.complete)) {
    free_paths_.push_back(p);
    return kNoPath;
  }
  inset_corners(path.corners);
  path.key = key;
  path.users = 0;
  insert_path_entry(p);
  return p;
}

void NavAgents::release(std::uint32_t p) {
  if (p == kNoPath) return;
  Path& path = paths_[p];
  if (--path.users > 0) return;
  erase_path_entry(path.key);
  path.corners.clear();
  free_paths_.push_back(p);
}

void NavAgents::attach(Agent& a, std::uint32_t p) {
  // Take the new path before letting go of the old one: it may be the same.
  if (p != kNoPath) ++paths_[p].users;
  release(a.path);
  a.path = p;
  a.arrived = false;
  if (p == kNoPath) return;
  const Path& path = paths_[p];
  // Detour's closest reachable point lies on the mesh border: move it onto the raster.
  set_goal(a, path.complete ? a.destination : mesh_->nearest_walkable(path.corners.back()));
  a.segment = 0;
  look(a);
}

bool NavAgents::look(Agent& a) const {
  // In order: the corner after next, so that a crowd turns as soon as it can and rounds a
  // corner over the width of the passage; the segment's end; a point ahead on the path; the
  // agent's foot on the path, to step back onto it; the start of the segment (for an agent
  // just given a path that is corner 0, where the first user stood: in its polygon and so in
  // straight reach). False when none is in sight.
  const std::uint32_t last = last_target(a);
  // Lines along the path may clip a cell where the path hugs an obstacle; the way back onto it
  // must be clear.
  auto seen = [&](Vec2 p) { return mesh_->clear_line(a.position, p, kSightRange, kClip); };
  auto clear = [&](Vec2 p) { return mesh_->clear_line(a.position, p, kSightRange, 0); };
  if (a.segment + 2 <= last && seen(target(a, a.segment + 2))) {
    ++a.segment;
    a.aim = Aim::kNext;
  } else if (last > 0 && seen(target(a, a.segment + 1))) {
    a.aim = Aim::kNext;
  } else if (seen(lead_point(a))) {
    a.aim = Aim::kAhead;
  } else if (clear(foot(a))) {
    a.aim = Aim::kFoot;
  } else {
    a.aim = Aim::kCorner;
    return clear(target(a, a.segment));
  }
  return true;
}

void NavAgents::set_goal(Agent& a, Vec2 goal) {
  a.goal = goal;
  // A path shared with nearby destinations ends at the first one; from there the agent's own
  // lies in the same polygon, in straight reach.
  a.goal_beyond = goal != paths_[a.path].corners.back();
}

std::uint32_t NavAgents::last_target(const Agent& a) const {
  return std::uint32_t(paths_[a.path].corners.size()) - (a.goal_beyond ? 0 : 1);
}

Vec2 NavAgents::target(const Agent& a, std::uint32_t i) const {
  return i >= last_target(a) ? a.goal : paths_[a.path].corners[i];
}

Vec2 NavAgents::foot(const Agent& a) const {
  const Vec2 from = target(a, a.segment), seg = target(a, a.segment + 1) - from;
  const float len = length(seg);
  return len > 0.0f ? from + seg * (along(a) / len) : from;
}

float NavAgents::along(const Agent& a) const {
  const Vec2 from = target(a, a.segment), seg = target(a, a.segment + 1) - from;
  const float len2 = length_squared(seg);
  if (len2 <= 0.0f) return 0.0f;
  return std::clamp(dot(a.position - from, seg) / std::sqrt(len2), 0.0f, std::sqrt(len2));
}

Vec2 NavAgents::lead_point(const Agent& a) const {
  const std::uint32_t last = last_target(a);
  if (last == 0) return a.goal;
  // From the agent's foot on its segment, kLead further along the path.
  std::uint32_t i = a.segment;
  Vec2 p = target(a, i);
  float ahead = kLead + along(a);
  while (i < last) {
    const Vec2 next = target(a, i + 1);
    const float len = length(next - p);
    if (len >= ahead) return p + (next - p) * (ahead / len);
    ahead -= len;
    p = next;
    ++i;
  }
  return a.goal;
}

void NavAgents::rejoin(Agent& a) {
  a.waiting = false;  // a new way: look at it at once
  a.since_progress = 0;
  a.best_to_corner = std::numeric_limits<float>::infinity();
  attach(a, shared_path(mesh_->poly_at(a.position), a));
}

void NavAgents::set_destination(AgentId id, Vec2 destination) {
  Agent* a = find(id);
  if (!a) return;
  Vec2 snapped;
  std::uint32_t poly = 0;
  if (!mesh_->snap(destination, snapped, poly)) {
    a->has_destination = true;
    a->requested = destination;
    a->destination_poly = 0;
    attach(*a, kNoPath);
    return;
  }
  const bool same = a->has_destination && a->path != kNoPath && poly == a->destination_poly &&
                    std::floor(snapped.x / kDestinationQuantum) ==
                        std::floor(a->destination.x / kDestinationQuantum) &&
                    std::floor(snapped.y / kDestinationQuantum) ==
                        std::floor(a->destination.y / kDestinationQuantum);
  const Vec2 previous = a->destination;
  a->has_destination = true;
  a->requested = destination;
  a->destination = snapped;
  a->destination_poly = poly;
  if (same) {
    if (paths_[a->path].complete) set_goal(*a, snapped);
    if (!(snapped == previous)) a->waiting = false;  // following a target that moves
    return;
  }
  rejoin(*a);
}

void NavAgents::stop(AgentId id) {
  if (Agent* a = find(id)) {
    a->stopped = true;
    a->velocity = {};
  }
}

void NavAgents::resume(AgentId id) {
  if (Agent* a = find(id)) a->stopped = false;
}

bool NavAgents::stopped(AgentId id) const {
  const Agent* a = find(id);
  return a && a->stopped;
}

void NavAgents::set_speed(AgentId id, float speed) {
  if (Agent* a = find(id); a && std::isfinite(speed)) a->speed = std::max(speed, 0.0f);
}

void NavAgents::warp(AgentId id, Vec2 position) {
  Agent* a = find(id);
  if (!a || !finite(position)) return;
  a->position = mesh_->nearest_walkable(position);
  a->velocity = {};
  if (a->has_destination) rejoin(*a);
}

Vec2 NavAgents::position(AgentId id) const {
  const Agent* a = find(id);
  return a ? a->position : Vec2{};
}

Vec2 NavAgents::velocity(AgentId id) const {
  const Agent* a = find(id);
  return a ? a->velocity : Vec2{};
}

bool NavAgents::arrived(AgentId id) const {
  const Agent* a = find(id);
  return a && a->arrived;
}

void NavAgents::rebind() {
  mesh_version_ = mesh_->version();
  // Every path is unused again, keeping its room for corners.
  free_paths_.clear();
  for (Path& path : paths_) {
    path.corners.clear();
    path.users = 0;
  }
  paths_used_ = 0;
  path_table_.assign(path_table_.size(), kNoPath);
  path_count_ = 0;
  configure_grid();
  for (Agent& a : agents_) {
    if (!a.alive) continue;
    a.path = kNoPath;
    a.position = mesh_->nearest_walkable(a.position);
    a.velocity = {};
    a.arrived = false;
    if (!a.has_destination) continue;
    Vec2 snapped;
    std::uint32_t poly = 0;
    a.destination_poly = 0;
    if (mesh_->snap(a.requested, snapped, poly)) {
      a.destination = snapped;
      a.destination_poly = poly;
    }
    rejoin(a);
  }
}

void NavAgents::configure_grid() {
  // Cells at least as wide as the largest contact distance, so the 3 x 3 cells around an agent
  // hold every neighbour it can touch; and few enough to clear each step.
  const float least = std::max(2.0f * max_radius_, kMinGridCell);
  grids_.clear();
  std::uint32_t cells = 0;
  auto add = [&](Vec2 origin, Vec2 size, float cell) {
    Grid g;
    g.origin = origin;
    g.inv_cell = 1.0f / cell;
    g.width = std::max(1, int(std::ceil(size.x / cell)));
    g.height = std::max(1, int(std::ceil(size.y / cell)));
    g.first_cell = cells;
    cells += std::uint32_t(g.width) * std::uint32_t(g.height);
    grids_.push_back(g);
  };
  for (const NavMesh::Zone& z : mesh_->zones_) {
    const Vec2 size = z.ground.max - z.ground.min;
    add(z.ground.min, size,
        std::max(least, std::sqrt(size.x * size.y / float(kMaxGridCells)) * 1.01f));
  }
  if (grids_.empty()) add({}, {least, least}, least);
  cell_start_.assign(std::size_t(cells) + 1, 0);
  cell_fill_.assign(cells, 0);
}

void NavAgents::build_grid() {
  sorted_position_.resize(alive_);
  sorted_velocity_.resize(alive_);
  sorted_radius_.resize(alive_);
  sorted_heading_.resize(alive_);
  sorted_desired_.resize(alive_);
  sorted_push_.resize(alive_);
  sorted_side_.resize(alive_);
  sorted_slot_.resize(alive_);
  sorted_cell_.resize(alive_);
  sorted_grid_.resize(alive_);
  sorted_standing_.resize(alive_);
  sorted_active_.resize(alive_);
  sorted_blocked_.resize(alive_);
  for (Grid& g : grids_) g.used = false;
  if (alive_ == 0) return;
  for (std::size_t s = 0; s < agents_.size(); ++s) {
    if (!agents_[s].alive) continue;
    const Vec2 p = agents_[s].position;
    const int zone = grids_.size() == 1 ? 0 : mesh_->zone_at(p);
    Grid& g = grids_[zone < 0 ? 0 : std::size_t(zone)];
    const float fx = (p.x - g.origin.x) * g.inv_cell;
    const float fy = (p.y - g.origin.y) * g.inv_cell;
    const int cx = fx <= 0.0f ? 0 : fx >= float(g.width - 1) ? g.width - 1 : int(fx);
    const int cy = fy <= 0.0f ? 0 : fy >= float(g.height - 1) ? g.height - 1 : int(fy);
    agent_cell_[s] = g.first_cell + std::uint32_t(cy * g.width + cx);
    agent_grid_[s] = std::uint32_t(&g - grids_.data());
    g.used = true;
  }
  // A few agents over a large grid (a run's usual state: a few dozen monsters in a town of
  // 65,536 cells) are sorted by (cell, slot) instead, and their neighbours' runs found by binary
  // search: the same order as the counting sort's, without touching every cell.
  std::size_t used_cells = 0;
  for (const Grid& g : grids_)
    if (g.used) used_cells += std::size_t(g.width) * std::size_t(g.height);
  sparse_ = alive_ * kSparseCellsPerAgent < used_cells;
  if (sparse_) {
    sort_keys_.clear();
    for (std::size_t s = 0; s < agents_.size(); ++s)
      if (agents_[s].alive) sort_keys_.push_back(std::uint64_t(agent_cell_[s]) << 32 | s);
    std::sort(sort_keys_.begin(), sort_keys_.end());
    for (std::size_t k = 0; k < sort_keys_.size(); ++k) {
      const std::uint32_t s = std::uint32_t(sort_keys_[k]);
      const Agent& a = agents_[s];
      sorted_position_[k] = a.position;
      sorted_velocity_[k] = a.velocity;
      sorted_radius_[k] = a.radius;
      sorted_slot_[k] = s;
      sorted_cell_[k] = agent_cell_[s];
      sorted_grid_[k] = agent_grid_[s];
    }
    return;
  }
  // Counting sort over the grids in use: their cells are numbered in zone order, so the sorted
  // arrays hold each zone's agents together, by cell.
  for (const Grid& g : grids_) {
    if (!g.used) continue;
    const std::size_t n = std::size_t(g.width) * std::size_t(g.height);
    std::fill_n(cell_start_.begin() + std::ptrdiff_t(g.first_cell) + 1, n, 0u);
  }
  for (std::size_t s = 0; s < agents_.size(); ++s) {
    if (agents_[s].alive) ++cell_start_[agent_cell_[s] + 1];
  }
  std::uint32_t total = 0;
  for (const Grid& g : grids_) {
    if (!g.used) continue;
    const std::size_t first = g.first_cell, n = std::size_t(g.width) * std::size_t(g.height);
    cell_start_[first] = total;
    for (std::size_t c = first + 1; c <= first + n; ++c) cell_start_[c] += cell_start_[c - 1];
    std::copy_n(cell_start_.begin() + std::ptrdiff_t(first), n,
                cell_fill_.begin() + std::ptrdiff_t(first));
    total = cell_start_[first + n];
  }
  for (std::size_t s = 0; s < agents_.size(); ++s) {
    const Agent& a = agents_[s];
    if (!a.alive) continue;
    const std::uint32_t c = agent_cell_[s];
    const std::uint32_t k = cell_fill_[c]++;
    sorted_position_[k] = a.position;
    sorted_velocity_[k] = a.velocity;
    sorted_radius_[k] = a.radius;
    sorted_slot_[k] = std::uint32_t(s);
    sorted_cell_[k] = c;
    sorted_grid_[k] = agent_grid_[s];
  }
}

Vec2 NavAgents::steer(Agent& a, float dt) const {
  if (a.path == kNoPath) return {};
  // Mostly the agent heads for the end of its segment, found in sight by the last look (see
  // look()). Pushed off the path, it follows a point ahead on the path or steps back onto it.
  // It moves on to the next segment once that is the nearer one, or once at the segment's end.
  const std::uint32_t last = last_target(a);
  const float reach = std::max(a.radius, kReach);
  while (a.segment + 1 < last) {
    const Vec2 p = a.position;
    const Vec2 t0 = target(a, a.segment), t1 = target(a, a.segment + 1),
               t2 = target(a, a.segment + 2);
    const bool at_end = a.aim == Aim::kNext && length_squared(t1 - p) <= reach * reach;
    if (!at_end &&
        distance_squared_to_segment(p, t1, t2) > distance_squared_to_segment(p, t0, t1)) {
      break;
    }
    ++a.segment;
    if (a.aim == Aim::kCorner) a.aim = Aim::kAhead;
  }
  Vec2 aim;
  switch (a.aim) {
    case Aim::kNext:
      aim = target(a, std::min(a.segment + 1, last));
      break;
    case Aim::kFoot:
    case Aim::kCorner:
      aim = a.aim == Aim::kFoot ? foot(a) : target(a, a.segment);
      // Back on the path, the point ahead is in sight: the path runs over walkable cells.
      if (length_squared(aim - a.position) > kReach * kReach) break;
      a.aim = Aim::kAhead;
      [[fallthrough]];
    case Aim::kAhead:
      aim = lead_point(a);
      break;
  }
  const Vec2 to_goal = a.goal - a.position;
  const float goal_d2 = length_squared(to_goal);
  if (a.segment + 1 >= last && goal_d2 <= kArriveDistance * kArriveDistance) return {};
  const Vec2 to = aim - a.position;
  const float dist = length(to);
  if (dist < 1e-6f) return {};
  // Near the goal, land on it rather than overshoot.
  const bool landing = aim == a.goal;
  const float speed = landing ? std::min(a.speed, dist / dt) : a.speed;
  return to * (speed / dist);
}

void NavAgents::gather(std::uint32_t k) {
  const Vec2 pk = sorted_position_[k];
  const float rk = sorted_radius_[k];
  const Vec2 hk = sorted_heading_[k];
  Vec2 push{};
  float side = 0.0f;
  bool blocked = false;
  std::uint32_t examined = 0;
  auto pair = [&](std::uint32_t u) {
    const Vec2 d = pk - sorted_position_[u];
    const float contact = rk + sorted_radius_[u];
    const float d2 = length_squared(d);
    if (d2 >= contact * contact) return;
    if (d2 <= 1e-12f) {
      push += tie_direction(sorted_slot_[k], sorted_slot_[u]) * contact;
      return;
    }
    const float dist = std::sqrt(d2);
    const float overlap = contact - dist;
    push += d * (overlap / dist);
    // A neighbour in the way that is not walking our way too is passed on the right, so two
    // agents meeting head-on do not push against each other forever. The tests below are
    // combined without branches: they depend on the data, and a mispredicted branch here would
    // hold up the square roots of the next pairs.
    const float ahead = dot(d, hk);
    const bool in_way = (ahead < 0.0f) & (dot(sorted_velocity_[u], hk) <= 0.0f);
    side += overlap * float(in_way);  // the overlap is never negative: adding 0 keeps `side`
    // A standing neighbour ahead that stands for good reason, or waits in the same queue.
    const Standing su = sorted_standing_[u];
    blocked |= (su != Standing::kMoving) & (overlap >= kWaitOverlap * contact) &
               (-ahead >= kAheadCos * dist) &
               ((su == Standing::kAnchored) | (dot(sorted_heading_[u], hk) >= kQueueCos));
  };
  const Grid& g = grids_[sorted_grid_[k]];
  const std::uint32_t w = std::uint32_t(g.width), h = std::uint32_t(g.height);
  const std::uint32_t c = sorted_cell_[k], local = c - g.first_cell;
  const std::uint32_t cx = local % w, cy = local / w;
  // Its own row first, then the rows below and above: each row's three cells are one run of the
  // sorted arrays.
  const int rows[3] = {0, -1, 1};
  for (int dy : rows) {
    if ((dy < 0 && cy == 0) || (dy > 0 && cy + 1 >= h)) continue;
    const std::uint32_t row = std::uint32_t(std::int64_t(c) + std::int64_t(dy) * w);
    const std::uint32_t begin = first_in_cell(row - (cx > 0 ? 1 : 0), k);
    const std::uint32_t end = first_in_cell(row + (cx + 1 < w ? 2 : 1), k);
    // Only the first kMaxNeighbours others are examined.
    std::uint32_t stop = begin + (kMaxNeighbours - examined);
    if (k >= begin && k < stop) ++stop;
    stop = std::min(stop, end);
    if (stop <= begin) continue;
    examined += stop - begin - (k >= begin && k < stop ? 1 : 0);
    // First the ones in contact, picked out without a branch each; then those, in order.
    std::uint32_t touching[kMaxNeighbours + 1];
    std::uint32_t n = 0;
    for (std::uint32_t u = begin; u < stop; ++u) {
      const Vec2 d = pk - sorted_position_[u];
      const float contact = rk + sorted_radius_[u];
      touching[n] = u;
      n += std::uint32_t(!(length_squared(d) >= contact * contact) & (u != k));
    }
    // Once it waits it does not move this step, so the rest of its neighbours do not matter.
    for (std::uint32_t i = 0; i < n && !blocked; ++i) pair(touching[i]);
    if (blocked) break;
  }
  sorted_push_[k] = push;
  sorted_side_[k] = side;
  sorted_blocked_[k] = blocked;
}

void NavAgents::separate() {
  for (std::uint32_t k = 0; k < sorted_slot_.size(); ++k) {
    if (sorted_active_[k]) gather(k);
  }
}

Vec2 NavAgents::move(Vec2 from, Vec2 delta, Vec2 heading) const {
  // An agent moves within its zone: the raster of the zone it stands in is the only one looked
  // at.
  const NavMesh::Zone* zone = mesh_->zone_of(from);
  if (!zone) return from;
  auto walkable = [zone](Vec2 p) { return zone->poly_at(p) != 0; };
  // Sub-steps shorter than half a raster cell, so no move hops over a thin unwalkable strip.
  const float max_step = 0.5f * zone->cell_size;
  const float len = length(delta);
  const int steps = len > max_step ? int(std::ceil(len / max_step)) : 1;
  const Vec2 d = delta / float(steps);
  // A blocked move slides: along an axis (the walls are mostly axis-aligned) or turned by 30 or
  // 60 degrees, keeping the part of the move that goes that way; the longest walkable one wins.
  // Last comes half the move square to it, on the side the agent itself wants to go: that gets
  // it out of a pocket it is pushed into.
  constexpr float kCos30 = 0.8660254f, kSin30 = 0.5f;
  auto turned = [](Vec2 v, float c, float s) {
    return Vec2{v.x * c - v.y * s, v.x * s + v.y * c} * c;
  };
  const Vec2 square = Vec2{-d.y, d.x} * (dot(Vec2{-d.y, d.x}, heading) >= 0.0f ? 0.5f : -0.5f);
  const Vec2 slides[7] = {{d.x, 0.0f},
                          {0.0f, d.y},
                          turned(d, kCos30, kSin30),
                          turned(d, kCos30, -kSin30),
                          turned(d, kSin30, kCos30),
                          turned(d, kSin30, -kCos30),
                          heading == Vec2{} ? Vec2{} : square};
  Vec2 p = from;
  for (int i = 0; i < steps; ++i) {
    if (walkable(p + d)) {
      p += d;
      continue;
    }
    float best = 0.0f;
    Vec2 next = p;
    for (const Vec2& slide : slides) {
      const float l2 = length_squared(slide);
      if (l2 > best && walkable(p + slide)) {
        best = l2;
        next = p + slide;
      }
    }
    if (next == p) break;
    p = next;
  }
  return p;
}

void NavAgents::step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  if (mesh_version_ != mesh_->version()) rebind();
  build_grid();
  rejoins_.clear();
  // Three passes over the agents in grid order: each steers, then every touching pair pushes
  // apart, then each moves. All read the positions as they were at the start of the step, so
  // the result does not depend on the order agents are moved in.
  // Only agents that move this step do any work: stopped ones stand, and waiting ones stand
  // until their next look.
  for (std::size_t k = 0; k < sorted_slot_.size(); ++k) {
    const std::uint32_t slot = sorted_slot_[k];
    Agent& a = agents_[slot];
    const bool active = !a.stopped && (!a.waiting || (step_count_ + slot) % kWaitLookEvery == 0);
    sorted_active_[k] = active;
    // One that has made no way along its path for a while (jostled in a crowd with nothing
    // standing at its head, as at a gate) stands for the agents behind it as a waiting one does:
    // the jam turns into a queue instead of a crowd pushing to and fro every step.
    const bool stuck = a.since_progress >= kStuckSteps;
    sorted_standing_[k] = a.stopped || a.arrived ? Standing::kAnchored
                          : a.waiting || stuck   ? Standing::kWaiting
                                                 : Standing::kMoving;
    if (active) {
      const Vec2 desired = steer(a, dt);
      sorted_desired_[k] = desired;
      a.heading = normalized(desired);
    } else if (a.stopped) {
      a.heading = {};
    }
    sorted_heading_[k] = a.heading;
  }
  separate();
  for (std::size_t k = 0; k < sorted_slot_.size(); ++k) {
    const std::uint32_t slot = sorted_slot_[k];
    Agent& a = agents_[slot];
    if (!sorted_active_[k]) {
      a.velocity = {};
      continue;
    }
    a.waiting = sorted_blocked_[k] != 0;
    if (a.waiting) {
      a.velocity = {};
      continue;
    }
    const Vec2 heading = sorted_heading_[k];
    const Vec2 push = sorted_push_[k] + Vec2{heading.y, -heading.x} * (kSidestep * sorted_side_[k]);
    Vec2 v = sorted_desired_[k] + push * (kPushShare / dt);
    const float v2 = length_squared(v);
    if (v2 > a.speed * a.speed) v = v * (a.speed / std::sqrt(v2));
    const Vec2 start = a.position;
    // One standing with nothing pushing it (at home, or arrived) stays where it is.
    if (v.x != 0.0f || v.y != 0.0f) a.position = move(start, v * dt, heading);
    a.velocity = (a.position - start) / dt;
    if (a.path == kNoPath) continue;
    {
      const float to_corner =
          length(target(a, std::min(a.segment + 1, last_target(a))) - a.position);
      if (a.segment != a.progress_segment || to_corner < a.best_to_corner - kProgress) {
        a.progress_segment = a.segment;
        a.best_to_corner = to_corner;
        a.since_progress = 0;
      } else if (a.since_progress < kStuckSteps) {
        ++a.since_progress;
      }
    }

    a.arrived = a.segment + 1 >= last_target(a) &&
                length_squared(a.goal - a.position) <= kArriveDistance * kArriveDistance;
    if (a.arrived) continue;
    // Now and then look along the way; pushed out of sight of its path altogether, the agent
    // takes the path of the polygon it now stands in.
    if ((step_count_ + slot) % kSightEvery == 0 && !look(a)) rejoins_.push_back(slot);
  }
  // After the loop: a rejoin may grow the path cache that the loop reads.
  for (std::uint32_t slot : rejoins_) rejoin(agents_[slot]);
  ++step_count_;
}

}  // namespace ck::engine
