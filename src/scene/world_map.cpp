// The zones of the map, one builder per kind: each puts its ground, walls and points under the
// zone's root object. The walls are solid for the hero and cut out of the navigation mesh.
#include "scene/world_map.hpp"

#include <string>
#include <vector>

#include "engine/bodies.hpp"
#include "engine/ground.hpp"
#include "engine/sprite.hpp"

namespace ck::world {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color kWallColor{0.45f, 0.42f, 0.4f, 1};

Rect box(Vec2 center, Vec2 half) {
  return Rect{center - half, center + half};
}

ObjectRef create_at(engine::Scene& scene, const std::string& name, Vec2 world, ObjectRef parent) {
  const Vec2 local = world - parent->position2();
  return scene.create(name, Vec3{local.x, local.y, 0}, parent);
}

// A solid box, drawn as a block of its own size in the look `sprite` names (stone, hedge,
// pillar).
void add_wall(engine::Scene& scene, ObjectRef parent, const std::string& name, const Rect& r,
              Color tint, const char* sprite_name = "wall_stone") {
  ObjectRef w = create_at(scene, name, r.center(), parent);
  w->add_component<engine::Wall>().half_extents = (r.max - r.min) * 0.5f;
  auto& sprite = w->add_component<engine::SpriteRenderer>();
  sprite.sprite = sprite_name;
  sprite.color = tint;
  w->transform.scale = r.max - r.min;
}

// The look the front end draws a zone's ground in: the town's cobbles, a training room's floor
// by its kind and size, the forest's bands, each lair its own.
std::string look_of(const Zone& z) {
  switch (z.id) {
    case ZoneId::town:
      return "ground_town";
    case ZoneId::starry_forest:
      return "ground_forest";
    case ZoneId::ancient_ruins:
      return "ground_ruins";
    case ZoneId::purgatory:
      return "ground_purgatory";
    case ZoneId::trial_tower:
      return "ground_tower";
    case ZoneId::death_abyss:
      return "ground_abyss";
    default:
      break;
  }
  // The rooms: ground_training_<kind>_<size>, kinds and sizes in the table's order.
  const int i = static_cast<int>(z.id) - static_cast<int>(ZoneId::experience_small);
  static constexpr const char* kKinds[] = {"experience", "skill", "coins"};
  return std::string("ground_training_") + kKinds[i / 3] + "_" + std::to_string(i % 3 + 1);
}

ObjectRef zone_root(engine::Scene& scene, const Zone& z) {
  ObjectRef root = scene.create(z.key, Vec3{z.center.x, z.center.y, 0});
  auto& ground = root->add_component<engine::Ground>();
  ground.half_extents = z.size * 0.5f;
  ground.color = z.ground;
  ground.nav_cell_size = z.nav_cell_size;
  ground.look = look_of(z);
  ground.title = z.key;
  return root;
}

// The wall look of a zone's ring.
const char* ring_look(const Zone& z) {
  switch (z.kind) {
    case ZoneKind::forest:
      return "wall_hedge";
    case ZoneKind::lair:
      return z.id == ZoneId::purgatory     ? "wall_basalt"
             : z.id == ZoneId::death_abyss ? "wall_abyss"
                                           : "wall_stone";
    default:
      return "wall_stone";
  }
}

// Four walls just inside the ground's edge.
void ring_walls(engine::Scene& scene, ObjectRef root, const Zone& z) {
  const Rect g = ground_of(z);
  const float t = kZoneWallThickness;
  const char* look = ring_look(z);
  add_wall(scene, root, "北墙", {{g.min.x, g.max.y - t}, g.max}, kWallColor, look);
  add_wall(scene, root, "南墙", {g.min, {g.max.x, g.min.y + t}}, kWallColor, look);
  add_wall(scene, root, "西墙", {{g.min.x, g.min.y + t}, {g.min.x + t, g.max.y - t}}, kWallColor,
           look);
  add_wall(scene, root, "东墙", {{g.max.x - t, g.min.y + t}, {g.max.x, g.max.y - t}}, kWallColor,
           look);
}

// The solid boxes of the town: the wall ring with its two gate openings, the barriers inside the
// gates, the crystal and the towers. They block the hero's body and the monsters' paths alike.
std::vector<Rect> town_solid_boxes() {
  using namespace town;
  const float s = kWallHalfSize, h = kWallThickness * 0.5f, g = kGateHalfWidth;
  std::vector<Rect> boxes = {
      box({0, s}, {s + h, h}),   // north wall
      box({0, -s}, {s + h, h}),  // south wall
  };
  for (float x : {-s, s}) {
    // The west and east walls, each open at its gate.
    float half = (s - g) * 0.5f;
    boxes.push_back(box({x, g + half}, {h, half}));
    boxes.push_back(box({x, -g - half}, {h, half}));
  }
  for (float x : {-kBarrierDistance, kBarrierDistance})
    boxes.push_back(box({x, 0}, {h, kBarrierHalfLength}));
  boxes.push_back(box(kCrystalPosition, {kCrystalHalfSize, kCrystalHalfSize}));
  for (Vec2 p : kTowerPositions) boxes.push_back(box(p, {kTowerHalfSize, kTowerHalfSize}));
  return boxes;
}

}  // namespace

void build_town_ground(engine::Scene& scene, const Zone& z) {
  ObjectRef root = zone_root(scene, z);
  ObjectRef walls = create_at(scene, "城墙", z.center, root);
  int i = 0;
  for (const Rect& r : town_solid_boxes())
    add_wall(scene, walls, "墙" + std::to_string(i++), r, kWallColor, "wall_town");
  create_at(scene, z.arrival, kCrystalPoint, root);
}

void build_training_room(engine::Scene& scene, const Zone& z) {
  ObjectRef root = zone_root(scene, z);
  ring_walls(scene, root, z);
  create_at(scene, z.arrival, arrival_point(z), root);
}

namespace {

// The thickets of the forest: a staggered grid, cleared around the arrival point and the boss
// spots.
std::vector<Vec2> thicket_positions(const Zone& z) {
  const Rect inner{ground_of(z).min + Vec2{kZoneWallThickness, kZoneWallThickness},
                   ground_of(z).max - Vec2{kZoneWallThickness, kZoneWallThickness}};
  auto clear_of = [](Vec2 p, Vec2 spot) {
    return length_squared(p - spot) >= kForestClearing * kForestClearing;
  };
  std::vector<Vec2> out;
  for (int row = 0;; ++row) {
    const float y = kThicketFirst.y + float(row) * kThicketSpacing.y;
    if (y + kThicketHalfSize.y > inner.max.y) break;
    const float shift = row % 2 == 1 ? 0.5f * kThicketSpacing.x : 0.0f;
    for (float x = kThicketFirst.x + shift; x + kThicketHalfSize.x <= inner.max.x;
         x += kThicketSpacing.x) {
      const Vec2 p{x, y};
      bool clear = clear_of(p, kForestArrival);
      for (Vec2 spot : kForestBossSpots) clear = clear && clear_of(p, spot);
      if (clear) out.push_back(p);
    }
  }
  return out;
}

}  // namespace

void build_forest(engine::Scene& scene, const Zone& z) {
  ObjectRef root = zone_root(scene, z);
  ring_walls(scene, root, z);
  int i = 0;
  for (Vec2 p : thicket_positions(z))
    add_wall(scene, root, "灌木丛" + std::to_string(i++), box(p, kThicketHalfSize), kThicketColor,
             "wall_thicket");
  create_at(scene, z.arrival, arrival_point(z), root);
  // The four bands' grounds: the clearing, the low, the middle and the high band.
  root->get_component<engine::Ground>()->bands = {kForestBottom, kForestMiddle2, kForestMiddle1};
  // The band lines: only y counts for the lines, only x for the ends.
  const float mid_x = z.center.x, mid_y = z.center.y;
  create_at(scene, scene_names::kForestTopLine, {mid_x, kForestTop}, root);
  create_at(scene, scene_names::kForestMiddleLine1, {mid_x, kForestMiddle1}, root);
  create_at(scene, scene_names::kForestMiddleLine2, {mid_x, kForestMiddle2}, root);
  create_at(scene, scene_names::kForestBottomLine, {mid_x, kForestBottom}, root);
  create_at(scene, scene_names::kForestLeftEnd, {kForestLeft, mid_y}, root);
  create_at(scene, scene_names::kForestRightEnd, {kForestRight, mid_y}, root);
  for (std::size_t b = 0; b < kForestBossSpots.size(); ++b)
    create_at(scene, scene_names::kForestBossSpawns[b], kForestBossSpots[b], root);
}

void build_lair(engine::Scene& scene, const Zone& z) {
  ObjectRef root = zone_root(scene, z);
  ring_walls(scene, root, z);
  int i = 0;
  for (Vec2 offset : kLairPillarOffsets) {
    add_wall(scene, root, "石柱" + std::to_string(i++), box(z.center + offset, kLairPillarHalfSize),
             kLairPillarColor, "wall_pillar");
  }
  create_at(scene, z.arrival, arrival_point(z), root);
  create_at(scene, z.boss_spawn, z.center + kLairBossOffset, root);
}

Vec2 arrival_point(const Zone& z) {
  switch (z.kind) {
    case ZoneKind::town:
      return kCrystalPoint;
    case ZoneKind::training_room:
      return z.center;
    case ZoneKind::forest:
      return kForestArrival;
    case ZoneKind::lair:
      return z.center + kLairArrivalOffset;
  }
  return z.center;
}

void build_zone(engine::Scene& scene, const Zone& z) {
  z.factory(scene, z);
}

std::string check_zones(std::span<const Zone> rows) {
  return check_rows("kZones", rows,
                    [](TableCheck& check, const Zone& z) {
                      check.require(z.arrival && z.point, "teleport point");
                      if (z.kind == ZoneKind::training_room &&
                          (!z.room.key || !z.room.teleport || !z.room.monster_field))
                        check.problem("a training room without its room");
                      if (z.kind == ZoneKind::lair && (!z.boss_spawn || !z.fill || !z.entry.button))
                        check.problem("a lair without its boss spawn, its contents or its entry");
                    })
      .problems();
}

void build_world_map(engine::Scene& scene) {
  for (const Zone& z : kZones)
    if (z.kind != ZoneKind::town) build_zone(scene, z);
  engine::build_navigation(scene, town::kNavAgentRadius);
}

}  // namespace ck::world
