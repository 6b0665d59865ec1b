// Ground navigation: a Recast/Detour mesh of the walkable ground and a light crowd of agents that
// walk it along shared paths. Game (x, y) maps to Recast (x, 0, y); the ground is flat.
//
// The ground is made of zones: separate rectangles of one map (the town, the training rooms, the
// forest, the lairs) that nothing walks between. Each zone is a Recast build of its own, a
// single-tile Detour mesh with its own cell size, so a large open zone can take coarse cells while
// the town keeps fine ones, and the empty space between zones costs nothing (a single tile over
// the whole map costs seven times the time and four times the memory: bench navmesh/*/map). A
// zone's mesh comes out exactly as if it stood alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math.hpp"

class dtNavMesh;

namespace ck::engine {

// A mesh of one zone.
struct NavBuildSettings {
  Rect bounds;                // the ground; obstacles are cut out of it
  float cell_size = 0.2f;     // Recast cell, also the cell of the walkability raster
  float agent_radius = 0.4f;  // the mesh keeps this far from obstacles and from the bounds
};

// One zone of a map: its walkable ground, out of which the obstacles that overlap it are cut.
struct NavZone {
  Rect ground;
  float cell_size = 0.2f;  // as NavBuildSettings::cell_size, for this zone
};

// A blocked box, or with `circle` set the disc inscribed in it (centre of the box, radius half its
// shorter side).
struct NavObstacle {
  Rect box;
  bool circle = false;
};

inline NavObstacle nav_circle(Vec2 center, float radius) {
  return {{center - Vec2{radius, radius}, center + Vec2{radius, radius}}, true};
}

// Queries go through each zone's Detour query object: use a mesh from one thread at a time.
class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  // NavAgents keep a pointer to their mesh.
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds the mesh of one zone.
  bool build(const NavBuildSettings& settings, std::span<const NavObstacle> obstacles);
  // Builds the mesh of a map. Each zone: heightfield of its ground, the obstacles that overlap it
  // marked unwalkable, eroded by the agent radius, then regions, contours, polygons and a
  // single-tile dtNavMesh, plus a raster of the cells the mesh covers, wholly or partly, each
  // with a polygon over it (4 bytes a cell). The zones are built side by side on a few threads.
  // Zones must not overlap. On failure returns false, leaves the mesh empty and says why in
  // error(). Cost: O(cells) time and memory, summed over the zones.
  bool build(std::span<const NavZone> zones, float agent_radius,
             std::span<const NavObstacle> obstacles);
  bool ready() const { return !zones_.empty(); }
  const std::string& error() const { return error_; }
  // The smallest rectangle around every zone's ground.
  const Rect& bounds() const { return bounds_; }
  // The finest cell of the zones: movement and sight lines sample the raster at half of it.
  float cell_size() const { return cell_size_; }
  float agent_radius() const { return agent_radius_; }
  int polygon_count() const { return polygon_count_; }
  std::size_t zone_count() const { return zones_.size(); }
  // The zone whose ground holds `p`, or -1.
  int zone_at(Vec2 p) const;

  // Corners of the shortest path, start and end included. Both ends are first moved to the
  // nearest walkable point. Empty when the end cannot be reached (also when it lies in another
  // zone) or the mesh is empty.
  std::vector<Vec2> find_path(Vec2 from, Vec2 to) const;
  // As find_path, but when the end is unreachable the path leads to the closest reachable point.
  std::vector<Vec2> find_path_toward(Vec2 from, Vec2 to) const;

  // O(1): one raster lookup. A cell the mesh border cuts through counts as walkable, so every
  // straight line inside the mesh runs over walkable cells; walkable ground may thus come up to
  // about a cell closer to an obstacle than the agent radius.
  bool is_walkable(Vec2 p) const { return poly_at(p) != 0; }
  // `p` itself when walkable, else the closest point of the zone nearest to `p`, give or take a
  // cell (a point for which is_walkable holds); `p` unchanged when the mesh is empty.
  Vec2 nearest_walkable(Vec2 p) const;

  // Detour findPath calls made so far, by find_path and by the agents.
  std::uint64_t path_queries() const { return path_queries_; }
  // Counts builds, so agents notice a rebuilt mesh.
  std::uint32_t version() const { return version_; }

  // The Detour mesh of a zone; null when there is no such zone.
  dtNavMesh* detour_mesh(std::size_t zone = 0);

 private:
  friend class NavAgents;
  struct Detour;

  // One zone's Detour mesh and its raster of polygon numbers.
  struct Zone {
    Zone();
    Zone(Zone&&) noexcept;
    Zone& operator=(Zone&&) noexcept;
    ~Zone();

    std::uint32_t poly_at(Vec2 p) const {
      const float fx = (p.x - ground.min.x) * inv_cell;
      const float fy = (p.y - ground.min.y) * inv_cell;
      if (!(fx >= 0.0f && fy >= 0.0f && fx < float(width) && fy < float(height))) return 0;
      return raster[std::size_t(int(fy)) * std::size_t(width) + std::size_t(int(fx))];
    }

    Rect ground;
    float cell_size = 0.0f;
    float inv_cell = 0.0f;
    int width = 0;  // raster cells
    int height = 0;
    std::uint32_t first_poly = 0;  // the number of its polygon 0
    int polygon_count = 0;
    std::vector<std::uint32_t> raster;
    std::unique_ptr<Detour> detour;
  };

  // Polygons are numbered across the zones, from 1; the raster holds that number, 0 where the
  // ground is not walkable.
  std::uint32_t poly_at(Vec2 p) const {
    const Zone* z = zone_of(p);
    return z ? z->poly_at(p) : 0;
  }
  // The zone grid answers for most points; where zones come close it names no single zone, and
  // the zones are searched.
  const Zone* zone_of(Vec2 p) const {
    const float fx = (p.x - bounds_.min.x) * grid_inv_cell_;
    const float fy = (p.y - bounds_.min.y) * grid_inv_cell_;
    if (!(fx >= 0.0f && fy >= 0.0f && fx < float(grid_width_) && fy < float(grid_height_))) {
      return nullptr;
    }
    const std::uint16_t z =
        zone_grid_[std::size_t(int(fy)) * std::size_t(grid_width_) + std::size_t(int(fx))];
    if (z < kSeveralZones) return &zones_[z];
    return z == kNoZone ? nullptr : search_zone(p);
  }
  const Zone* search_zone(Vec2 p) const;
  // Builds one zone into `out`; an empty string on success, else what went wrong. Safe to run
  // for several zones at once.
  static std::string build_zone(const NavZone& zone, float agent_radius,
                                std::span<const NavObstacle> obstacles, Zone& out);
  const Zone& zone_of_poly(std::uint32_t poly) const;
  // Moves `p` onto walkable ground; false when the mesh is empty or `p` is not finite.
  bool snap(Vec2 p, Vec2& out, std::uint32_t& poly) const;
  // As snap, onto the walkable ground of one zone.
  bool snap_in(const Zone& zone, Vec2 p, Vec2& out, std::uint32_t& poly) const;
  // One Detour query between two snapped points. `complete` is false when the path stops at the
  // closest reachable point.
  bool plan(std::uint32_t start_poly, Vec2 start, std::uint32_t end_poly, Vec2 end,
            std::vector<Vec2>& corners, bool& complete) const;
  // Whether the first `range` units of the straight line between two points stay on walkable
  // raster cells, sampled every half cell, with no more than `clip` unwalkable samples in a row.
  bool clear_line(Vec2 from, Vec2 to, float range, int clip) const;
  std::vector<Vec2> path(Vec2 from, Vec2 to, bool allow_partial) const;
  void clear();

  static constexpr std::uint16_t kSeveralZones = 0xFFFE;
  static constexpr std::uint16_t kNoZone = 0xFFFF;

  std::vector<Zone> zones_;
  std::string error_;
  Rect bounds_;
  float cell_size_ = 0.0f;
  float agent_radius_ = 0.0f;
  int polygon_count_ = 0;
  // A coarse grid over bounds_: per cell the one zone whose ground overlaps it, kSeveralZones or
  // kNoZone.
  std::vector<std::uint16_t> zone_grid_;
  float grid_inv_cell_ = 0.0f;
  int grid_width_ = 0;
  int grid_height_ = 0;
  mutable std::uint64_t path_queries_ = 0;
  std::uint32_t version_ = 0;
};

struct AgentId {
  std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t generation = 0;
  friend constexpr bool operator==(AgentId, AgentId) = default;
};

// The agents of one mesh, moved by light steering. Each follows a path shared with every agent
// that asked for the same destination from the same polygon: it heads for the furthest corner
// of it in sight, keeps apart from its neighbours, and never leaves walkable ground. Pushed off
// the path by the crowd it steps back onto it, and pushed out of sight of it altogether it takes
// the path of the polygon it now stands in.
//
// step() costs O(N + G + P) for N agents, neighbour grids of G cells (at most 65536 in each zone
// that holds agents) and P pairs of agents in neighbouring cells (each pair looked at once), plus
// a look along the raster, at most 8 units long, for a tenth of the agents (O(length / cell)
// each); it allocates nothing once the agent count stops growing. A Detour path query happens only
// for a (start polygon, destination) pair that no agent holds: when destinations change, on warps,
// and when a pushed agent takes the path of a new polygon. Ids of removed agents are stale: calls
// with them do nothing, queries answer zero or false.
class NavAgents {
 public:
  static constexpr float kArriveDistance = 0.25f;

  // The mesh must outlive the agents; after it is rebuilt the agents are moved onto the new mesh
  // and their paths fetched again on the next step.
  explicit NavAgents(const NavMesh& mesh);

  // The position is moved onto walkable ground.
  AgentId add(Vec2 position, float speed, float radius);
  void remove(AgentId id);
  bool contains(AgentId id) const;
  std::size_t size() const { return alive_; }
  // Room for this many agents, their paths and the step's work, so that growing to them
  // allocates nothing.
  void reserve(std::size_t agents);

  // Walk toward a point (moved onto walkable ground). An unreachable point makes the agent walk
  // to the closest point it can reach. The same destination again keeps the current path.
  void set_destination(AgentId id, Vec2 destination);
  // A stopped agent does not move (velocity zero) but still keeps others away; resume carries on
  // along its path.
  void stop(AgentId id);
  void resume(AgentId id);
  bool stopped(AgentId id) const;
  void set_speed(AgentId id, float speed);
  // Moves the agent at once (onto walkable ground) and fetches its path from there.
  void warp(AgentId id, Vec2 position);

  Vec2 position(AgentId id) const;
  Vec2 velocity(AgentId id) const;
  // Within kArriveDistance of the destination, or of the closest reachable point.
  bool arrived(AgentId id) const;

  // Moves every agent by one step of `dt` seconds (0.02 in the game).
  void step(float dt);

  // Paths held by at least one agent.
  std::size_t cached_paths() const { return path_count_; }

 private:
  static constexpr std::uint32_t kNoPath = std::numeric_limits<std::uint32_t>::max();

  // What an agent on a path steers for: the end of its segment, a point ahead on its path, its
  // foot on the path, or the start of its segment.
  enum class Aim : std::uint8_t { kNext, kAhead, kFoot, kCorner };

  struct Agent {
    Vec2 position;
    Vec2 velocity;
    Vec2 requested;    // the destination as asked
    Vec2 destination;  // ... moved onto walkable ground
    Vec2 goal;         // where this agent's path ends: its destination or the closest reachable
    float speed = 0.0f;
    float radius = 0.0f;
    std::uint32_t generation = 0;
    std::uint32_t path = kNoPath;
    std::uint32_t segment = 0;  // from target(segment) to target(segment + 1)
    std::uint32_t destination_poly = 0;
    bool alive = false;
    bool stopped = false;
    bool has_destination = false;
    bool arrived = false;
    bool goal_beyond = false;  // the goal is one more target after the path's last corner
    // Waiting for a place: a standing neighbour of its queue is in its way, so it stands too
    // and does no work but a look now and then (see step()).
    bool waiting = false;
    // Its way along the path: the nearest it came to the corner of its segment, and the steps
    // since it last came closer.
    std::uint32_t progress_segment = 0;
    float best_to_corner = std::numeric_limits<float>::infinity();
    std::uint16_t since_progress = 0;
    Aim aim = Aim::kNext;
    Vec2 heading;  // the direction it last wanted to go
  };

  struct PathKey {
    std::uint32_t start_poly;
    std::uint32_t end_poly;
    std::int32_t qx;  // the destination quantized, so nearby destinations share a path
    std::int32_t qy;
    friend bool operator==(const PathKey&, const PathKey&) = default;
  };
  struct PathKeyHash {
    std::size_t operator()(const PathKey& k) const;
  };
  struct Path {
    std::vector<Vec2> corners;
    PathKey key{};
    std::uint32_t users = 0;
    bool complete = false;
  };

  Agent* find(AgentId id);
  const Agent* find(AgentId id) const;
  // Room for `agents` slots: their paths and the step's arrays.
  void grow_for_agents(std::size_t agents);
  static constexpr std::size_t kCornersReserved = 16;
  PathKey key_for(std::uint32_t start_poly, const Agent& a) const;
  std::uint32_t shared_path(std::uint32_t start_poly, const Agent& a);
  void inset_corners(std::vector<Vec2>& corners) const;
  void attach(Agent& a, std::uint32_t path);
  void release(std::uint32_t path);
  void rejoin(Agent& a);
  // Targets of an agent on its path: the corners, then its goal (index last_target).
  void set_goal(Agent& a, Vec2 goal);
  std::uint32_t last_target(const Agent& a) const;
  Vec2 target(const Agent& a, std::uint32_t i) const;
  void rebind();
  void configure_grid();
  void build_grid();
  // The index in the sorted arrays of the first agent in cell `c` or after it; `near` is an
  // index close to the answer (the asking agent's own), from which a sparse step searches.
  std::uint32_t first_in_cell(std::uint32_t c, std::uint32_t near) const {
    if (!sparse_) return cell_start_[c];
    const auto begin = sorted_cell_.begin();
    const std::uint32_t n = std::uint32_t(sorted_cell_.size());
    // Galloping out from `near`, then a binary search over the last stride.
    std::uint32_t lo = 0, hi = n;
    if (near < n && sorted_cell_[near] >= c) {
      hi = near;
      for (std::uint32_t stride = 1; hi > 0; stride *= 2) {
        lo = hi > stride ? hi - stride : 0;
        if (sorted_cell_[lo] < c) break;
        hi = lo;
      }
    } else {
      lo = std::min(near, n);
      for (std::uint32_t stride = 1; lo < n; stride *= 2) {
        hi = std::min(n, lo + stride);
        if (sorted_cell_[hi - 1] >= c) break;
        lo = hi;
      }
      if (lo >= n) return n;
    }
    return std::uint32_t(std::lower_bound(begin + lo, begin + hi, c) - begin);
  }
  // How far along its segment the agent's foot is, the foot, and the point ahead it follows.
  float along(const Agent& a) const;
  Vec2 foot(const Agent& a) const;
  Vec2 lead_point(const Agent& a) const;
  // Picks what to aim for by what is in sight; false when nothing on the path is.
  bool look(Agent& a) const;
  Vec2 steer(Agent& a, float dt) const;
  // For each agent that moves this step: the push of its touching neighbours into sorted_push_
  // and sorted_side_, and whether one it waits behind is in its way (sorted_blocked_).
  void separate();
  void gather(std::uint32_t k);
  Vec2 move(Vec2 from, Vec2 delta, Vec2 heading) const;

  const NavMesh* mesh_;
  std::uint32_t mesh_version_ = 0;
  std::vector<Agent> agents_;
  std::vector<std::uint32_t> free_slots_;
  std::size_t alive_ = 0;
  float max_radius_ = 0.0f;
  std::uint32_t step_count_ = 0;

  // Paths [0, paths_used_) have been handed out (those let go wait in free_paths_); the rest
  // are made ahead, with room for their corners.
  std::vector<Path> paths_;
  std::uint32_t paths_used_ = 0;
  std::vector<std::uint32_t> free_paths_;
  // The paths held, by key: open addressing with linear probing, at most half full, each entry a
  // path's index (kNoPath when empty). An erase shifts the entries after it back instead of
  // leaving a tombstone, so a steady stream of new paths allocates nothing (a node-based map
  // allocates for each).
  std::vector<std::uint32_t> path_table_;
  std::size_t path_count_ = 0;
  std::uint32_t find_path_entry(const PathKey& key) const;
  void insert_path_entry(std::uint32_t path);
  void erase_path_entry(const PathKey& key);
  std::vector<std::uint32_t> rejoins_;

  // Neighbour grids, one over each zone of the mesh (agents in different zones never meet),
  // rebuilt each step by a counting sort of the agents into cells. The zones' cells are numbered
  // one after the other; only the grids of zones with agents in them are cleared and summed.
  struct Grid {
    Vec2 origin;
    float inv_cell = 1.0f;
    int width = 1;
    int height = 1;
    std::uint32_t first_cell = 0;
    bool used = false;  // holds agents this step
  };
  std::vector<Grid> grids_;
  std::vector<std::uint32_t> cell_start_;  // per cell, first index into the sorted arrays
  std::vector<std::uint32_t> cell_fill_;
  std::vector<std::uint32_t> agent_cell_;  // per slot
  std::vector<std::uint32_t> agent_grid_;  // per slot
  std::vector<Vec2> sorted_position_;      // as of the start of the step
  std::vector<Vec2> sorted_velocity_;
  std::vector<float> sorted_radius_;
  std::vector<Vec2> sorted_desired_;  // this step's steering
  std::vector<Vec2> sorted_heading_;
  std::vector<Vec2> sorted_push_;   // away from touching neighbours, summed over overlaps
  std::vector<float> sorted_side_;  // overlap with neighbours in the way
  // What a neighbour is to the agents around it: moving, waiting, or standing for good reason
  // (stopped by the game, or arrived).
  enum class Standing : std::uint8_t { kMoving, kWaiting, kAnchored };
  std::vector<Standing> sorted_standing_;
  std::vector<std::uint8_t> sorted_active_;   // steers and moves this step
  std::vector<std::uint8_t> sorted_blocked_;  // ... but waits from now on
  std::vector<std::uint32_t> sorted_slot_;
  std::vector<std::uint32_t> sorted_cell_;
  std::vector<std::uint32_t> sorted_grid_;
  // This step's agents are few for their grids: sorted by (cell << 32 | slot) into sort_keys_,
  // and cell_start_ is not kept.
  bool sparse_ = false;
  std::vector<std::uint64_t> sort_keys_;
};

}  // namespace ck::engine
