/*
 * Gives the orb bullets their flight, damage and end. awake has to store the body before 飞行 can
 * set a velocity, otherwise the call does nothing. The first "Player" contact removes the bullet,
 * even when no damage value came back.
 */
#include "monsters/orb_bullet.hpp"

#include "defence/game_manager.hpp"
#include "defence/wave_director.hpp"
#include "engine/diagnostics.hpp"

namespace ck {

std::optional<float> orb_bullet_damage(Boss_Type type, const BossOwner& owner, float ratio) {
  // A wave boss's bullet in endless mode takes its base from the wave number, not from its owner;
  // without a wave director that base is 0.
  if (endless_mode_open() && type == Boss_Type::波数BOSS) {
    const float wave =
        MonsterMangaer::instance ? static_cast<float>(MonsterMangaer::instance->batchs) : 0.0f;
    engine::diagnostic_log().write("激活了：无尽模式下BOOS子弹伤害增加");
    return boss_projectile_damage(wave * kEndlessBulletBasePerWave, ratio);
  }
  return owner.hit_damage(ratio);
}

void 球形子弹::awake() {
  if (auto* body = get_component<engine::Body>()) rig = engine::ref_of(*body);
  scene().destroy(object_ref(), kOrbBulletLifetime);
}

void 球形子弹::飞行(engine::Vec2 Direction, float speed) {
  if (engine::Body* body = rig.try_get()) body->velocity = Direction * speed;
}

void 球形子弹::on_trigger_enter(engine::ObjectRef other) {
  engine::GameObject* target = other.try_get();
  if (!target || target->tag != "Player") return;
  if (const std::optional<float> d = orb_bullet_damage(boss_Type, 所属BOSS, 子弹伤害百分比))
    hit_player(*target, *d);
  scene().destroy(object_ref());
}

}  // namespace ck
