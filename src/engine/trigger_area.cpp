#include "engine/trigger_area.hpp"

namespace ck::engine {

void TriggerArea::awake() {
  AreaDesc desc;
  desc.shape = shape;
  desc.radius = radius;
  desc.half_extents = half_extents;
  desc.offset = offset;
  desc.layer = layer >= 0 ? layer : game_object().layer;
  desc.owner = object_ref().key();
  id_ = scene().contacts().add(desc, game_object().position2(), false);
  registered_radius_ = radius;
  registered_half_extents_ = half_extents;
  registered_ = true;
}

void TriggerArea::on_enable() {
  if (!registered_) return;
  scene().contacts().set_position(id_, game_object().position2());
  scene().contacts().set_enabled(id_, true);
}

void TriggerArea::on_disable() {
  if (registered_) scene().contacts().set_enabled(id_, false);
}

void TriggerArea::on_destroy() {
  if (registered_) scene().contacts().remove(id_);
  registered_ = false;
}

void sync_trigger_areas(Scene& scene) {
  ContactWorld& world = scene.contacts();
  scene.each<TriggerArea>([&](TriggerArea& a) {
    world.set_position(a.id_, a.game_object().position2());
    if (a.radius != a.registered_radius_) {
      world.set_radius(a.id_, a.radius);
      a.registered_radius_ = a.radius;
    }
    if (a.half_extents != a.registered_half_extents_) {
      world.set_half_extents(a.id_, a.half_extents);
      a.registered_half_extents_ = a.half_extents;
    }
  });
}

}  // namespace ck::engine
