/*
 * Carries out what the walkers and bosses share: a walk step steers the agent by state and reports
 * a due attack tick, on which the caller strikes or fires. Volleys go through the one
 * BossSkillManager instance and are skipped when it or the bullet template is absent. Targets,
 * agents and the hero are looked up anew at each use, because the objects behind the references
 * may be gone.
 */
#include "world/boss_walk.hpp"

#include <cmath>
#include <optional>

#include "monsters/boss_skill_manager.hpp"
#include "monsters/monster_attributes.hpp"
#include "world/forest_boss_cooldowns.hpp"
#include "world/teleports.hpp"

namespace ck {

bool boss_walk_step(engine::Component& boss, Mon_Sta sta, engine::Vec3 home,
                    const engine::ObjectRef& target, const engine::Ref<engine::NavAgent>& agent,
                    float& timer, float step) {
  engine::NavAgent* a = agent.try_get();
  switch (sta) {
    case Mon_Sta::进攻:
      if (a) {
        // 攻击 leaves the agent stopped, so it has to be resumed before a destination can move it.
        a->resume();
        a->set_destination(home.xy());
      }
      return false;
    case Mon_Sta::警戒:
      // When the target is no longer shown, no new destination is given and the agent keeps its
      // last one until the state changes.
      if (engine::GameObject* t = shown_target(target); t && a) {
        a->resume();
        a->set_destination(t->position2());
      }
      return false;
    case Mon_Sta::攻击:
      if (a) a->stop();
      // The timer is handed on only in this state, so an interval interrupted by a chase continues
      // from where it stood.
      return attack_due(boss, timer, step);
  }
  return false;
}

engine::Ref<engine::NavAgent> own_agent(engine::Component& walker) {
  if (auto* agent = walker.get_component<engine::NavAgent>()) return engine::ref_of(*agent);
  return {};
}

void strike_target(engine::Component& walker, const engine::ObjectRef& target, bool towers_too) {
  auto* attrs = walker.get_component<怪物属性>();
  if (engine::GameObject* t = shown_target(target); t && attrs)
    strike_melee(*t, attrs->mon_atk, towers_too);
}

engine::GameObject* hero_object() {
  Trans_Manager* points = Trans_Manager::instance;
  return points ? points->玩家.try_get() : nullptr;
}

void skill_hit(engine::GameObject& target, const BossOwner& owner, float ratio) {
  if (target.tag != "Player") return;
  if (const std::optional<float> d = owner.hit_damage(ratio)) hit_player(target, *d);
}

void IntervalSkillObject::fixed_update(float step) {
  计时器 += step;
  // The excess is dropped, not carried over, so the period rounds up to whole steps: an interval
  // of 0.5 with steps of 0.2 goes 0.2, 0.4, 0 and hurts every 0.6 seconds. An interval of 0 hurts
  // in every step.
  if (计时器 >= 间隔时间) 计时器 = 0;
}

float aim_degrees(engine::Vec2 from, engine::Vec2 to) {
  // The factor is 180/pi. The result is 0 along +x and grows toward +y, so from (0, 0) to (0, 2)
  // gives 90.
  return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}

}  // namespace ck

namespace ck {

void lair_ring_volley(engine::Component& boss, const engine::Template* bullet, float speed) {
  static constexpr int kCounts[] = {8, 10, 12, 20};
  // The upper bound is excluded, so the index stays within 0 to 3. A fifth count in the table
  // would need the bound raised with it.
  const int num = kCounts[boss.scene().random().range(0, 4)];
  BossSkillManager* launcher = BossSkillManager::instance;
  if (launcher && bullet) launcher->发射圆形散弹(*bullet, num, speed, boss.game_object());
}

void forest_fan_volley(engine::Component& boss, const engine::Template* bullet, int num,
                       float speed) {
  BossSkillManager* launcher = BossSkillManager::instance;
  if (launcher && bullet)
    launcher->发射扇形散弹(*bullet, num, kForestFanDegrees, speed, boss.game_object());
}

void straight_volley(engine::Component& source, const engine::Template* bullet, int num,
                     float speed, const BossOwner& owner) {
  BossSkillManager* launcher = BossSkillManager::instance;
  if (launcher && bullet) launcher->发射直形散弹(*bullet, num, speed, source.game_object(), &owner);
}

}  // namespace ck
