// The authored numbers of the map beyond the town: where each zone lies, how large it is, and
// what stands in it. The zones are separate areas of one map; the hero teleports between them,
// so they are laid out with gaps and share no ground. Units: world units.
//
//            [exp small ] [exp medium ] [exp large ]      y 196
//            [skill s.  ] [skill m.   ] [skill l.  ]      y 148
//            [coin s.   ] [coin m.    ] [coin l.   ]      y 100
//  [tower][ruins]          [  town  ]               [      Starry Forest      ]
//  [abyss][purg.]          (0, 0)                   [ (230, 0), 240 x 240     ]
#pragma once

#include <array>

#include "engine/math.hpp"
#include "scene/town_tuning.hpp"

namespace ck::world {

// ---- every zone -------------------------------------------------------------------------------
inline constexpr float kZoneWallThickness = 1.0f;  // the ring that keeps the hero on the ground

// ---- the nine training rooms ------------------------------------------------------------------
// A 3 x 3 block north of the town: columns small, medium, large; rows experience, skill points,
// coins. Each room is an open hall; its monsters spawn within town::kTrainingSpread of its
// arrival point in the middle.
inline constexpr engine::Vec2 kTrainingRoomSize{32.0f, 32.0f};
inline constexpr float kTrainingRoomSpacing = 48.0f;               // centre to centre
inline constexpr engine::Vec2 kTrainingBlockCenter{0.0f, 148.0f};  // the medium skill room
// The open ground around a room's point: a unit beyond where its monsters appear.
inline constexpr float kTrainingRoomOpen = town::kTrainingSpread + 1.0f;
inline constexpr float kTrainingRoomNavCell = 0.25f;
inline constexpr engine::Color kTrainingRoomGround{0.22f, 0.2f, 0.18f, 1};

// The centre of the room in `column` (0 small .. 2 large) and `row` (0 experience, 1 skill
// points, 2 coins).
constexpr engine::Vec2 training_room_center(int column, int row) {
  return kTrainingBlockCenter + engine::Vec2{float(column - 1) * kTrainingRoomSpacing,
                                             float(1 - row) * kTrainingRoomSpacing};
}

// ---- the Starry Forest ------------------------------------------------------------------------
// East of the town. Three horizontal bands of field monsters, low (mushrooms) to high (forest
// ghouls), between the band lines; each band has a boss spot on its east side. The hero arrives
// in a clearing south of the low band.
inline constexpr engine::Vec2 kForestCenter{230.0f, 0.0f};
inline constexpr engine::Vec2 kForestSize{240.0f, 240.0f};
inline constexpr float kForestNavCell = 0.5f;  // open land: coarse cells keep the build cheap
inline constexpr engine::Color kForestGround{0.09f, 0.18f, 0.12f, 1};
inline constexpr engine::Vec2 kForestArrival{230.0f, -110.0f};
// The band lines (y) and the bands' ends (x): 最上, 中1, 中2, 最下, 左, 右.
inline constexpr float kForestTop = 110.0f;
inline constexpr float kForestMiddle1 = 40.0f;   // between the middle and the high band
inline constexpr float kForestMiddle2 = -30.0f;  // between the low and the middle band
inline constexpr float kForestBottom = -100.0f;
inline constexpr float kForestLeft = 120.0f;
inline constexpr float kForestRight = 340.0f;
// The spawn points of the Four-eyed Peacock, the Ancient Golem and the Wilderness Reaper.
inline constexpr std::array<engine::Vec2, 3> kForestBossSpots = {
    engine::Vec2{310.0f, -65.0f}, engine::Vec2{310.0f, 5.0f}, engine::Vec2{310.0f, 75.0f}};
// Thickets (solid) on a staggered grid, none within kForestClearing of the arrival point or a
// boss spot, so bosses have room to fight and the hero lands on open ground.
inline constexpr engine::Vec2 kThicketHalfSize{2.0f, 1.5f};
inline constexpr engine::Vec2 kThicketFirst{135.0f, -95.0f};
inline constexpr engine::Vec2 kThicketSpacing{40.0f, 35.0f};  // odd rows shift half a column
inline constexpr float kForestClearing = 14.0f;
inline constexpr engine::Color kThicketColor{0.12f, 0.3f, 0.14f, 1};

// ---- the four lairs ---------------------------------------------------------------------------
// West of the town, a 2 x 2 block of arenas. The hero arrives near the south wall; the boss
// stands in the north half.
inline constexpr engine::Vec2 kLairSize{64.0f, 64.0f};
inline constexpr float kLairNavCell = 0.5f;
inline constexpr engine::Vec2 kLairArrivalOffset{0.0f, -24.0f};
inline constexpr engine::Vec2 kLairBossOffset{0.0f, 12.0f};
// Four pillars in each arena, for cover from the bosses' volleys.
inline constexpr engine::Vec2 kLairPillarHalfSize{1.5f, 1.5f};
inline constexpr std::array<engine::Vec2, 4> kLairPillarOffsets = {
    engine::Vec2{-14.0f, -6.0f}, engine::Vec2{14.0f, -6.0f}, engine::Vec2{-14.0f, 18.0f},
    engine::Vec2{14.0f, 18.0f}};
inline constexpr engine::Color kLairPillarColor{0.4f, 0.38f, 0.42f, 1};
inline constexpr engine::Vec2 kAncientRuinsCenter{-110.0f, 40.0f};
inline constexpr engine::Vec2 kPurgatoryCenter{-110.0f, -40.0f};
inline constexpr engine::Vec2 kTrialTowerCenter{-190.0f, 40.0f};
inline constexpr engine::Vec2 kDeathAbyssCenter{-190.0f, -40.0f};
inline constexpr engine::Color kAncientRuinsGround{0.26f, 0.23f, 0.16f, 1};
inline constexpr engine::Color kPurgatoryGround{0.3f, 0.1f, 0.08f, 1};
inline constexpr engine::Color kTrialTowerGround{0.2f, 0.21f, 0.27f, 1};
inline constexpr engine::Color kDeathAbyssGround{0.12f, 0.08f, 0.16f, 1};

// ---- the town ---------------------------------------------------------------------------------
// The town's ground and walls are in town_tuning.hpp; its teleport point stands beside the
// crystal, where a fallen hero waits for his rebirth and 回城 brings him back.
inline constexpr engine::Vec2 kCrystalPoint{0.0f, -4.0f};
inline constexpr engine::Color kTownGround{0.17f, 0.24f, 0.15f, 1};

}  // namespace ck::world
