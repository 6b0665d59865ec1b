// The authored numbers of the town: everything a designer sets on the scene's objects and
// templates, in one place. Units: world units (the town is 120 x 120), seconds, coins.
#pragma once

#include "engine/math.hpp"
#include "monsters/monster_attributes.hpp"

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
inline constexpr float kCrystalStartHp = 3000;
inline constexpr float kCrystalFirstUpgradePrice = 100;  // level 2 comes within the first waves

// ---- the gates and the waves ------------------------------------------------------------------
inline constexpr engine::Vec2 kGateLeft{-44.0f, 0.0f};
inline constexpr engine::Vec2 kGateRight{44.0f, 0.0f};
inline constexpr float kFirstWaveSeconds = 20;  // preparation time before the first wave
inline constexpr int kFirstWave = 1;
inline constexpr int kSpawnStepsPerWave = 8;  // one monster at each gate per step: 16 a wave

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
// The six wave bosses' health lies on a steep curve, with the sixth power of the wave: the
// wave-10 boss has about 140,000 health, within reach of a hero who has trained, while the later
// ones ask for what the lairs, the artifacts, the talents and the blessings add to his levels
// (wave 20 about 9 million, wave 30 about 103 million). Their attack lies on the curve that meets
// the first endless boss at wave 35, 1.2 x 18,000 = 21,600 (the wave director's coefficients):
// it grows with the square of the wave, so the wave-5 boss strikes for about 440 and the wave-30
// boss for about 15,900.
inline constexpr float kBossCurveWave = 35;
inline constexpr float kBossCurveHealth = 260000000;
inline constexpr float kBossCurveAttack = 21600;
constexpr float boss_health(float wave) {
  const float r = wave / kBossCurveWave;
  return kBossCurveHealth * r * r * r * r * r * r;
}
constexpr float boss_attack(float wave) {
  const float r = wave / kBossCurveWave;
  return kBossCurveAttack * r * r;
}
inline constexpr float kBossCoinFactor = 60;       // coins = factor x w
inline constexpr float kBossExperienceFactor = 2;  // experience = factor x w
inline constexpr float kBossSkillPoints = 10;
inline constexpr float kBossAttackSeconds = 2;

// ---- the wave bosses' skills ------------------------------------------------------------------
// Orb bullets (each boss's speed is in its row of wave_boss_table.hpp): a fan bullet deals a fifth
// of its boss's attack.
inline constexpr float kBossBulletRatio = 0.2f;
inline constexpr float kBossBulletRadius = 0.3f;
// The Cerberus splits into three copies, each with these shares of its health and attack.
inline constexpr float kCerberusCopyHealthShare = 0.15f;
inline constexpr float kCerberusCopyAttackShare = 0.5f;
inline constexpr float kCerberusCopyScale = 1.4f;
// The Chimera's summons: small walkers with these shares of its numbers.
inline constexpr float kChimeraSummonHealthShare = 0.08f;
inline constexpr float kChimeraSummonAttackShare = 0.3f;
inline constexpr float kChimeraSummonSpeed = 2.4f;
// The Goblin's scatter: a ring of 12 slow bullets 2 s after it lands at the hero's feet.
inline constexpr int kGoblinScatterBullets = 12;
inline constexpr float kGoblinScatterSpeed = 5.0f;
// The Commander's evil eye: a ring of 8 every 2.5 s.
inline constexpr int kEvilEyeBullets = 8;
inline constexpr float kEvilEyeBulletSpeed = 4.5f;
// The endless burst: a scatter like the Goblin's whose ring is 10 faster bullets, each dealing a
// quarter of the endless bullet base (the wave number x 300).
inline constexpr int kEndlessBurstBullets = 10;
inline constexpr float kEndlessBurstSpeed = 6.0f;
inline constexpr float kEndlessBurstRatio = 0.25f;
// The dragon's fire breath: a flame 8 units long and 2.4 wide from its head, lasting 4 s, that
// turns after the hero by 1.5 of the remaining way per second (a hero running sideways stays
// ahead of it), burning a quarter of the dragon's attack every half second.
inline constexpr float kBreathLength = 8.0f;
inline constexpr float kBreathHalfWidth = 1.2f;
inline constexpr float kBreathSeconds = 4.0f;
inline constexpr float kBreathTurnRate = 1.5f;
inline constexpr float kBreathRatio = 0.25f;
// The dragon doubles walk the 10 units to it at 2 units a second, so the hero has 5 s to kill
// them; each has 3 % of the dragon's health.
inline constexpr float kDragonDoubleSpeed = 2.0f;
inline constexpr float kDragonDoubleHealthShare = 0.03f;
// The Marshal's half-moon slash: pushed with 60 x the vector to the hero, it crosses the
// distance in about 0.8 s at any range; it flies for 2 s and deals 60 % of the attack to
// everything it passes.
inline constexpr float kSlashPushPerUnit = 60.0f;
inline constexpr float kSlashSeconds = 2.0f;
inline constexpr float kSlashRatio = 0.6f;
inline constexpr float kSlashRadius = 1.0f;  // its body's extent
inline constexpr float kSlashSize = 2.2f;    // the crescent's width, across its flight
inline constexpr engine::Vec2 kSlashHalfExtents{0.5f, 1.05f};  // along and across the flight
// The Marshal's black ground fire: lands within 3 units of the hero on each axis, burns for 3 s,
// 15 % of the attack every half second to whoever stands in it.
inline constexpr float kGroundFireSpread = 3.0f;
inline constexpr float kGroundFireSeconds = 3.0f;
inline constexpr float kGroundFireRatio = 0.15f;
inline constexpr float kGroundFireRadius = 1.2f;

// ---- towers -----------------------------------------------------------------------------------
inline constexpr engine::Vec2 kTowerPositions[] = {{-7, 7}, {7, 7}, {-7, -7}, {7, -7}};
inline constexpr float kTowerHalfSize = 0.8f;
inline constexpr float kTowerRange = 12.0f;
inline constexpr float kTowerBulletDamage = 500;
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
// Their numbers (costs, cooldowns, prices, effect sizes and ratios) are their rows of the skill
// table, src/skills/skill_table.hpp.

// ---- the economy ------------------------------------------------------------------------------
inline constexpr float kStartCoins = 0;
inline constexpr float kStartSkillPoints = 0;
// Two small red and two small blue crystals in the bag at the start.
inline constexpr float kStartSmallRedCrystals = 2;
inline constexpr float kStartSmallBlueCrystals = 2;

// ---- the town's NPCs --------------------------------------------------------------------------
// Where each stands is in its row (npc_table.hpp).
inline constexpr float kNpcAreaRadius = 1.2f;  // walking this close opens the panel

// ---- the training rooms -----------------------------------------------------------------------
// Monsters appear within this half-width of the room's point (the training grounds' 范围).
inline constexpr float kTrainingSpread = 5.0f;
// One training monster: what it takes to kill and what it pays (each room's, in its row of the
// map's zones, world_map.hpp). Training monsters stand where they appear and strike back at a hero
// who comes within their reach.
struct TrainingMonster : MonsterNumbers {
  float scale;  // drawn size
};

// ---- the camera -------------------------------------------------------------------------------
// The view at a zoom of 100 %: 32 units high, about 57 wide at 16:9, so that a monster from a gate
// is seen well before it reaches the crystal (the edge markers point at those farther out). The
// player zooms from 60 % (wider) to 200 %.
inline constexpr float kCameraHalfHeight = 16.0f;

}  // namespace ck::town
