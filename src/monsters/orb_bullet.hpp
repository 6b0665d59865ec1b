// 球形子弹: the orb bullet every boss fires. It flies in a straight line, hurts the first "Player"
// object it touches (the hero or a clone) and vanishes; untouched, it vanishes after 3 seconds.
// Its damage is the owning boss's attack at the hit times its ratio, and nothing once that boss
// no longer exists; in endless mode a wave boss's bullets take their base from the wave number
// instead, whether or not their boss still exists.
#pragma once

#include <optional>

#include "engine/bodies.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"

namespace ck {

// Who owns a bullet.
enum class Boss_Type : int {
  其他BOSS = 0,  // any other boss
  波数BOSS = 1,  // a wave boss
};

// The seconds an orb bullet lives.
inline constexpr double kOrbBulletLifetime = 3.0;
// The endless-mode base of a wave boss's bullets, per wave.
inline constexpr float kEndlessBulletBasePerWave = 300;

// The damage of a bullet of ratio `ratio` that belongs to `owner`: in endless mode a wave boss's
// bullet uses the wave number times 300 as its base, otherwise the owner's hit damage (empty,
// no damage, once the owner no longer exists).
std::optional<float> orb_bullet_damage(Boss_Type type, const BossOwner& owner, float ratio);

class 球形子弹 : public engine::Component {
 public:
  Boss_Type boss_Type = Boss_Type::其他BOSS;
  BossOwner 所属BOSS;  // set by the volley that fires the bullet
  float 子弹伤害百分比 = 0;

 private:
  engine::Ref<engine::Body> rig;

 public:
  // Creation: finds the body and schedules the bullet's end.
  void awake();
  // Sets the body's velocity to Direction x speed.
  void 飞行(engine::Vec2 Direction, float speed);
  // Hits a "Player" object and vanishes; anything else is flown through.
  void on_trigger_enter(engine::ObjectRef other);
};

}  // namespace ck
