// The authored numbers of the town: everything a designer sets on the scene's objects and
// templates, in one place. Units: world units (the town is 120 x 120), seconds, coins.
#pragma once

#include "engine/math.hpp"

namespace ck::town {

// ---- the ground and its walls ------------------------------------------------------------------
inline constexpr engine::Rect kGround{{-60.0f, -60.0f}, {60.0f, 60.0f}};
// The town wall is a square ring around the crystal with a gate opening on the west and the
// east side; the monsters come in through the openings.
inline constexpr float kWallHalfSize = 34.0f;
inline constexpr float kWallThickness = 1.0f;
inline constexpr float kGateHalfWidth = 4.0f;
// Inside each gate a barrier makes the monsters walk round it instead of straight in.
inline constexpr float kBarrierDistance = 26.0f;  // from the crystal
inline constexpr float kBarrierHalfLength = 7.0f;
// Navigation: Recast cell and the clearance monsters keep from walls.
inline constexpr float kNavCellSize = 0.25f;
inline constexpr float kNavAgentRadius = 0.4f;

// ---- the crystal ------------------------------------------------------------------------------
inline constexpr engine::Vec2 kCrystalPosition{0.0f, 0.0f};
inline constexpr float kCrystalHalfSize = 1.5f;
inline constexpr float kCrystalStartLevel = 1;
inline constexpr float kCrystalStartHp = 1000;
inline constexpr float kCrystalFirstUpgradePrice = 100;  // level 2 comes within the first waves

// ---- the gates and the waves ------------------------------------------------------------------
inline constexpr engine::Vec2 kGateLeft{-44.0f, 0.0f};
inline constexpr engine::Vec2 kGateRight{44.0f, 0.0f};
inline constexpr float kFirstWaveSeconds = 20;  // preparation time before the first wave
inline constexpr int kFirstWave = 1;
inline constexpr int kSpawnStepsPerWave = 4;  // one monster at each gate per step: 8 a wave

// ---- monsters ---------------------------------------------------------------------------------
inline constexpr float kMonsterRadius = 0.35f;
inline constexpr float kMonsterSensingRadius = 4.0f;
inline constexpr float kMonsterReach = 2.6f;      // strikes what is this close (centre to centre)
inline constexpr float kMonsterSpeedSlow = 2.2f;  // m1..m10
inline constexpr float kMonsterSpeedFast = 2.6f;  // m11..m30
inline constexpr float kMonsterSkillPoints = 1;   // skill points paid by each wave monster
inline constexpr float kBossRadius = 0.8f;
inline constexpr float kBossReach = 3.2f;
inline constexpr float kBossSpeed = 1.8f;
// A wave boss of wave w: health, attack and rewards scale with the square of its wave like the
// wave monsters', times these factors.
inline constexpr float kBossHealthFactor = 10;
inline constexpr float kBossAttackFactor = 3;
inline constexpr float kBossCoinFactor = 60;       // coins = factor x w
inline constexpr float kBossExperienceFactor = 2;  // experience = factor x w
inline constexpr float kBossSkillPoints = 10;
inline constexpr float kBossAttackSeconds = 2;

// ---- towers -----------------------------------------------------------------------------------
inline constexpr engine::Vec2 kTowerPositions[] = {{-7, 7}, {7, 7}, {-7, -7}, {7, -7}};
inline constexpr float kTowerHalfSize = 0.8f;
inline constexpr float kTowerRange = 12.0f;
inline constexpr float kTowerBulletDamage = 150;
inline constexpr float kTowerBulletSpeed = 600;  // the push; the bullet's mass is 1 (12 units/s)
inline constexpr float kTowerBulletRadius = 0.2f;

// ---- the hero ---------------------------------------------------------------------------------
inline constexpr engine::Vec2 kHeroStart{0.0f, -4.0f};
inline constexpr float kHeroRadius = 0.4f;
inline constexpr float kHeroTargetingRadius = 8.0f;
inline constexpr float kHeroStickSpeed = 5.0f;    // units per second
inline constexpr float kHeroKeyboardStep = 0.1f;  // units per fixed step while a key is held
inline constexpr float kArrowPush = 900;          // the push; 18 units/s for a mass of 1
inline constexpr float kCrystalArrowPush = 700;
inline constexpr float kArrowRadius = 0.2f;
inline constexpr float kBowTurnDegrees = 0;

// ---- the hero's skills -----------------------------------------------------------------------
// The damage ratios per level make the effects agree with what the skill master's panel states:
// 0.5 + 0.2 x level (storm), 0.3 + 0.07 x level per burn (meteor), 3 + 0.7 x level (shockwave).
inline constexpr float kStormRatioPerLevel = 0.2f;
inline constexpr float kMeteorRatioPerLevel = 0.07f;
inline constexpr float kShockwaveRatioPerLevel = 0.7f;
// The storm strikes what is under it, or walks in, while its animation plays.
inline constexpr float kStormRadius = 3.5f;
inline constexpr float kStormSeconds = 0.8f;
// The meteor's burning ground burns every half second for three seconds: six burns.
inline constexpr float kMeteorRadius = 2.5f;
inline constexpr float kMeteorSeconds = 3.0f;
inline constexpr float kMeteorInterval = 0.5f;
// Started just short of an interval so that the first burn falls in the second step, the first
// in which the monsters it landed on are in contact (the first step only reports their entry).
inline constexpr float kMeteorTimerStart = 0.47f;
// The shockwave flies at 12 units a second (a push of 600 on a mass of 1) for three seconds.
// Its arc is a box across its flight, turned with it: wide, and shallow along the way it flies.
inline constexpr engine::Vec2 kShockwaveHalfExtents{1.4f, 0.5f};
inline constexpr float kRageAuraSize = 1.8f;  // the aura drawn round the raging hero
// The void flame burns one monster in reach every half second for half the hero's attack.
inline constexpr float kVoidFlameRadius = 3.0f;
inline constexpr float kVoidFlameAttackShare = 0.5f;

// ---- the economy ------------------------------------------------------------------------------
inline constexpr float kStartCoins = 0;
inline constexpr float kStartSkillPoints = 0;
// Two small red and two small blue crystals in the bag at the start.
inline constexpr float kStartSmallRedCrystals = 2;
inline constexpr float kStartSmallBlueCrystals = 2;

// ---- the camera -------------------------------------------------------------------------------
inline constexpr float kCameraHalfHeight = 12.0f;

}  // namespace ck::town
