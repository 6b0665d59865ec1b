// The authored numbers of the Starry Forest's field monsters and bosses and of the four lairs:
// health, attack, rewards, reach, the drop chances of the star stones and magic ore, the lairs'
// rest times and the Trial Tower's base. The forest sits a step above the training rooms; each
// lair's boss a step above the forest's. Units: world units, seconds, percent for chances.
#pragma once

#include "monsters/monster_attributes.hpp"

namespace ck::forest {

// One field monster or boss, as its template authors it: its numbers, and its walk's.
struct FieldMonsterNumbers : MonsterNumbers {
  float reach;  // world units; its square is the attack distance
  float speed;
  float radius;
};
// A death component's drops: up to three items by their record name, with their chances (the
// second against a roll from 0 to 99, so p gives p + 1 percent).
struct DropNumbers {
  const char* item_1;
  float pro_1;
  const char* item_2;
  float pro_2;
  const char* item_3;
  float pro_3;
};

inline constexpr float kDropSpread = 1.0f;         // 范围 of every death component
inline constexpr float kFieldPatrolRadius = 9.0f;  // a field monster's patrol range
inline constexpr float kBossPatrolRadius = 16.0f;  // a boss's patrol range
inline constexpr float kPickupRadius = 0.6f;

// The kinds' and the bosses' own numbers are in their rows (field_tables.hpp).
inline constexpr float kBossBulletSpeed = 7.0f;
// Each orb bullet of a forest or lair boss hurts by this share of the boss's attack: a whole fan
// or ring landing is a heavy blow, a dodged half of it is not.
inline constexpr float kFieldBossBulletRatio = 0.5f;
inline constexpr int kPeacockBurstBullets = 16;
inline constexpr float kGroundFireRatio = 0.6f, kGroundFireInterval = 0.5f, kGroundFireSeconds = 3;
inline constexpr float kGroundFireRadius = 1.5f;
inline constexpr float kDescentRatio = 1.5f, kDescentShowAt = 0.8f, kDescentSeconds = 1.3f;
inline constexpr float kDescentRadius = 2.5f;
inline constexpr float kGustRatio = 0.4f, kGustInterval = 0.5f, kGustSeconds = 5, kGustSpeed = 3;
inline constexpr float kGustRadius = 1.2f;

// The lairs.
inline constexpr float kAncientRuinsRest = 90;  // 设置重生时间
inline constexpr float kPurgatoryRest = 60;
inline constexpr float kTrialTowerBaseHp = 120000;  // 基础血量
inline constexpr float kTrialTowerBaseAtk = 1200;   // 基础攻击
inline constexpr float kFireballRatio = 1.2f, kFireballForce = 450, kFireballSeconds = 4;
inline constexpr float kFireballAngle = 0;  // the fireball's sprite points along its flight
inline constexpr float kLaserRatio = 2.0f, kLaserLength = 20, kLaserHalfWidth = 0.6f;
inline constexpr float kLaserAimAt = 0.0f, kLaserFireAt = 0.6f, kLaserHideAt = 1.0f;

}  // namespace ck::forest
