#include "engine/contacts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/numbers.hpp"

// Counts every allocation of the test program, so a test can show that a stretch of calls
// allocates nothing. Otherwise behaves like the default operators.
namespace {
std::atomic<std::size_t> g_allocations{0};
void* counted_alloc(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n == 0 ? 1 : n);
}
// Out of line, or GCC sees operator new's result handed to free and warns.
[[gnu::noinline]] void counted_free(void* p) noexcept {
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = counted_alloc(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = counted_alloc(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return counted_alloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return counted_alloc(n);
}
void operator delete(void* p) noexcept {
  counted_free(p);
}
void operator delete[](void* p) noexcept {
  counted_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  counted_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  counted_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  counted_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  counted_free(p);
}

namespace ck::engine {
namespace {

using Kind = ContactWorld::Event::Kind;

// The game's layers and which of them meet.
enum Layer : int { kHero, kHeroTarget, kEnemy, kEnemySense, kTower, kTowerRange, kArrow, kBullet };

void use_game_layers(ContactWorld& world) {
  world.set_layers_meet(kEnemySense, kHero, true);
  world.set_layers_meet(kEnemySense, kTower, true);
  world.set_layers_meet(kHeroTarget, kEnemy, true);
  world.set_layers_meet(kTowerRange, kEnemy, true);
  world.set_layers_meet(kArrow, kEnemy, true);
  world.set_layers_meet(kBullet, kHero, true);
}

// "+1/2" enter, "=1/2" stay, "-1/2" exit between owners 1 and 2 (owner_a first).
std::string describe(std::span<const ContactWorld::Event> events) {
  std::string out;
  for (const ContactWorld::Event& e : events) {
    if (!out.empty()) out += ' ';
    out += e.kind == Kind::enter ? '+' : e.kind == Kind::stay ? '=' : '-';
    out += std::to_string(e.owner_a) + '/' + std::to_string(e.owner_b);
  }
  return out;
}

AreaDesc circle_desc(std::uint64_t owner, int layer, float radius, Vec2 offset = {}) {
  return {AreaShape::circle, offset, radius, {}, layer, owner};
}
AreaDesc box_desc(std::uint64_t owner, int layer, Vec2 half, Vec2 offset = {}) {
  return {AreaShape::box, offset, 0.0f, half, layer, owner};
}

class Contacts : public ::testing::Test {
 protected:
  Contacts() { use_game_layers(world); }
  AreaId circle(std::uint64_t owner, int layer, Vec2 at, float radius) {
    return world.add(circle_desc(owner, layer, radius), at);
  }
  std::string step() {
    world.update();
    return describe(world.events());
  }
  ContactWorld world;
};

TEST_F(Contacts, StaysOnlyForPairsWithAnAreaThatAsksForThem) {
  // Enters and exits always; stays when either side wants them.
  struct Case {
    bool hero_stays, sense_stays;
    const char* lasting;
  };
  for (const Case& c : {Case{false, false, ""}, Case{true, false, "=1/2"},
                        Case{false, true, "=1/2"}, Case{true, true, "=1/2"}}) {
    SCOPED_TRACE(std::string(c.hero_stays ? "hero " : "") + (c.sense_stays ? "sense" : ""));
    ContactWorld w;
    use_game_layers(w);
    AreaDesc hero = circle_desc(1, kHero, 0.5f), sense = circle_desc(2, kEnemySense, 4.0f);
    hero.stays = c.hero_stays;
    sense.stays = c.sense_stays;
    w.add(hero, {0, 0});
    const AreaId s = w.add(sense, {3, 0});
    w.update();
    EXPECT_EQ(describe(w.events()), "+1/2");
    w.update();
    EXPECT_EQ(describe(w.events()), c.lasting);
    EXPECT_EQ(w.pair_count(), 1u);  // the pair lasts either way
    w.set_position(s, {9, 0});
    w.update();
    EXPECT_EQ(describe(w.events()), "-1/2");
  }
}

// A lasting pair follows its areas' wish for stays as it is at each update, not as it was when
// the pair began.
TEST_F(Contacts, ALastingPairFollowsAChangedWishForStays) {
  AreaDesc hero = circle_desc(1, kHero, 0.5f);
  hero.stays = false;
  AreaDesc sense = circle_desc(2, kEnemySense, 4.0f);
  sense.stays = true;
  world.add(hero, {0, 0});
  const AreaId s = world.add(sense, {3, 0});
  EXPECT_EQ(step(), "+1/2");
  EXPECT_EQ(step(), "=1/2");
  sense.stays = false;
  world.set_desc(s, sense);
  EXPECT_EQ(step(), "");
  EXPECT_EQ(step(), "");
  sense.stays = true;
  world.set_desc(s, sense);
  EXPECT_EQ(step(), "=1/2");
}

TEST_F(Contacts, PairEntersStaysAndExits) {
  circle(1, kHero, {0, 0}, 0.5f);
  const AreaId sense = circle(2, kEnemySense, {10, 0}, 4.0f);
  EXPECT_EQ(step(), "");
  world.set_position(sense, {4.4f, 0});
  EXPECT_EQ(step(), "+1/2");
  EXPECT_EQ(world.pair_count(), 1u);
  EXPECT_EQ(step(), "=1/2");
  world.set_position(sense, {-3, 1});
  EXPECT_EQ(step(), "=1/2");
  world.set_position(sense, {-4.5f, 0});  // exactly touching: not a contact
  EXPECT_EQ(step(), "-1/2");
  EXPECT_EQ(world.pair_count(), 0u);
  EXPECT_EQ(step(), "");
  world.set_radius(sense, 4.25f);  // growing reaches the hero again
  EXPECT_EQ(step(), "+1/2");
}

TEST_F(Contacts, OnlyLayersThatMeetPair) {
  // One area of every layer, all at the same spot; owner = layer + 1.
  for (int layer = kHero; layer <= kBullet; ++layer) circle(layer + 1, layer, {0, 0}, 1.0f);
  EXPECT_EQ(step(), "+1/4 +1/8 +2/3 +3/6 +3/7 +4/5");
  EXPECT_TRUE(world.layers_meet(kHero, kEnemySense));
  EXPECT_TRUE(world.layers_meet(kEnemySense, kHero));
  EXPECT_FALSE(world.layers_meet(kEnemy, kEnemy));
  EXPECT_FALSE(world.layers_meet(kEnemy, ContactWorld::kMaxLayers));

  world.set_layers_meet(kHero, kBullet, false);
  EXPECT_EQ(step(), "=1/4 =2/3 =3/6 =3/7 =4/5 -1/8");

  // A layer may meet itself.
  circle(9, kEnemy, {0.5f, 0}, 1.0f);
  world.set_layers_meet(kEnemy, kEnemy, true);
  EXPECT_EQ(step(), "+2/9 +3/9 +6/9 +7/9 =1/4 =2/3 =3/6 =3/7 =4/5");
}

TEST_F(Contacts, SameOwnerNeverPairs) {
  world.set_layers_meet(kEnemy, kEnemy, true);
  circle(1, kHero, {0, 0}, 1.0f);
  circle(1, kBullet, {0, 0}, 1.0f);  // the hero's own bullet
  circle(2, kBullet, {0, 0}, 1.0f);
  circle(3, kEnemy, {5, 0}, 1.0f);
  circle(3, kEnemy, {5, 0}, 1.0f);  // two hitboxes of one monster
  circle(4, kEnemy, {5, 0}, 1.0f);
  EXPECT_EQ(step(), "+1/2 +3/4 +3/4");
}

TEST_F(Contacts, EveryAreaOfAnObjectIsReported) {
  const AreaId hero_body = circle(1, kHero, {0, 0}, 0.4f);
  const AreaId hero_target = circle(1, kHeroTarget, {0, 0}, 8.0f);
  const AreaId body = circle(2, kEnemy, {3, 0}, 0.3f);
  const AreaId sense = circle(2, kEnemySense, {3, 0}, 4.0f);
  // A boss with two hitboxes inside the hero's targeting area.
  const AreaId head = world.add(circle_desc(3, kEnemy, 0.5f, {0, 1}), {-5, 0});
  const AreaId tail = world.add(box_desc(3, kEnemy, {1, 0.5f}, {2, 0}), {-5, 0});
  world.update();
  const auto events = world.events();
  ASSERT_EQ(events.size(), 4u);
  const std::pair<AreaId, AreaId> expected[] = {
      {hero_body, sense}, {hero_target, body}, {hero_target, head}, {hero_target, tail}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].kind, Kind::enter);
    EXPECT_EQ(events[i].a, expected[i].first) << i;
    EXPECT_EQ(events[i].b, expected[i].second) << i;
  }
  EXPECT_EQ(describe(events), "+1/2 +1/2 +1/3 +1/3");
}

TEST_F(Contacts, RemovedAreasExitWithTheirOldHandle) {
  circle(1, kHero, {0, 0}, 0.5f);
  const AreaId gone = circle(2, kEnemySense, {1, 0}, 4.0f);
  circle(3, kEnemySense, {-1, 0}, 4.0f);
  EXPECT_EQ(step(), "+1/2 +1/3");

  world.remove(gone);
  EXPECT_FALSE(world.contains(gone));
  EXPECT_EQ(world.area_count(), 2u);
  const AreaId fresh = circle(2, kEnemySense, {1, 0}, 4.0f);  // the object gets a new area
  const AreaId brief = circle(4, kEnemySense, {0, 0}, 4.0f);
  world.remove(brief);  // never updated: nothing to report
  world.update();
  EXPECT_EQ(describe(world.events()), "+1/2 =1/3 -1/2");
  EXPECT_EQ(world.events()[0].b, fresh);
  EXPECT_EQ(world.events()[2].b, gone);

  // The freed slot is reused under a new generation.
  const AreaId reused = circle(5, kEnemySense, {0, 0}, 4.0f);
  EXPECT_TRUE(reused.index == gone.index || reused.index == brief.index);
  EXPECT_NE(reused, gone);
  EXPECT_NE(reused, brief);
  EXPECT_EQ(step(), "+1/5 =1/3 =1/2");
}

TEST_F(Contacts, DisabledAreasExitAndEnterAgainWhenEnabled) {
  const AreaId hero = circle(1, kHero, {0, 0}, 0.5f);
  const AreaId sense = circle(2, kEnemySense, {1, 0}, 4.0f);
  const AreaId hidden = world.add(circle_desc(3, kEnemySense, 4.0f), {0, 0}, false);
  EXPECT_EQ(step(), "+1/2");

  world.set_enabled(sense, false);
  EXPECT_FALSE(world.enabled(sense));
  EXPECT_EQ(step(), "-1/2");
  world.set_position(sense, {-2, 0});  // moved while hidden
  EXPECT_EQ(step(), "");
  world.set_enabled(sense, true);
  world.set_enabled(hidden, true);
  EXPECT_EQ(step(), "+1/2 +1/3");

  // Off and on again between two updates: the pairs it broke exit first, then enter anew.
  world.set_enabled(hero, false);
  world.set_enabled(hero, true);
  EXPECT_EQ(step(), "-1/2 -1/3 +1/2 +1/3");
  EXPECT_EQ(step(), "=1/2 =1/3");
  // Only the broken pairs start over; off and on twice is the same as once.
  const AreaId late = circle(4, kHero, {0, 1}, 0.5f);
  EXPECT_EQ(step(), "+2/4 +3/4 =1/2 =1/3");
  for (int i = 0; i < 2; ++i) {
    world.set_enabled(sense, false);
    world.set_enabled(sense, true);
  }
  EXPECT_EQ(step(), "-1/2 -2/4 +1/2 +2/4 =1/3 =3/4");
  // Off and on, then moved away: a plain exit.
  world.set_enabled(late, false);
  world.set_enabled(late, true);
  world.set_position(late, {50, 0});
  EXPECT_EQ(step(), "=1/2 =1/3 -2/4 -3/4");
  EXPECT_EQ(world.area_count(), 4u);
}

TEST(ContactShapes, CirclesAndBoxesOverlapOnlyWhenTheyCross) {
  struct Case {
    AreaShape shape_a;
    Vec2 size_a;  // radius in x for circles, half extents for boxes
    AreaShape shape_b;
    Vec2 size_b;
    Vec2 b_at;  // a sits at the origin
    bool touch;
    float turn_a = 0.0f;  // the owners' rotations, degrees
    float turn_b = 0.0f;
  };
  constexpr AreaShape C = AreaShape::circle;
  constexpr AreaShape B = AreaShape::box;
  const Case cases[] = {
      {C, {1, 0}, C, {1, 0}, {1.9f, 0}, true},
      {C, {1, 0}, C, {1, 0}, {2, 0}, false},  // touching
      {C, {1, 0}, C, {1, 0}, {1.5f, 1.5f}, false},
      {C, {2, 0}, C, {3, 0}, {3, 4}, false},  // touching on a diagonal (3-4-5)
      {C, {2, 0}, C, {3, 0}, {3, 3.9f}, true},
      {C, {3, 0}, C, {0.5f, 0}, {0.1f, 0}, true},  // one inside the other
      {B, {1, 1}, B, {1, 0.5f}, {1.9f, 0}, true},
      {B, {1, 1}, B, {1, 0.5f}, {2, 0}, false},  // touching edges
      {B, {1, 1}, B, {1, 0.5f}, {1, 1.4f}, true},
      {B, {1, 1}, B, {1, 0.5f}, {1, 1.6f}, false},
      {B, {1, 1}, C, {1, 0}, {1.9f, 0}, true},
      {B, {1, 1}, C, {1, 0}, {2, 0}, false},        // touching a side
      {B, {1, 1}, C, {1, 0}, {1.6f, 1.6f}, true},   // near the corner
      {B, {1, 1}, C, {1, 0}, {1.8f, 1.8f}, false},  // bounding boxes cross, the corner is too far
      {B, {1, 1}, C, {5, 0}, {4, 5}, false},        // touching the corner (3-4-5)
      {B, {1, 1}, C, {0.2f, 0}, {0.5f, -0.5f}, true},     // centre inside the box
      {B, {0.1f, 0.1f}, C, {1, 0}, {0.2f, 0}, true},      // box inside the circle
      {B, {4, 0.2f}, C, {0.5f, 0}, {3, 0.6f}, true},      // long thin box
      {B, {4, 0.2f}, C, {0.5f, 0}, {4.4f, 0.6f}, false},  // past the end, off the corner
      {B, {1, 1}, C, {0, 0}, {0, 0}, false},              // zero-sized
      // Turned boxes: a bar along the diagonal reaches a circle that the unturned bar misses,
      // and misses one that the unturned bar covers.
      {B, {2, 0.5f}, C, {0.5f, 0}, {1.2f, 1.2f}, true, 45},
      {B, {2, 0.5f}, C, {0.5f, 0}, {1.2f, 1.2f}, false},
      {B, {2, 0.5f}, C, {0.3f, 0}, {1.8f, 0}, false, 45},
      {B, {2, 0.5f}, C, {0.5f, 0}, {0, 2.3f}, true, 90},  // a quarter turn stands it up
      {B, {2, 0.5f}, C, {0.5f, 0}, {1.2f, 0}, false, 90},
      {B, {2, 0.5f}, C, {0.5f, 0}, {-2.3f, 0}, true, 180},  // a half turn changes nothing
      {B, {2, 0.5f}, C, {0.5f, 0}, {2.3f, 0}, true, 540},
      {C, {0.5f, 0}, B, {2, 0.5f}, {-1.2f, -1.2f}, true, 0, 45},
      {B, {1, 1}, C, {1, 0}, {1.9f, 0}, true, 0, 30},  // a turned circle: only its offset turns
      // Two turned bars crossing, and two parallel ones side by side whose bounds overlap.
      {B, {2, 0.2f}, B, {2, 0.2f}, {0, 2.5f}, true, 45, -45},
      {B, {2, 0.2f}, B, {2, 0.2f}, {-1, 1}, false, 45, 45},
      {B, {2, 0.2f}, B, {2, 0.2f}, {-0.2f, 0.2f}, true, 45, 45},
      // A diamond against a square: the corner reaches in, or falls short off the square's corner.
      {B, {1, 1}, B, {1, 1}, {2.3f, 0}, true, 45},
      {B, {1, 1}, B, {1, 1}, {2.3f, 1.5f}, false, 45},
      {B, {1, 1}, B, {1, 1}, {1.9f, 1.5f}, true, 45},
  };
  auto desc = [](AreaShape shape, Vec2 size, std::uint64_t owner, Vec2 offset) {
    return shape == AreaShape::circle ? circle_desc(owner, 0, size.x, offset)
                                      : box_desc(owner, 0, size, offset);
  };
  for (const Case& c : cases) {
    // Both creation orders, and b placed directly or through an offset from its owner.
    for (int variant = 0; variant < 4; ++variant) {
      ContactWorld world;
      world.set_layers_meet(0, 0, true);
      const Vec2 offset = variant & 2 ? Vec2{4, -2} : Vec2{};
      const AreaDesc a = desc(c.shape_a, c.size_a, 1, {});
      const AreaDesc b = desc(c.shape_b, c.size_b, 2, offset);
      // The offset is in the owner's frame, so it turns with the owner.
      const Vec2 b_owner = c.b_at - rotated(offset, c.turn_b);
      auto add_b = [&] { world.set_pose(world.add(b, {}), b_owner, c.turn_b); };
      auto add_a = [&] { world.set_pose(world.add(a, {}), {0, 0}, c.turn_a); };
      if (variant & 1) {
        add_b();
        add_a();
      } else {
        add_a();
        add_b();
      }
      world.update();
      EXPECT_EQ(world.pair_count(), c.touch ? 1u : 0u)
          << "case " << (&c - cases) << " variant " << variant;
    }
  }
}

TEST_F(Contacts, OffsetsTurnAndMirrorWithTheirOwner) {
  // A sword swung by its bearer: a bar two units ahead of him.
  const AreaId sword = world.add(box_desc(1, kArrow, {0.5f, 0.1f}, {2, 0}), {0, 0});
  circle(2, kEnemy, {2, 0}, 0.2f);
  circle(3, kEnemy, {0, 2}, 0.2f);
  circle(4, kEnemy, {-2, 0}, 0.2f);
  circle(5, kEnemy, {1.41421f, 1.41421f}, 0.2f);
  EXPECT_EQ(step(), "+1/2");
  world.set_pose(sword, {0, 0}, 90);
  EXPECT_EQ(step(), "+1/3 -1/2");
  world.set_pose(sword, {0, 0}, 0, true);  // facing left
  EXPECT_EQ(step(), "+1/4 -1/3");
  world.set_pose(sword, {0, 0}, 45);
  EXPECT_EQ(step(), "+1/5 -1/4");
  world.set_position(sword, {0, -1.41421f});  // moving keeps the turn
  EXPECT_EQ(step(), "-1/5");
  world.set_position(sword, {0.58579f, -1.41421f});
  EXPECT_EQ(step(), "+1/2");  // the blade's centre on the first monster, still on the diagonal

  // A circle on its owner's centre turned, then given an offset: the offset takes the turn.
  const AreaId orb = circle(6, kArrow, {0, 0}, 0.2f);
  world.set_pose(orb, {0, 0}, 90);
  EXPECT_EQ(step(), "=1/2");
  AreaDesc moved = circle_desc(6, kArrow, 0.2f, {2, 0});
  world.set_desc(orb, moved);
  EXPECT_EQ(step(), "+3/6 =1/2");
}

TEST_F(Contacts, ShapeSizeOffsetAndLayerCanChangeOnALiveArea) {
  circle(1, kHero, {0, 0}, 0.5f);
  const AreaId bullet = circle(2, kBullet, {3, 0}, 0.2f);
  circle(3, kEnemy, {3, 0}, 0.3f);
  EXPECT_EQ(step(), "");
  AreaDesc beam = box_desc(2, kBullet, {3, 0.1f});  // the bullet turns into a beam
  world.set_desc(bullet, beam);
  EXPECT_EQ(step(), "+1/2");
  beam.offset = {0, 1};
  world.set_desc(bullet, beam);
  EXPECT_EQ(step(), "-1/2");
  beam.offset = {};
  beam.layer = kArrow;  // now it hits monsters, not the hero
  world.set_desc(bullet, beam);
  EXPECT_EQ(step(), "+2/3");
  world.set_radius(bullet, 50.0f);  // the radius of a box is not read
  EXPECT_EQ(step(), "=2/3");
  beam.shape = AreaShape::circle;
  beam.radius = 0.1f;
  world.set_desc(bullet, beam);
  EXPECT_EQ(step(), "=2/3");
  // A disabled area takes its new description when it comes back.
  world.set_enabled(bullet, false);
  beam.layer = kBullet;
  world.set_desc(bullet, beam);
  EXPECT_EQ(step(), "-2/3");
  world.set_enabled(bullet, true);
  world.set_half_extents(bullet, {5, 5});
  world.set_radius(bullet, 3.2f);
  EXPECT_EQ(step(), "+1/2");
  world.set_layers_meet(kBullet, kHero, false);
  EXPECT_EQ(step(), "-1/2");
}

// Builds the same scene twice: once plainly, once after churning slots and shuffling the order of
// the dense arrays. The events must not see the difference.
TEST(ContactOrder, FollowsCreationNotStorage) {
  ContactWorld plain;
  ContactWorld churned;
  for (ContactWorld* w : {&plain, &churned}) use_game_layers(*w);
  std::vector<AreaId> dummies;
  for (int i = 0; i < 8; ++i) dummies.push_back(churned.add(circle_desc(99, kEnemy, 1), {0, 0}));
  for (AreaId d : dummies) churned.remove(d);
  churned.update();  // frees the slots, to be reused in reverse

  // A monster older than the hero, then the hero, then monsters in an order unlike their owners.
  const std::uint64_t owners[] = {20, 1, 15, 11, 13, 10, 14, 12};
  const Vec2 start[] = {{1, 0}, {0, 0}, {2, 2}, {30, 0}, {-3, 1}, {0, -7}, {40, 40}, {5, 5}};
  std::vector<AreaId> ids[2];
  for (int w = 0; w < 2; ++w) {
    ContactWorld& world = w == 0 ? plain : churned;
    for (int i = 0; i < 8; ++i) {
      const int layer = owners[i] == 1 ? kHeroTarget : kEnemy;
      ids[w].push_back(
          world.add(circle_desc(owners[i], layer, owners[i] == 1 ? 8.0f : 0.3f), start[i], w == 0));
    }
  }
  for (std::size_t i = ids[1].size(); i > 0; --i) churned.set_enabled(ids[1][i - 1], true);

  // Moves per step: which area, where to.
  const std::vector<std::vector<std::pair<int, Vec2>>> moves = {
      {},
      {{3, {3, 3}}, {4, {20, 0}}, {6, {1, -1}}},
      {{0, {50, 0}}, {2, {-60, 0}}, {7, {0, 1}}},
  };
  const char* expected[] = {
      "+20/1 +1/15 +1/13 +1/10 +1/12",
      "+1/11 +1/14 =20/1 =1/15 =1/10 =1/12 -1/13",
      "=1/11 =1/10 =1/14 =1/12 -20/1 -1/15",
  };
  for (std::size_t s = 0; s < moves.size(); ++s) {
    for (const auto& [i, to] : moves[s]) plain.set_position(ids[0][i], to);
    for (std::size_t k = moves[s].size(); k > 0; --k) {
      churned.set_position(ids[1][moves[s][k - 1].first], moves[s][k - 1].second);
    }
    plain.update();
    churned.update();
    EXPECT_EQ(describe(plain.events()), expected[s]) << "step " << s;
    EXPECT_EQ(describe(churned.events()), expected[s]) << "step " << s;
  }
}

// Random scenes against a test of every pair: the grid must find exactly those pairs, whatever
// the sizes, turns, spreads, shared owners, far outliers and layers meeting themselves.
TEST(ContactSearch, FindsExactlyThePairsOfAFullScan) {
  Random rng(7);
  struct Area {
    AreaId id;
    AreaDesc desc;
    Vec2 at;
    bool enabled = true;
    int created = 0;
    float turn = 0.0f;
  };
  // Boxes are checked as polygons, independently of the separating axes the world uses.
  using Quad = std::array<Vec2, 4>;  // counterclockwise
  auto corners = [](const Area& a) {
    const Vec2 u = direction_of(a.turn);
    const Vec2 c = a.at + rotated_by(a.desc.offset, u);
    const Vec2 h = a.desc.half_extents;
    return Quad{c + rotated_by({-h.x, -h.y}, u), c + rotated_by({h.x, -h.y}, u),
                c + rotated_by({h.x, h.y}, u), c + rotated_by({-h.x, h.y}, u)};
  };
  auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
  auto inside = [&](const Quad& q, Vec2 p) {
    for (int i = 0; i < 4; ++i) {
      if (!(cross(q[(i + 1) % 4] - q[i], p - q[i]) > 0)) return false;
    }
    return true;
  };
  auto crossing = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
  };
  auto segment_distance = [](Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len = length_squared(ab);
    const float t = len > 0 ? std::clamp(dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return length(p - (a + ab * t));
  };
  auto overlap = [&](const Area& p, const Area& q) {
    const bool pc = p.desc.shape == AreaShape::circle;
    const bool qc = q.desc.shape == AreaShape::circle;
    if (pc && qc) {
      const Vec2 d =
          p.at + rotated(p.desc.offset, p.turn) - (q.at + rotated(q.desc.offset, q.turn));
      const float r = p.desc.radius + q.desc.radius;
      return length_squared(d) < r * r;
    }
    if (pc != qc) {
      const Area& c = pc ? p : q;
      const Quad box = corners(pc ? q : p);
      const Vec2 at = c.at + rotated(c.desc.offset, c.turn);
      if (!(c.desc.radius > 0)) return false;
      if (inside(box, at)) return true;
      for (int i = 0; i < 4; ++i) {
        if (segment_distance(at, box[i], box[(i + 1) % 4]) < c.desc.radius) return true;
      }
      return false;
    }
    const Quad a = corners(p);
    const Quad b = corners(q);
    if (inside(a, (b[0] + b[2]) * 0.5f) || inside(b, (a[0] + a[2]) * 0.5f)) return true;
    for (int i = 0; i < 4; ++i) {
      if (inside(a, b[i]) || inside(b, a[i])) return true;
      for (int j = 0; j < 4; ++j) {
        if (crossing(a[i], a[(i + 1) % 4], b[j], b[(j + 1) % 4])) return true;
      }
    }
    return false;
  };
  // Half the areas are turned: some by quarter turns, most by any angle.
  auto random_turn = [&] {
    const int pick = rng.range(0, 6);
    if (pick < 3) return 0.0f;
    if (pick == 3) return 90.0f * static_cast<float>(rng.range(-3, 4));
    return rng.range(-360.0f, 360.0f);
  };

  // Per layer: how many areas, their sizes, and one in how many is huge (0: none).
  struct Profile {
    int count;
    float min_size, max_size;
    int huge_one_in;
  };
  const Profile profiles[] = {
      {150, 0.0f, 2.5f, 20},  // meets itself and layer 1
      {100, 0.0f, 2.5f, 0},   // meets layers 0 and 2
      {100, 0.0f, 0.5f, 0},   // tiny cells, met by the big areas of layer 3: wide queries
      {30, 2.0f, 30.0f, 0},
      {3, 0.0f, 3.0f, 0},  // too few for a grid: tested against all of layer 5
      {100, 0.0f, 2.5f, 0},
  };
  ContactWorld world;
  world.set_layers_meet(0, 0, true);
  world.set_layers_meet(0, 1, true);
  world.set_layers_meet(1, 2, true);
  world.set_layers_meet(2, 3, true);
  world.set_layers_meet(4, 5, true);

  int created = 0;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> created_of;  // every handle ever given
  auto random_area = [&](int layer) {
    const Profile& pr = profiles[layer];
    Area area;
    float size = rng.range(pr.min_size, pr.max_size);
    if (pr.huge_one_in > 0 && rng.range(0, pr.huge_one_in) == 0) size = rng.range(10.0f, 40.0f);
    const Vec2 offset = rng.range(0, 3) == 0 ? Vec2{rng.range(-2.0f, 2.0f), 1} : Vec2{};
    const std::uint64_t owner = static_cast<std::uint64_t>(rng.range(0, 40));
    area.desc = rng.range(0, 2) == 0
                    ? circle_desc(owner, layer, size, offset)
                    : box_desc(owner, layer, {size, rng.range(pr.min_size, pr.max_size)}, offset);
    area.at = rng.range(0, 50) == 0 ? Vec2{rng.range(-1e6f, 1e6f), rng.range(-1e6f, 1e6f)}
                                    : Vec2{rng.range(-40.0f, 40.0f), rng.range(-40.0f, 40.0f)};
    area.created = created++;
    area.turn = random_turn();
    area.id = world.add(area.desc, {});
    world.set_pose(area.id, area.at, area.turn);
    created_of[{area.id.index, area.id.generation}] = area.created;
    return area;
  };
  std::vector<Area> areas;
  for (int layer = 0; layer < 6; ++layer) {
    for (int i = 0; i < profiles[layer].count; ++i) areas.push_back(random_area(layer));
  }

  using Key = std::pair<int, int>;  // creation numbers, older first
  std::set<Key> previous;
  for (int step = 0; step < 12; ++step) {
    for (Area& area : areas) {
      if (rng.range(0, 3) == 0) {
        area.at += Vec2{rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f)};
        world.set_position(area.id, area.at);
      }
      if (rng.range(0, 4) == 0) {
        area.turn = random_turn();
        world.set_pose(area.id, area.at, area.turn);
      }
      if (rng.range(0, 15) == 0) {
        area.enabled = !area.enabled;
        world.set_enabled(area.id, area.enabled);
      }
    }
    for (int k = 0; k < 20; ++k) {
      Area& victim = areas[rng.range(0, static_cast<int>(areas.size()))];
      world.remove(victim.id);
      victim = random_area(victim.desc.layer);
    }
    world.update();

    std::set<Key> expected;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        const Area& p = areas[i];
        const Area& q = areas[j];
        if (p.enabled && q.enabled && p.desc.owner != q.desc.owner &&
            world.layers_meet(p.desc.layer, q.desc.layer) && overlap(p, q)) {
          expected.insert(std::minmax(p.created, q.created));
        }
      }
    }
    std::set<Key> entered, stayed, exited;
    Kind last_kind = Kind::enter;
    Key last_key{-1, -1};
    for (const ContactWorld::Event& e : world.events()) {
      ASSERT_GE(e.kind, last_kind) << "events out of their groups";
      if (e.kind != last_kind) {
        last_kind = e.kind;
        last_key = {-1, -1};
      }
      const Key key{created_of.at({e.a.index, e.a.generation}),
                    created_of.at({e.b.index, e.b.generation})};
      EXPECT_LT(key.first, key.second) << "a must be the older area";
      EXPECT_LT(last_key, key) << "events out of creation order";
      last_key = key;
      (e.kind == Kind::enter ? entered : e.kind == Kind::stay ? stayed : exited).insert(key);
    }
    std::set<Key> want_entered, want_stayed, want_exited;
    for (const Key& k : expected) (previous.count(k) ? want_stayed : want_entered).insert(k);
    for (const Key& k : previous) {
      if (expected.count(k) == 0) want_exited.insert(k);
    }
    EXPECT_EQ(entered, want_entered) << "step " << step;
    EXPECT_EQ(stayed, want_stayed) << "step " << step;
    EXPECT_EQ(exited, want_exited) << "step " << step;
    EXPECT_EQ(world.pair_count(), expected.size());
    previous = std::move(expected);
  }
  EXPECT_GT(previous.size(), 100u);  // the scenes are busy enough to mean something
}

using ContactsDeathTest = Contacts;

TEST_F(ContactsDeathTest, StaleHandlesAreRefused) {
  circle(1, kHero, {0, 0}, 0.5f);
  const AreaId old = circle(2, kEnemySense, {0, 0}, 4.0f);
  world.remove(old);
  EXPECT_EQ(step(), "");
  const AreaId reused = circle(3, kEnemySense, {0, 0}, 4.0f);
  ASSERT_EQ(reused.index, old.index);
  EXPECT_FALSE(world.contains(old));
  EXPECT_FALSE(world.contains(AreaId{}));
  EXPECT_FALSE(world.enabled(old));
  // Debug builds stop on a stale handle; release builds ignore the call. Either way the area now
  // in that slot is left alone.
  EXPECT_DEBUG_DEATH(world.set_position(old, {100, 0}), "stale");
  EXPECT_DEBUG_DEATH(world.set_enabled(old, false), "stale");
  EXPECT_DEBUG_DEATH(world.remove(old), "stale");
  EXPECT_DEBUG_DEATH(world.set_radius(AreaId{}, 1.0f), "stale");
  EXPECT_EQ(step(), "+1/3");
  EXPECT_EQ(world.area_count(), 2u);
}

// A game loop in miniature: everything moves each step, pairs come and go, a monster blinks and
// a bullet is destroyed and another fired every step. After one warm-up cycle nothing allocates.
TEST(ContactMemory, SteadyStateUpdatesDoNotAllocate) {
  ContactWorld world;
  use_game_layers(world);
  constexpr int kMonsters = 300;
  constexpr int kBullets = 50;
  constexpr int kPeriod = 50;  // motion and bullet churn both repeat with this period
  struct Monster {
    AreaId body, sense;
    Vec2 home;
    float phase;
  };
  Random rng(3);
  std::vector<Monster> monsters;
  for (int i = 0; i < kMonsters; ++i) {
    const Vec2 home{rng.range(-30.0f, 30.0f), rng.range(-30.0f, 30.0f)};
    monsters.push_back({world.add(circle_desc(10 + i, kEnemy, 0.3f), home),
                        world.add(circle_desc(10 + i, kEnemySense, 4.0f), home), home,
                        rng.range(0.0f, 6.28f)});
  }
  const AreaId hero_body = world.add(circle_desc(1, kHero, 0.4f), {0, 0});
  const AreaId hero_target = world.add(circle_desc(1, kHeroTarget, 8.0f), {0, 0});
  for (int t = 0; t < 4; ++t) {
    world.add(box_desc(2 + t, kTower, {1, 1}), {t * 10.0f - 15, 12});
    world.add(circle_desc(2 + t, kTowerRange, 7.0f), {t * 10.0f - 15, 12});
  }
  std::vector<AreaId> bullets(kBullets);
  auto bullet_at = [](int t) { return Vec2{std::cos(t * 0.7f) * 6.0f, std::sin(t * 1.3f) * 6.0f}; };
  for (int b = 0; b < kBullets; ++b) {
    bullets[b] = world.add(circle_desc(1000, kBullet, 0.2f), bullet_at(b));
  }

  auto run = [&](int steps) {
    for (int t = 0; t < steps; ++t) {
      const float angle = 6.2831853f * static_cast<float>(t) / kPeriod;
      for (const Monster& m : monsters) {
        const Vec2 at = m.home + Vec2{std::cos(angle + m.phase), std::sin(angle + m.phase)} * 5.0f;
        world.set_position(m.body, at);
        world.set_position(m.sense, at);
      }
      const Vec2 hero{std::cos(angle) * 10.0f, 0};
      world.set_position(hero_body, hero);
      world.set_position(hero_target, hero);
      // A monster hidden and shown again within the step starts its pairs over.
      const Monster& blinking = monsters[static_cast<std::size_t>(t % kMonsters)];
      world.set_enabled(blinking.sense, false);
      world.set_enabled(blinking.sense, true);
      AreaId& bullet = bullets[t % kBullets];
      world.remove(bullet);
      bullet = world.add(circle_desc(1000, kBullet, 0.2f), bullet_at(t));
      world.update();
    }
  };
  run(kPeriod);
  const std::size_t before = g_allocations.load();
  run(2 * kPeriod);
  EXPECT_EQ(g_allocations.load() - before, 0u);
  EXPECT_GT(world.pair_count(), 20u);  // the scene does touch
}

}  // namespace
}  // namespace ck::engine
