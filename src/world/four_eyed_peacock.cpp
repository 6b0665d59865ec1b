/*
 * Drops a burst on the target when the cooldown allows; the burst then runs on its own timer,
 * independent of the boss.
 */
#include "world/four_eyed_peacock.hpp"

#include "world/boss_walk.hpp"
#include "world/forest_boss_cooldowns.hpp"

namespace ck {

void 四眼孔雀::skills(engine::GameObject& target) {
  if (atk_2_cooltime != 0) return;
  if (球形子弹爆裂) {
    engine::ObjectRef burst = scene().instantiate(*球形子弹爆裂, target.world_position());
    // The owner is handed over here because the volley is fired later, from the burst itself.
    if (auto* b = burst->get_component<四眼孔雀_球形子弹爆裂>()) b->所属BOSS.set(object_ref());
  }
  // The wait restarts even when no burst template is set.
  atk_2_cooltime = kPeacockBurstCap;
}

engine::Routine 四眼孔雀::技能冷却时间() {
  return cooldown_ticks(std::array{Cooldown{&atk_2_cooltime, kPeacockBurstCap}});
}

void 四眼孔雀_球形子弹爆裂::update(float dt) {
  计算器 += dt;
  if (计算器 < kFuse) return;
  圆形发射();
  scene().destroy(object_ref());
}

void 四眼孔雀_球形子弹爆裂::圆形发射() {
  straight_volley(*this, 球形子弹, num, bullet_speed, 所属BOSS);
}

}  // namespace ck
