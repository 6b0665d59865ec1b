/*
 * Lights the golem's ground fires on an attack tick and winds their cooldown down in a routine.
 * The two meet in atk_2_cooltime, which `skills` raises to the cap and the routine brings back to
 * 0.
 */
#include "world/ancient_golem.hpp"

#include "world/boss_walk.hpp"
#include "world/forest_boss_cooldowns.hpp"

namespace ck {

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
  // Set to the cap and no higher, since tick_cooldown leaves a larger value alone. The ticks keep
  // their own rhythm, so 3 reaches 0 after roughly two to three seconds.
  atk_2_cooltime = kGolemFireCap;
}

engine::Routine 远古魔像::技能冷却时间() {
  return cooldown_ticks(std::array{Cooldown{&atk_2_cooltime, kGolemFireCap}});
}

}  // namespace ck
