#include "world/ancient_golem.hpp"

#include "world/boss_walk.hpp"
#include "world/forest_boss_cooldowns.hpp"

namespace ck {

void interval_tick(float& timer, float interval, float step) {
  timer += step;
  if (timer >= interval) timer = 0;
}

engine::ObjectRef 远古魔像::light_fire(engine::Vec3 at) {
  engine::ObjectRef fire = scene().instantiate(*蓝色地火, at);
  // The fire burns with its golem's attack unless its template names another owner.
  if (auto* skill = fire->get_component<远古魔像技能>(); skill && !skill->所属BOSS.boss())
    skill->所属BOSS.set(object_ref());
  return fire;
}

void 远古魔像::skills(engine::GameObject& target) {
  if (atk_2_cooltime != 0) return;
  if (蓝色地火) {
    light_fire(target.world_position());
    if (engine::GameObject* hero = hero_object()) {
      engine::Random& random = scene().random();
      for (int i = 0; i < 2; ++i) {
        engine::Vec3 at = hero->world_position();
        at.x += random.range(-kGolemFireScatter, kGolemFireScatter);
        at.y += random.range(-kGolemFireScatter, kGolemFireScatter);
        light_fire(at)->transform.rotation = 0;  // the scattered fires lie unturned
      }
    }
  }
  atk_2_cooltime = kGolemFireCap;
}

engine::Routine 远古魔像::技能冷却时间() {
  return cooldown_ticks(std::array{Cooldown{&atk_2_cooltime, kGolemFireCap}});
}

void 远古魔像技能::fixed_update(float step) {
  interval_tick(计时器, 间隔时间, step);
}

void 远古魔像技能::on_trigger_stay(engine::ObjectRef other) {
  if (计时器 != 0) return;
  if (engine::GameObject* o = other.try_get()) skill_hit(*o, 所属BOSS, 子弹伤害百分比);
}

void 远古魔像技能::damage_Self() {
  scene().destroy(object_ref());
}

}  // namespace ck
