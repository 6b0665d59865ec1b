#include "defence/tower.hpp"

#include "defence/tower_top.hpp"
#include "engine/bodies.hpp"

namespace ck {

namespace {
// A tower shoots once every 2 seconds.
constexpr float kTowerShotInterval = 2.0f;
}  // namespace

void Tower::start() {
  // The engine's agents never turn their objects, so there is nothing to switch off.
  if (auto* agent = get_component<engine::NavAgent>()) tower_Agent = engine::ref_of(*agent);
}

void Tower::fixed_update(float step) {
  atk_speed += step;
  if (atk_speed >= kTowerShotInterval) {
    shoot();
    atk_speed = 0;
  }
}

void Tower::shoot() {
  engine::GameObject* tip = 塔尖.try_get();
  if (!tip || !bullet) return;
  auto* top = tip->get_component<Tower_Top>();
  if (!top || top->怪物列表.empty()) return;
  // The top's result may be a step old; a target destroyed or hidden since then is replaced by a
  // fresh search, and none is left when no listed monster remains.
  auto live = [](const engine::ObjectRef& m) {
    const engine::GameObject* o = m.try_get();
    return o && o->active_in_hierarchy() ? m.get() : nullptr;
  };
  if (!live(top->距离最近的怪物)) top->算出距离最近();
  engine::GameObject* target = live(top->距离最近的怪物);
  if (!target) return;
  engine::ObjectRef shot = scene().instantiate(*bullet, tip->world_position());
  if (auto* body = shot->get_component<engine::Body>()) {
    const engine::Vec2 dir = engine::normalized(target->position2() - shot->position2());
    body->add_force(dir * bullet_speed);
  }
}

}  // namespace ck
