// Trigger areas: circles and turned boxes on layers, and the enter / stay / exit events of the
// pairs that overlap. No physics response; this only tells who touches whom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.hpp"

namespace ck::engine {

enum class AreaShape : std::uint8_t { circle, box };

// One trigger area of an object. Only the size field of its shape is read: `radius` for a circle,
// `half_extents` for a box. Sizes must not be negative; a zero-sized area touches nothing.
struct AreaDesc {
  AreaShape shape = AreaShape::circle;
  // From the owner's position to the centre of the area, in the owner's frame: it turns and
  // mirrors with the owner.
  Vec2 offset;
  float radius = 0.0f;
  Vec2 half_extents;
  int layer = 0;  // 0 .. ContactWorld::kMaxLayers - 1
  // Opaque id of the owning object, given back in events. Areas with equal owners never pair, so
  // every object needs its own value (0 included: it is an owner like any other).
  std::uint64_t owner = 0;
  // Whether the owner hears of a pair each update it lasts. A pair reports its stays when either
  // of its areas asks for them; enters and exits are always reported.
  bool stays = true;
  friend constexpr bool operator==(const AreaDesc&, const AreaDesc&) = default;
};

// Weak handle of an area. Once the area is removed the handle goes stale; a stale handle passed to
// the world asserts in debug builds and is ignored in release builds.
struct AreaId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // never 0 for a live area, so AreaId{} is always stale
  friend constexpr bool operator==(AreaId, AreaId) = default;
};

// Finds the overlapping pairs among many areas. Only layer pairs switched on in the layer matrix
// are ever looked at, so layers that do not meet cost nothing however full they are.
//
// Two areas touch when they overlap by more than zero: circles whose centre distance is below the
// sum of the radii, boxes that no axis of either box separates, a circle whose centre is closer
// than its radius to a box. Merely touching edges do not count. A box lies along its owner's
// rotation; its spatial-hash cell and reach come from the bounds of the turned box.
//
// Positions are sampled at update(): an area moved away and back between two updates keeps its
// pairs without any event. Disabling is not undone by enabling again before the next update: the
// pairs it broke exit, then enter anew, so whoever forgot them on disabling hears of them again.
class ContactWorld {
 public:
  static constexpr int kMaxLayers = 32;

  // One event per pair of areas, not per pair of objects: an object touching another with two
  // areas gets two events. `a` is the older area of the pair (created first), `b` the newer one.
  // The caller dispatches each event twice: to owner_a's components with owner_b as "other", and
  // to owner_b's components with owner_a as "other".
  struct Event {
    enum class Kind : std::uint8_t { enter, stay, exit };
    Kind kind = Kind::enter;
    AreaId a;
    AreaId b;
    std::uint64_t owner_a = 0;
    std::uint64_t owner_b = 0;
  };

  // The layer matrix is symmetric; no layers meet by default, a layer may meet itself.
  void set_layers_meet(int a, int b, bool meet);
  bool layers_meet(int a, int b) const;

  // `position` is the owner's position; the area's centre is position + desc.offset, unturned
  // until set_pose says otherwise.
  AreaId add(const AreaDesc& desc, Vec2 position, bool enabled = true);
  // The area's current pairs exit at the next update, with the handle it had (already stale then).
  void remove(AreaId id);
  // A disabled area touches nothing: its pairs exit at the next update and enter again once it is
  // enabled, at that same update when it is enabled again before it.
  void set_enabled(AreaId id, bool enabled);
  // Moves the owner; its rotation and mirror stay.
  void set_position(AreaId id, Vec2 owner_position);
  // Moves, turns (degrees) and mirrors the owner: a box lies along the rotation, and the offset
  // turns and mirrors with it. An unchanged rotation costs no trigonometry.
  void set_pose(AreaId id, Vec2 owner_position, float rotation, bool mirrored = false);
  // Replaces the shape, size, offset and layer of a live area (the owner must stay the same).
  // Pairs that still overlap on layers that still meet carry on as stays.
  void set_desc(AreaId id, const AreaDesc& desc);
  void set_radius(AreaId id, float radius);
  void set_half_extents(AreaId id, Vec2 half_extents);

  // Room for this many areas and their usual pairs, so that growing to them allocates nothing.
  void reserve(std::size_t areas) {
    if (areas > reserved_areas_) reserve_pairs(areas);
  }

  // Queries; unlike the calls above they accept stale handles (false).
  bool contains(AreaId id) const;
  bool enabled(AreaId id) const;

  // Finds the overlapping pairs of enabled areas whose layers meet and compares them with those of
  // the previous update. The events are the exits of pairs broken by a disabling and touching
  // again (each entering again below), then all enters, then all stays (every update a pair
  // lasts), then all other exits; within each group ordered by the creation order of area a, then
  // of area b. Same calls in the same order give the same events in the same order. Stays only
  // for pairs with an area whose `stays` is set.
  void update();

  // The events of the last update; valid until the next one.
  std::span<const Event> events() const { return events_; }
  // Live areas, disabled ones included.
  std::size_t area_count() const { return live_; }
  // Pairs touching at the last update.
  std::size_t pair_count() const { return previous_.size(); }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  struct Slot {
    AreaDesc desc;
    Vec2 position;
    float rotation = 0.0f;
    Vec2 axis{1.0f, 0.0f};  // direction_of(rotation), unless axis_stale
    Vec2 turned_offset;     // desc.offset, mirrored and turned by the owner's pose
    bool mirrored = false;
    bool axis_stale = false;  // turned since `axis` was last needed
    std::uint32_t generation = 1;
    std::uint32_t sequence = 0;   // creation order; orders the events
    std::uint32_t dense = kNone;  // index in its layer's entries while it takes part
    bool alive = false;
    bool enabled = false;
    bool broken = false;  // disabled since the last update: its old pairs do not carry on
  };

  // What the pair search reads of an area, packed per layer.
  struct Entry {
    Vec2 center;
    Vec2 half;  // of the bounding box; a circle's radius in both
    // A box's own half extents and the world direction of its first one. A box turned by a
    // quarter turn is stored unturned with its extents swapped, so that `aligned` boxes take the
    // plain axis-aligned tests.
    Vec2 extents;
    Vec2 axis{1.0f, 0.0f};
    std::uint32_t slot = 0;
    std::uint32_t sequence = 0;
    std::uint64_t owner = 0;
    std::uint32_t generation = 0;
    AreaShape shape = AreaShape::circle;
    bool aligned = true;
    bool stays = false;
  };

  // An area of the layer under the cell of its centre; the cell tells apart the cells that share a
  // bucket.
  struct GridItem {
    std::int32_t cell_x = 0;
    std::int32_t cell_y = 0;
    std::uint32_t entry = 0;
  };

  struct CellRef {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t bucket = 0;
  };

  // A hashed uniform grid over a layer's areas, bucketed by counting sort. Rebuilt at most once per
  // update and only for layers that are queried; the vectors keep their capacity.
  struct Grid {
    std::vector<std::uint32_t> start;  // bucket b holds items[start[b] .. start[b + 1])
    std::vector<GridItem> items;
    std::vector<CellRef> cells;  // per entry, between the two passes of the build
    std::uint32_t mask = 0;
    float inv_cell = 1.0f;
    bool built = false;
  };

  struct Layer {
    std::vector<Entry> entries;
    Grid grid;
    float reach = 0.0f;  // largest half size of its areas, found once per update when needed
    bool reach_known = false;
  };

  // `key` is the creation numbers of the older and the newer area, so sorting by it gives the
  // event order.
  // It also carries what its events need of both areas, as of the update that last found it, so
  // that writing them reads no slots.
  struct Pair {
    std::uint64_t key = 0;
    std::uint32_t slot_a = 0;
    std::uint32_t slot_b = 0;
    std::uint64_t owner_a = 0;
    std::uint64_t owner_b = 0;
    std::uint32_t generation_a = 0;
    std::uint32_t generation_b = 0;
    bool stays = false;  // either area asks for stays
  };

  Slot* find(AreaId id);
  const Slot* find(AreaId id) const;
  void link(std::uint32_t slot);
  void unlink(std::uint32_t slot);
  void refresh(const Slot& slot);
  // Brings the box's axis and the turned offset up to the owner's pose; false when the area looks
  // the same whatever the pose (a circle on its owner's centre).
  bool orient(Slot& slot);
  Entry make_entry(const Slot& slot, std::uint32_t index) const;

  float reach(Layer& layer);
  void build_grid(Layer& layer, float query_reach);
  template <class Found>
  void visit(const Layer& layer, const Entry& query, Found&& found) const;
  void collide_layers(int a, int b);
  void test_pair(const Entry& p, const Entry& q);
  // The index in previous_ of the pair with this key, or kNone.
  std::uint32_t find_previous(std::uint64_t key) const;
  // Pairs found are looked up in previous_ a batch at a time: their index entries are fetched
  // from memory all at once first, as a large crowd's index is far bigger than the caches. The
  // outcome does not depend on the order of the look-ups.
  static constexpr std::size_t kLookupBatch = 16;
  void look_up_found();
  Pair found_[kLookupBatch];
  std::size_t found_count_ = 0;
  void index_previous();
  // Room for the pairs, events and bookkeeping of this many areas, taken whenever the areas
  // outgrow it (at twice their number), so that a crowd closing in does not grow the lists
  // update after update: they grow with the areas, at their creation.
  void reserve_pairs(std::size_t areas);
  static constexpr std::size_t kPairsPerArea = 3;
  std::size_t reserved_areas_ = 0;
  void merge_current();
  void write_events();

  std::uint32_t meet_[kMaxLayers] = {};
  Layer layers_[kMaxLayers];
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> removed_;  // freed after the update that reports their exits
  std::vector<std::uint32_t> broken_;   // slots whose `broken` is set, cleared at each update
  // The pairs are kept from one update to the next rather than found and sorted afresh: a pair
  // found again is only marked in `carried_` (by a look-up in `previous_index_`), and only the
  // new ones are sorted, then merged with the carried ones, so a crowd standing still costs no
  // sort. `previous_` and `current_` stay ordered by key.
  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<Pair> fresh_;                 // found this update, not touching at the last one
  std::vector<std::uint8_t> carried_;       // per pair of previous_: found again
  std::vector<std::uint64_t> index_keys_;   // open addressing over previous_, ~0 when empty
  std::vector<std::uint32_t> index_slots_;  // ... and the pair's index in previous_
  std::uint64_t index_mask_ = 0;
  std::vector<Event> events_;
  std::uint32_t next_sequence_ = 0;
  std::size_t live_ = 0;
};

}  // namespace ck::engine
