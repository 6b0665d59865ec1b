#include "engine/contacts.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/wraps.hpp"

namespace ck::engine {
namespace {

// Cell coordinates stay well inside int32 so that ranges and their sizes cannot overflow.
constexpr float kCellLimit = 1073741824.0f;  // 2^30
constexpr std::int32_t kCellLimitInt = 1 << 30;
// Keeps the cells of a layer of zero-sized areas finite.
constexpr float kMinCell = 1.0f / 64.0f;
// Below this many queries against a layer without a grid, testing all its areas is cheaper than
// building one.
constexpr std::size_t kBruteQueries = 4;

bool valid_layer(int layer) {
  return layer >= 0 && layer < ContactWorld::kMaxLayers;
}

std::int32_t cell_of(float v, float inv_cell) {
  const float c = std::floor(v * inv_cell);
  // NaN fails both tests and lands on the lower limit, which keeps the conversion defined.
  if (!(c > -kCellLimit)) return -kCellLimitInt;
  if (c > kCellLimit) return kCellLimitInt;
  return static_cast<std::int32_t>(c);
}

CK_WRAPS std::uint32_t bucket_of(std::int32_t x, std::int32_t y, std::uint32_t mask) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(y) * 0x85EBCA77u;
  h ^= h >> 16;
  return h & mask;
}

bool boxes_overlap(Vec2 ca, Vec2 ha, Vec2 cb, Vec2 hb) {
  return std::fabs(ca.x - cb.x) < ha.x + hb.x && std::fabs(ca.y - cb.y) < ha.y + hb.y;
}

constexpr Vec2 perpendicular(Vec2 v) {
  return {-v.y, v.x};
}

// Half the length of the shadow that a box of half extents `e` along `axis` casts on `u`.
float shadow(Vec2 e, Vec2 axis, Vec2 u) {
  return e.x * std::fabs(dot(u, axis)) + e.y * std::fabs(dot(u, perpendicular(axis)));
}

// Separating axes: two boxes overlap unless their centres lie at least as far apart as their
// shadows reach on one of the four edge directions.
bool turned_boxes_overlap(Vec2 ca, Vec2 ea, Vec2 ua, Vec2 cb, Vec2 eb, Vec2 ub) {
  const Vec2 d = cb - ca;
  const Vec2 va = perpendicular(ua);
  const Vec2 vb = perpendicular(ub);
  return std::fabs(dot(d, ua)) < ea.x + shadow(eb, ub, ua) &&
         std::fabs(dot(d, va)) < ea.y + shadow(eb, ub, va) &&
         std::fabs(dot(d, ub)) < eb.x + shadow(ea, ua, ub) &&
         std::fabs(dot(d, vb)) < eb.y + shadow(ea, ua, vb);
}

// A size read from a caller: below zero (or NaN) it is taken as zero, which touches nothing.
float size_or_zero(float v) {
  return v > 0.0f ? v : 0.0f;
}

}  // namespace

void ContactWorld::set_layers_meet(int a, int b, bool meet) {
  assert(valid_layer(a) && valid_layer(b) && "layer out of range");
  if (!valid_layer(a) || !valid_layer(b)) return;
  if (meet) {
    meet_[a] |= 1u << b;
    meet_[b] |= 1u << a;
  } else {
    meet_[a] &= ~(1u << b);
    meet_[b] &= ~(1u << a);
  }
}

bool ContactWorld::layers_meet(int a, int b) const {
  return valid_layer(a) && valid_layer(b) && (meet_[a] >> b & 1u) != 0;
}

AreaId ContactWorld::add(const AreaDesc& desc, Vec2 position, bool enabled) {
  assert(valid_layer(desc.layer) && "layer out of range");
  assert(desc.radius >= 0.0f && desc.half_extents.x >= 0.0f && desc.half_extents.y >= 0.0f);
  assert(std::isfinite(position.x) && std::isfinite(position.y));
  // 2^32 areas over a world's life would wrap the creation order that keys the pairs.
  assert(next_sequence_ != kNone && "creation numbers exhausted");
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    if (slots_.size() > reserved_areas_) reserve_pairs(2 * slots_.size());
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Slot& s = slots_[index];
  s.desc = desc;
  s.position = position;
  s.rotation = 0.0f;
  s.axis = {1.0f, 0.0f};
  s.axis_stale = false;
  s.mirrored = false;
  s.turned_offset = desc.offset;
  s.broken = false;
  s.sequence = next_sequence_++;
  s.dense = kNone;
  s.alive = true;
  s.enabled = enabled;
  if (enabled) link(index);
  ++live_;
  return {index, s.generation};
}

void ContactWorld::remove(AreaId id) {
  Slot* s = find(id);
  if (s == nullptr) return;
  if (s->dense != kNone) unlink(id.index);
  s->alive = false;
  --live_;
  // The slot keeps its generation and owner until its exits are written.
  removed_.push_back(id.index);
}

void ContactWorld::set_enabled(AreaId id, bool enabled) {
  Slot* s = find(id);
  if (s == nullptr || s->enabled == enabled) return;
  s->enabled = enabled;
  if (enabled) {
    link(id.index);
  } else if (s->dense != kNone) {
    unlink(id.index);
    if (!s->broken) {
      s->broken = true;
      broken_.push_back(id.index);
    }
  }
}

void ContactWorld::set_position(AreaId id, Vec2 owner_position) {
  assert(std::isfinite(owner_position.x) && std::isfinite(owner_position.y));
  Slot* s = find(id);
  if (s == nullptr) return;
  s->position = owner_position;
  if (s->dense != kNone) {
    layers_[s->desc.layer].entries[s->dense].center = owner_position + s->turned_offset;
  }
}

void ContactWorld::set_pose(AreaId id, Vec2 owner_position, float rotation, bool mirrored) {
  assert(std::isfinite(rotation));
  Slot* s = find(id);
  if (s == nullptr) return;
  if (rotation == s->rotation && mirrored == s->mirrored) {
    set_position(id, owner_position);
    return;
  }
  if (rotation != s->rotation) {
    s->rotation = rotation;
    s->axis_stale = true;
  }
  s->mirrored = mirrored;
  // A circle on its owner's centre looks the same however the owner turns: a monster's sensing
  // circle costs nothing when the monster turns.
  if (!orient(*s)) {
    set_position(id, owner_position);
    return;
  }
  assert(std::isfinite(owner_position.x) && std::isfinite(owner_position.y));
  s->position = owner_position;
  refresh(*s);
}

void ContactWorld::set_desc(AreaId id, const AreaDesc& desc) {
  assert(valid_layer(desc.layer) && "layer out of range");
  assert(desc.radius >= 0.0f && desc.half_extents.x >= 0.0f && desc.half_extents.y >= 0.0f);
  Slot* s = find(id);
  if (s == nullptr) return;
  assert(desc.owner == s->desc.owner && "an area cannot change owners");
  const bool relink = s->dense != kNone && desc.layer != s->desc.layer;
  if (relink) unlink(id.index);
  const std::uint64_t owner = s->desc.owner;
  s->desc = desc;
  s->desc.owner = owner;
  orient(*s);
  if (relink) {
    link(id.index);
  } else {
    refresh(*s);
  }
}

void ContactWorld::set_radius(AreaId id, float radius) {
  if (const Slot* s = find(id)) {
    AreaDesc desc = s->desc;
    desc.radius = radius;
    set_desc(id, desc);
  }
}

void ContactWorld::set_half_extents(AreaId id, Vec2 half_extents) {
  if (const Slot* s = find(id)) {
    AreaDesc desc = s->desc;
    desc.half_extents = half_extents;
    set_desc(id, desc);
  }
}

bool ContactWorld::contains(AreaId id) const {
  return id.index < slots_.size() && slots_[id.index].alive &&
         slots_[id.index].generation == id.generation;
}

bool ContactWorld::enabled(AreaId id) const {
  return contains(id) && slots_[id.index].enabled;
}

ContactWorld::Slot* ContactWorld::find(AreaId id) {
  return const_cast<Slot*>(std::as_const(*this).find(id));
}

const ContactWorld::Slot* ContactWorld::find(AreaId id) const {
  if (contains(id)) return &slots_[id.index];
  assert(false && "stale or unknown AreaId");
  return nullptr;
}

bool ContactWorld::orient(Slot& s) {
  if (s.desc.shape == AreaShape::circle && s.desc.offset == Vec2{}) {
    s.turned_offset = {};
    return false;
  }
  if (s.axis_stale) {
    s.axis = direction_of(s.rotation);
    s.axis_stale = false;
  }
  Vec2 o = s.desc.offset;
  if (s.mirrored) o.x = -o.x;
  s.turned_offset = rotated_by(o, s.axis);
  return true;
}

ContactWorld::Entry ContactWorld::make_entry(const Slot& s, std::uint32_t index) const {
  Entry e;
  e.center = s.position + s.turned_offset;
  e.shape = s.desc.shape;
  if (s.desc.shape == AreaShape::circle) {
    const float r = size_or_zero(s.desc.radius);
    e.half = {r, r};
    e.extents = e.half;
  } else {
    const Vec2 h{size_or_zero(s.desc.half_extents.x), size_or_zero(s.desc.half_extents.y)};
    // A box is symmetric, so a half turn leaves it as it was and a quarter turn swaps its sides.
    if (s.axis.y == 0.0f) {
      e.extents = h;
    } else if (s.axis.x == 0.0f) {
      e.extents = {h.y, h.x};
    } else {
      e.extents = h;
      e.axis = s.axis;
      e.aligned = false;
    }
    e.half = e.aligned ? e.extents
                       : Vec2{shadow(h, s.axis, {1.0f, 0.0f}), shadow(h, s.axis, {0.0f, 1.0f})};
  }
  e.slot = index;
  e.sequence = s.sequence;
  e.owner = s.desc.owner;
  e.generation = s.generation;
  e.stays = s.desc.stays;
  return e;
}

void ContactWorld::link(std::uint32_t index) {
  Slot& s = slots_[index];
  // An area on a bad layer (release builds only) stays out of every layer and touches nothing.
  if (!valid_layer(s.desc.layer)) return;
  std::vector<Entry>& entries = layers_[s.desc.layer].entries;
  s.dense = static_cast<std::uint32_t>(entries.size());
  entries.push_back(make_entry(s, index));
}

void ContactWorld::unlink(std::uint32_t index) {
  Slot& s = slots_[index];
  std::vector<Entry>& entries = layers_[s.desc.layer].entries;
  const std::uint32_t hole = s.dense;
  if (hole + 1 != entries.size()) {
    entries[hole] = entries.back();
    slots_[entries[hole].slot].dense = hole;
  }
  entries.pop_back();
  s.dense = kNone;
}

void ContactWorld::refresh(const Slot& s) {
  if (s.dense == kNone) return;
  Entry& e = layers_[s.desc.layer].entries[s.dense];
  e = make_entry(s, e.slot);
}

float ContactWorld::reach(Layer& layer) {
  if (!layer.reach_known) {
    float r = 0.0f;
    for (const Entry& e : layer.entries) r = std::max({r, e.half.x, e.half.y});
    layer.reach = r;
    layer.reach_known = true;
  }
  return layer.reach;
}

void ContactWorld::build_grid(Layer& layer, float query_reach) {
  Grid& g = layer.grid;
  if (g.built) return;
  g.built = true;
  const std::size_t n = layer.entries.size();
  const float r = reach(layer);
  Vec2 lo = layer.entries.front().center;
  Vec2 hi = lo;
  for (const Entry& e : layer.entries) {
    lo = {std::min(lo.x, e.center.x), std::min(lo.y, e.center.y)};
    hi = {std::max(hi.x, e.center.x), std::max(hi.y, e.center.y)};
  }
  // Each area sits in the cell of its centre and queries widen by the layer's reach, so any cell
  // size finds every pair; the size only sets the cost. Cells of about the spacing of the areas
  // hold one each, which keeps wide queries from walking empty cells; they never shrink below
  // the areas themselves, nor grow past the queries, so a far outlier cannot make one huge cell.
  const float spacing =
      std::sqrt((hi.x - lo.x + 2.0f * r) * (hi.y - lo.y + 2.0f * r) / static_cast<float>(n));
  const float cell = std::max({2.0f * r, std::min(spacing, 2.0f * query_reach), kMinCell});
  const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(n, 8));
  const std::uint32_t mask = static_cast<std::uint32_t>(buckets - 1);
  const float inv_cell = 1.0f / cell;
  g.mask = mask;
  g.inv_cell = inv_cell;
  g.start.assign(buckets + 1, 0);
  g.cells.resize(n);
  g.items.resize(n);
  std::uint32_t* const start = g.start.data();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 c = layer.entries[i].center;
    CellRef& ref = g.cells[i];
    ref.x = cell_of(c.x, inv_cell);
    ref.y = cell_of(c.y, inv_cell);
    ref.bucket = bucket_of(ref.x, ref.y, mask);
    ++start[ref.bucket];
  }
  for (std::size_t b = 1; b < buckets; ++b) start[b] += start[b - 1];
  start[buckets] = static_cast<std::uint32_t>(n);
  // Placing back to front leaves start[b] at the first item of bucket b.
  for (std::size_t j = n; j > 0; --j) {
    const std::size_t i = j - 1;
    const CellRef& ref = g.cells[i];
    g.items[--start[ref.bucket]] = {ref.x, ref.y, static_cast<std::uint32_t>(i)};
  }
}

template <class Found>
void ContactWorld::visit(const Layer& layer, const Entry& query, Found&& found) const {
  const Grid& g = layer.grid;
  const float rx = query.half.x + layer.reach;
  const float ry = query.half.y + layer.reach;
  const std::int32_t x0 = cell_of(query.center.x - rx, g.inv_cell);
  const std::int32_t x1 = cell_of(query.center.x + rx, g.inv_cell);
  const std::int32_t y0 = cell_of(query.center.y - ry, g.inv_cell);
  const std::int32_t y1 = cell_of(query.center.y + ry, g.inv_cell);
  const std::int64_t cells = (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1);
  // A query wider than the layer has areas is cheaper as a plain scan.
  if (cells > static_cast<std::int64_t>(layer.entries.size())) {
    for (std::uint32_t i = 0; i < layer.entries.size(); ++i) {
      const Entry& e = layer.entries[i];
      if (boxes_overlap(e.center, e.half, query.center, query.half)) found(i);
    }
    return;
  }
  for (std::int32_t y = y0; y <= y1; ++y) {
    for (std::int32_t x = x0; x <= x1; ++x) {
      const std::uint32_t b = bucket_of(x, y, g.mask);
      for (std::uint32_t k = g.start[b]; k < g.start[b + 1]; ++k) {
        const GridItem& item = g.items[k];
        // Other cells that hash to this bucket are skipped, so no area is reported twice.
        if (item.cell_x != x || item.cell_y != y) continue;
        const Entry& e = layer.entries[item.entry];
        if (boxes_overlap(e.center, e.half, query.center, query.half)) found(item.entry);
      }
    }
  }
}

// Callers have already seen the bounding boxes cross, which settles two aligned boxes.
void ContactWorld::test_pair(const Entry& p, const Entry& q) {
  if (p.owner == q.owner) return;
  if (p.shape == AreaShape::circle && q.shape == AreaShape::circle) {
    const Vec2 d = p.center - q.center;
    const float r = p.half.x + q.half.x;
    if (!(length_squared(d) < r * r)) return;
  } else if (p.shape != q.shape) {
    const Entry& c = p.shape == AreaShape::circle ? p : q;
    const Entry& b = p.shape == AreaShape::circle ? q : p;
    // The circle's centre in the box's frame.
    Vec2 d = c.center - b.center;
    if (!b.aligned) d = {dot(d, b.axis), dot(d, perpendicular(b.axis))};
    // Distance from the circle's centre to the nearest point of the box, per axis.
    const float dx = std::max(std::fabs(d.x) - b.extents.x, 0.0f);
    const float dy = std::max(std::fabs(d.y) - b.extents.y, 0.0f);
    const float r = c.half.x;
    if (!(dx * dx + dy * dy < r * r)) return;
  } else if (!p.aligned || !q.aligned) {
    if (!turned_boxes_overlap(p.center, p.extents, p.axis, q.center, q.extents, q.axis)) return;
  }
  const bool p_older = p.sequence < q.sequence;
  const Entry& older = p_older ? p : q;
  const Entry& newer = p_older ? q : p;
  const std::uint64_t key = std::uint64_t{older.sequence} << 32 | newer.sequence;
  found_[found_count_++] = {
      key,         older.slot,       newer.slot,       older.owner,
      newer.owner, older.generation, newer.generation, older.stays || newer.stays};
  if (found_count_ == kLookupBatch) look_up_found();
}

namespace {
constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};  // no pair has it: older < newer
// Mixes both halves of the key into the low bits: many pairs share one area (every monster
// sensing the crystal), so neither half alone spreads them.
CK_WRAPS std::uint64_t spread_key(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xFF51AFD7ED558CCDull;
  key ^= key >> 33;
  key *= 0xC4CEB9FE1A85EC53ull;
  return key ^ (key >> 33);
}
}  // namespace

std::uint32_t ContactWorld::find_previous(std::uint64_t key) const {
  if (index_keys_.empty()) return kNone;
  for (std::uint64_t h = spread_key(key) & index_mask_;; h = (h + 1) & index_mask_) {
    const std::uint64_t k = index_keys_[h];
    if (k == key) return index_slots_[h];
    if (k == kEmptyKey) return kNone;
  }
}

void ContactWorld::look_up_found() {
  if (!index_keys_.empty()) {
    for (std::size_t i = 0; i < found_count_; ++i) {
      const std::uint64_t h = spread_key(found_[i].key) & index_mask_;
      __builtin_prefetch(&index_keys_[h]);
      __builtin_prefetch(&index_slots_[h]);
    }
  }
  for (std::size_t i = 0; i < found_count_; ++i) {
    const Pair& p = found_[i];
    if (const std::uint32_t j = find_previous(p.key); j != kNone) {
      carried_[j] = 1;
      previous_[j] = p;  // as the areas are now
    } else {
      fresh_.push_back(p);
    }
  }
  found_count_ = 0;
}

void ContactWorld::reserve_pairs(std::size_t areas) {
  reserved_areas_ = areas;
  const std::size_t pairs = kPairsPerArea * areas;
  slots_.reserve(areas);
  free_.reserve(areas);
  removed_.reserve(areas);
  broken_.reserve(areas);
  for (Layer& layer : layers_) {
    // Each layer in use, in proportion: its grid's items and cells are one per entry.
    const std::size_t n = layer.entries.size() * areas / std::max<std::size_t>(live_, 1) + 1;
    if (n == 0) continue;
    layer.entries.reserve(n);
    layer.grid.items.reserve(n);
    layer.grid.cells.reserve(n);
    layer.grid.start.reserve(std::bit_ceil(std::max<std::size_t>(n, 8)) + 1);
  }
  current_.reserve(pairs);
  previous_.reserve(pairs);
  fresh_.reserve(pairs);
  carried_.reserve(pairs);
  events_.reserve(2 * pairs);
  std::size_t index = 16;
  while (index < 2 * pairs) index *= 2;
  index_keys_.reserve(index);
  index_slots_.reserve(index);
}

void ContactWorld::index_previous() {
  // At most half full, so a miss ends after a probe or two.
  std::size_t capacity = 16;
  while (capacity < 2 * previous_.size()) capacity *= 2;
  index_keys_.assign(capacity, kEmptyKey);
  index_slots_.resize(capacity);
  index_mask_ = capacity - 1;
  for (std::uint32_t i = 0; i < previous_.size(); ++i) {
    std::uint64_t h = spread_key(previous_[i].key) & index_mask_;
    while (index_keys_[h] != kEmptyKey) h = (h + 1) & index_mask_;
    index_keys_[h] = previous_[i].key;
    index_slots_[h] = i;
  }
  // Grown ahead, as push_back would: a pair count creeping up must not reallocate each update.
  if (carried_.capacity() < previous_.size()) carried_.reserve(2 * previous_.size());
  carried_.assign(previous_.size(), 0);
}

void ContactWorld::merge_current() {
  std::sort(fresh_.begin(), fresh_.end(),
            [](const Pair& x, const Pair& y) { return x.key < y.key; });
  current_.clear();
  std::size_t f = 0;
  for (std::size_t i = 0; i < previous_.size(); ++i) {
    if (!carried_[i]) continue;
    while (f < fresh_.size() && fresh_[f].key < previous_[i].key) current_.push_back(fresh_[f++]);
    current_.push_back(previous_[i]);
  }
  current_.insert(current_.end(), fresh_.begin() + std::ptrdiff_t(f), fresh_.end());
}

void ContactWorld::collide_layers(int a, int b) {
  Layer& la = layers_[a];
  Layer& lb = layers_[b];
  if (a == b) {
    build_grid(la, reach(la));
    for (std::uint32_t i = 0; i < la.entries.size(); ++i) {
      const Entry& q = la.entries[i];
      // Each pair is seen from both of its areas; keep one.
      visit(la, q, [&](std::uint32_t j) {
        if (j > i) test_pair(la.entries[j], q);
      });
    }
    return;
  }
  // Grid the bigger layer and query it with the smaller one.
  Layer& big = la.entries.size() >= lb.entries.size() ? la : lb;
  Layer& small = &big == &la ? lb : la;
  if (small.entries.size() <= kBruteQueries && !big.grid.built) {
    for (const Entry& q : small.entries) {
      for (const Entry& p : big.entries) {
        if (boxes_overlap(p.center, p.half, q.center, q.half)) test_pair(p, q);
      }
    }
    return;
  }
  build_grid(big, reach(small));
  for (const Entry& q : small.entries) {
    visit(big, q, [&](std::uint32_t j) { test_pair(big.entries[j], q); });
  }
}

void ContactWorld::update() {
  fresh_.clear();
  for (Layer& layer : layers_) {
    layer.grid.built = false;
    layer.reach_known = false;
  }
  for (int a = 0; a < kMaxLayers; ++a) {
    if (layers_[a].entries.empty()) continue;
    // Only partners at or above `a`, so each layer pair is handled once.
    std::uint32_t partners = meet_[a] & ~((1u << a) - 1u);
    while (partners != 0) {
      const int b = std::countr_zero(partners);
      partners &= partners - 1;
      if (!layers_[b].entries.empty()) collide_layers(a, b);
    }
  }
  look_up_found();
  merge_current();
  write_events();
  for (std::uint32_t index : removed_) {
    Slot& s = slots_[index];
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
  }
  removed_.clear();
  for (std::uint32_t index : broken_) slots_[index].broken = false;
  broken_.clear();
  std::swap(previous_, current_);
  index_previous();
}

void ContactWorld::write_events() {
  events_.clear();
  auto emit = [&](Event::Kind kind, const Pair& p) {
    events_.push_back(
        {kind, {p.slot_a, p.generation_a}, {p.slot_b, p.generation_b}, p.owner_a, p.owner_b});
  };
  // A pair carries on only if it touched before and neither area was disabled since.
  enum class Was : std::uint8_t { apart, broken, touching };
  auto was = [&](const Pair& p, bool found) {
    if (!found) return Was::apart;
    if (broken_.empty()) return Was::touching;  // no area disabled since the last update
    const bool broken = slots_[p.slot_a].broken || slots_[p.slot_b].broken;
    return broken ? Was::broken : Was::touching;
  };
  // Both lists are sorted by key, so each membership test is a forward walk.
  auto walk = [&](const std::vector<Pair>& from, const std::vector<Pair>& other, auto&& pick,
                  Event::Kind kind) {
    std::size_t j = 0;
    for (const Pair& p : from) {
      while (j < other.size() && other[j].key < p.key) ++j;
      const bool found = j < other.size() && other[j].key == p.key;
      if (pick(p, found)) emit(kind, p);
    }
  };
  if (!broken_.empty()) {
    walk(
        current_, previous_,
        [&](const Pair& p, bool found) { return was(p, found) == Was::broken; }, Event::Kind::exit);
  }
  walk(
      current_, previous_,
      [&](const Pair& p, bool found) { return was(p, found) != Was::touching; },
      Event::Kind::enter);
  walk(
      current_, previous_,
      [&](const Pair& p, bool found) { return p.stays && was(p, found) == Was::touching; },
      Event::Kind::stay);
  walk(
      previous_, current_, [](const Pair&, bool found) { return !found; }, Event::Kind::exit);
}

}  // namespace ck::engine
