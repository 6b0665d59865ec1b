/*
 * Drops the orb scatter on the hero and later bursts it. The boss is stored in the scatter at
 * creation, because the ring is fired from the scatter's own update and needs the owner then.
 */
#include "monsters/giant_goblin.hpp"

#include <optional>

#include "monsters/boss_common.hpp"
#include "monsters/boss_skill_manager.hpp"

namespace ck {

namespace {
constexpr float kScatterCooldown = 5;
}  // namespace

void 巨型哥布林_球形子弹技能::boos_skill_2() {
  if (技能CD_2 < kScatterCooldown) return;
  技能CD_2 = 0;
  const std::optional<engine::Vec2> hero = hero_position();
  // The cooldown is already spent here, even if nothing is dropped.
  if (!球形散弹 || !hero) return;
  engine::ObjectRef scatter = scene().instantiate(*球形散弹, {hero->x, hero->y, 0});
  if (auto* burst = scatter->get_component<巨型哥布林_球形子弹爆裂>())
    burst->所属BOSS.set(object_ref());
}

void 巨型哥布林_球形子弹爆裂::update(float dt) {
  计算器 += dt;
  if (计算器 < kFuse) return;
  if (BossSkillManager::instance && 球形子弹)
    BossSkillManager::instance->发射圆形散弹(*球形子弹, num, bullet_speed, game_object(),
                                             &所属BOSS);
  // Goes even when no ring could be fired, so the fuse runs out only once.
  scene().destroy(object_ref());
}

}  // namespace ck
