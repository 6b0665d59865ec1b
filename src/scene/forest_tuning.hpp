// The authored numbers of the Starry Forest's field monsters and bosses and of the four lairs:
// health, attack, rewards, reach, the drop chances of the star stones and magic ore, the lairs'
// rest times and the Trial Tower's base. The forest sits a step above the training rooms; each
// lair's boss a step above the forest's. Units: world units, seconds, percent for chances.
#pragma once

namespace ck::forest {

// One field monster or boss, as its template authors it.
struct FieldMonsterNumbers {
  float hp, atk, atk_seconds, exp, coin, skill;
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

// The three kinds: mushrooms (low band), werewolves (middle), forest ghouls (high).
inline constexpr FieldMonsterNumbers kMushroom{900, 40, 1.5f, 60, 40, 1, 1.3f, 1.6f, 0.45f};
inline constexpr FieldMonsterNumbers kWerewolf{3500, 110, 1.2f, 160, 90, 2, 1.4f, 2.2f, 0.5f};
inline constexpr FieldMonsterNumbers kForestGhoul{11000, 280, 1.0f, 420, 220, 3, 1.5f, 2.4f, 0.55f};
inline constexpr float kMushroomCap = 14;
inline constexpr float kWerewolfCap = 11;
inline constexpr float kForestGhoulCap = 8;
inline constexpr DropNumbers kMushroomDrops{"普通星石", 25, "稀有星石", 2, nullptr, 0};
inline constexpr DropNumbers kWerewolfDrops{"普通星石", 45, "稀有星石", 11, "史诗星石", 3};
inline constexpr DropNumbers kForestGhoulDrops{"稀有星石", 35, "史诗星石", 9, "传说星石", 3};

// The forest bosses: the Four-eyed Peacock, the Ancient Golem, the Wilderness Reaper.
inline constexpr FieldMonsterNumbers kPeacock{60000, 350, 1.5f, 2500, 1500, 10, 7, 2.0f, 1.0f};
inline constexpr FieldMonsterNumbers kGolem{110000, 500, 1.8f, 4000, 2500, 15, 7, 1.5f, 1.2f};
inline constexpr FieldMonsterNumbers kReaper{180000, 700, 1.5f, 6000, 4000, 20, 8, 2.2f, 1.1f};
inline constexpr DropNumbers kPeacockDrops{"史诗星石", 70, "传说星石", 9, "神话星石", 3};
inline constexpr DropNumbers kGolemDrops{"传说星石", 60, "神话星石", 5, "魔矿石", 60};
inline constexpr DropNumbers kReaperDrops{"传说星石", 90, "神话星石", 11, "魔矿石", 90};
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

// The lairs' bosses.
inline constexpr FieldMonsterNumbers kAzureDragon{260000, 900, 1.5f, 8000, 6000, 30, 8, 1.8f, 1.4f};
inline constexpr FieldMonsterNumbers kOneEyedDemon{160000, 700, 1.2f, 6000, 4000,
                                                   25,     7,   2.0f, 1.2f};
inline constexpr FieldMonsterNumbers kDemonGate{80000, 600, 1.5f, 5000, 3000, 20, 7, 0.0f, 1.5f};
inline constexpr FieldMonsterNumbers kPaladin{0, 0, 1.5f, 7000, 5000, 25, 2.2f, 2.4f, 0.9f};
inline constexpr DropNumbers kLairBossDrops{"传说星石", 50, "神话星石", 4, nullptr, 0};
inline constexpr float kAncientRuinsRest = 90;  // 设置重生时间
inline constexpr float kPurgatoryRest = 60;
inline constexpr float kTrialTowerBaseHp = 120000;  // 基础血量
inline constexpr float kTrialTowerBaseAtk = 1200;   // 基础攻击
inline constexpr float kFireballRatio = 1.2f, kFireballForce = 450, kFireballSeconds = 4;
inline constexpr float kFireballAngle = 0;  // the fireball's sprite points along its flight
inline constexpr float kLaserRatio = 2.0f, kLaserLength = 20, kLaserHalfWidth = 0.6f;
inline constexpr float kLaserAimAt = 0.0f, kLaserFireAt = 0.6f, kLaserHideAt = 1.0f;

}  // namespace ck::forest
