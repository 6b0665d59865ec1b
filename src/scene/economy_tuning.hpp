// The authored numbers of the blacksmith, the exchanges, the blessings and the clones: the prices
// a designer sets on the town's objects. Units: coins, memory fragments, seconds, world units.
#pragma once

#include <cstdint>

namespace ck::town {

// ---- the blacksmith ----------------------------------------------------------------------------
// Forging takes 5 magic ore and 10 legendary stones as well; the coins are below one ascension
// step's, so that an artifact is forged as soon as its materials are found and its awakening
// points start early: the stones, not the coins, set the pace.
inline constexpr float kForgeCoins[3] = {3000, 3000, 5000};  // bulwark, stone, dragonslayer
// The first ascension step's cost, the level-1 column of the ascension table.
inline constexpr std::int32_t kFirstStepOre = 5;
inline constexpr std::int32_t kFirstStepStarMarks = 10;

// ---- the trial-soul exchange -------------------------------------------------------------------
inline constexpr std::int32_t kTrialSoulExchanges = 10;  // all eight offers together, per run

// ---- the merchant's other goods ----------------------------------------------------------------
// A chest pays about 1100 coins on average and now and then star stones: a gamble, not a mint.
inline constexpr float kChestPrice = 1500;
inline constexpr float kSandSculptureCoins = 5000;
inline constexpr float kVoidFlameCoins = 20000;
inline constexpr float kVoidFlameSkillPoints = 200;

// ---- blessings ---------------------------------------------------------------------------------
// The divine-blessing exchange lowers the kills per blessing by 8 each time; it stops here.
inline constexpr float kFewestKillsPerBlessing = 10;

// ---- clones ------------------------------------------------------------------------------------
inline constexpr float kCloneRadius = 0.4f;
inline constexpr float kCloneTargetingRadius = 8.0f;  // the hero's reach
inline constexpr float kCloneArrowPush = 900;         // the hero's arrows' push
inline constexpr float kCloneBowTurnDegrees = 0;

}  // namespace ck::town
