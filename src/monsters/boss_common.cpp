/*
 * Looks up the scene objects that boss attacks need and turns a boss's attack into damage. Handles
 * are resolved on every call, so a destroyed boss or hero gives null or an empty optional.
 * BossOwner feeds the current attack through the ratio and the rounding, and hit_player hands an
 * amount to the health component the target carries.
 */
#include "monsters/boss_common.hpp"

#include <algorithm>
#include <cstddef>

#include "allies/hero_clone.hpp"
#include "common/world_link.hpp"
#include "defence/wave_director.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/boss_skill_manager.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

void boss_fan_shot(engine::Component& boss, float& timer, const engine::Template* bullet, int num,
                   float speed) {
  if (timer < kBossFanCooldown) return;
  if (BossSkillManager::instance && bullet)
    BossSkillManager::instance->发射扇形散弹(*bullet, num, kBossFanDegrees, speed,
                                             boss.game_object());
  // Restarts even when no launcher or bullet was found, so such a call also waits out the
  // cooldown.
  timer = 0;
}

engine::GameObject* scripted_boss(ScriptedBoss which) {
  const MonsterMangaer* director = MonsterMangaer::instance;
  const auto index = static_cast<std::size_t>(which);
  // The cast to size_t makes a negative value huge, so this one test rejects both ends.
  if (!director || index >= director->batch_boss_prefabs.size()) return nullptr;
  return director->batch_boss_prefabs[index].try_get();
}

std::optional<engine::Vec2> hero_position() {
  if (const engine::GameObject* hero = world_hero().try_get()) return hero->position2();
  return std::nullopt;
}

std::optional<float> BossOwner::attack() const {
  const engine::GameObject* o = boss_.try_get();
  if (!o) return std::nullopt;
  const auto* attributes = o->get_component<怪物属性>();
  return attributes ? attributes->mon_atk : 0.0f;
}

std::optional<float> BossOwner::hit_damage(float ratio) const {
  const std::optional<float> base = attack();
  if (!base) return std::nullopt;
  return boss_projectile_damage(*base, ratio);
}

float boss_projectile_damage(float base, float ratio) {
  // 5 x 0.5 = 2.5 gives 2, while 7 x 0.5 = 3.5 gives 4.
  return engine::round_even(base * ratio);
}

void hit_player(engine::GameObject& target, float damage) {
  if (auto* hero = target.get_component<人物属性>()) hero->take_damage(damage);
  if (auto* clone = target.get_component<玩家分身>()) clone->take_damage(damage);
}

float interpolate_rotation(float from, float to, float fraction) {
  // The sum is not wrapped: halfway from 350 to 10 is 360.
  return from + engine::angle_between(from, to) * std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace ck
