// What the bosses' projectiles and skill objects share: the attack of the boss they belong to,
// the hit on the hero or a clone, the scripted wave bosses and the hero's position.
#pragma once

#include <optional>

#include "engine/scene.hpp"

namespace ck {

// The fan shot of every wave boss: at most once every 2 seconds, bullets 15 degrees apart.
inline constexpr float kBossFanCooldown = 2.0f;
inline constexpr float kBossFanDegrees = 15.0f;

// The fan shot of `boss`: once `timer` has reached 2 seconds, fires `num` bullets from `bullet`
// at the hero from the boss's position and sets the timer to 0. Below the threshold it does
// nothing.
void boss_fan_shot(engine::Component& boss, float& timer, const engine::Template* bullet, int num,
                   float speed);

// The six scripted wave bosses by their place in the wave director's boss list.
enum class ScriptedBoss : int {
  地狱三头犬 = 0,
  合成兽 = 1,
  巨型哥布林 = 2,
  恶魔统领 = 3,
  巨龙 = 4,
  魔王主帅 = 5,
};

// The scripted wave boss placed in the scene, while it exists (hidden or shown); null once it
// has been destroyed or when the scene has no wave director.
engine::GameObject* scripted_boss(ScriptedBoss which);

// The hero's position through the teleport registry; empty without one or without the hero.
std::optional<engine::Vec2> hero_position();

// The boss a projectile or skill object belongs to. The boss that fires names itself, so copies
// of a boss made from templates (endless mode) own their own projectiles. Nothing is remembered
// from the moment of firing: every hit reads the boss's attack as it is then, and once the boss
// no longer exists its projectiles still touch but deal no damage.
class BossOwner {
 public:
  void set(engine::ObjectRef boss) { boss_ = boss; }
  engine::ObjectRef boss() const { return boss_; }
  // The boss's current attack (0 for a boss without monster attributes); empty once the boss no
  // longer exists.
  std::optional<float> attack() const;
  // What a hit of ratio `ratio` deals now: the current attack times the ratio (see
  // boss_projectile_damage); empty once the boss no longer exists, and then the hit deals nothing
  // at all (not even the hero's least damage of 1).
  std::optional<float> hit_damage(float ratio) const;

 private:
  engine::ObjectRef boss_;
};

// The boss-projectile damage: the base attack times the projectile's ratio, rounded half to even.
float boss_projectile_damage(float base, float ratio);

// Hurts a "Player" object: the hero through his damage intake, a clone by lowering its health.
void hit_player(engine::GameObject& target, float damage);

// The rotation `fraction` of the way from `from` to `to` degrees along the shorter way round
// (the fraction is held to 0..1), as a spherical interpolation of two turns about one axis.
float interpolate_rotation(float from, float to, float fraction);

}  // namespace ck
