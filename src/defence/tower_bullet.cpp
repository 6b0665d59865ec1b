#include "defence/tower_bullet.hpp"

#include "common/monster_link.hpp"

namespace ck {

namespace {
constexpr double kBulletLifetime = 3.0;  // a bullet is gone 3 seconds after it is shot
constexpr float kBulletSpin = 2.0f;      // degrees per fixed step
}  // namespace

void BulletScript::start() {
  scene().destroy(object_ref(), kBulletLifetime);
}

void BulletScript::on_trigger_enter(engine::ObjectRef other) {
  engine::GameObject* o = other.try_get();
  if (!o || o->tag != "Enemy") return;
  monster_call(&MonsterLink::take_damage, *o, bullet_atk, DamageSource::towers);
  // Destroyed at once, the bullet gets no further contact: it hits one monster at most.
  scene().destroy(object_ref());
}

void BulletScript::fixed_update(float) {
  game_object().transform.rotation += kBulletSpin;
}

}  // namespace ck
