/*
 * Casts the reaper's two skills at its target and drives the objects they create. A skill is cast
 * when its counter is exactly 0 and then set to its cap, while the cooldown routine works on the
 * same two counters through pointers. A new skill object receives the reaper as owner unless it
 * already has one.
 */
#include "world/wilderness_reaper.hpp"

#include "world/boss_walk.hpp"
#include "world/forest_boss_cooldowns.hpp"

namespace ck {

void 荒野死神::skills(engine::GameObject& target) {
  if (atk_2_cooltime == 0) {
    if (恶鬼降临) {
      engine::ObjectRef descent = scene().instantiate(*恶鬼降临, target.world_position());
      // The descent strikes with its reaper's attack unless its template names another owner.
      if (auto* skill = descent->get_component<荒野死神技能>())
        if (engine::GameObject* area = skill->攻击范围.try_get())
          if (auto* hit = area->get_component<荒野死神技能范围>(); hit && !hit->所属BOSS.boss())
            hit->所属BOSS.set(object_ref());
    }
    // Outside the template check: without a template the cooldown is spent all the same.
    atk_2_cooltime = kReaperDescentCap;
  }
  if (atk_3_cooltime == 0) {
    if (阴风阵阵) {
      engine::ObjectRef gust = scene().instantiate(*阴风阵阵, target.world_position());
      if (auto* skill = gust->get_component<荒野死神技能_阴风阵阵>();
          skill && !skill->所属BOSS.boss())
        skill->所属BOSS.set(object_ref());
    }
    atk_3_cooltime = kReaperGustCap;
  }
}

engine::Routine 荒野死神::技能冷却时间() {
  return cooldown_ticks(std::array{Cooldown{&atk_2_cooltime, kReaperDescentCap},
                                   Cooldown{&atk_3_cooltime, kReaperGustCap}});
}

void 荒野死神技能::显示范围() {
  if (engine::GameObject* area = 攻击范围.try_get()) area->set_active(true);
}

void 荒野死神技能::damage_Self() {
  scene().destroy(object_ref());
}

void 荒野死神技能_阴风阵阵::start() {
  mon_Agent = own_agent(*this);
}

void 荒野死神技能_阴风阵阵::update(float) {
  追击玩家();
}

void 荒野死神技能_阴风阵阵::追击玩家() {
  engine::NavAgent* agent = mon_Agent.try_get();
  engine::GameObject* hero = hero_object();
  // Renewed on each update, since the hero moves on after a destination is set.
  if (agent && hero) agent->set_destination(hero->position2());
}

}  // namespace ck
