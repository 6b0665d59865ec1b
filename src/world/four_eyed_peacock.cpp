/*
 * Runs a boss that fires fan volleys and plants delayed bursts. fixed_update lets boss_walk_step
 * move it, and attack_tick runs when that returns true. The burst then lives on its own: it counts
 * its fuse, fires one volley for its owner and destroys itself.
 */
#include "world/four_eyed_peacock.hpp"

#include "world/boss_walk.hpp"
#include "world/field_monster.hpp"
#include "world/forest_boss_cooldowns.hpp"

namespace ck {

void 四眼孔雀::start() {
  野怪自身出生点 = game_object().world_position();
  move_sta = Mon_Sta::进攻;
  mon_Agent = own_agent(*this);
  scene().start_routine(*this, "技能冷却时间", 技能冷却时间());
}

void 四眼孔雀::fixed_update(float step) {
  if (boss_walk_step(*this, move_sta, 野怪自身出生点, 前往目标, mon_Agent, 计时器, step))
    attack_tick();
}

void 四眼孔雀::attack_tick() {
  forest_fan_volley(*this, 球形子弹, 5, bullet_speed);
  engine::GameObject* target = shown_target(前往目标);
  if (target && atk_2_cooltime == 0) {
    if (球形子弹爆裂) {
      engine::ObjectRef burst = scene().instantiate(*球形子弹爆裂, target->world_position());
      if (auto* b = burst->get_component<四眼孔雀_球形子弹爆裂>()) b->所属BOSS.set(object_ref());
    }
    // The cooldown restarts even without a burst template; with no shown target it stays at 0 and
    // waits.
    atk_2_cooltime = kPeacockBurstCap;
  }
}

engine::Routine 四眼孔雀::技能冷却时间() {
  for (;;) {
    co_await engine::seconds(kCooldownTick);
    tick_cooldown(atk_2_cooltime, kPeacockBurstCap);
  }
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
