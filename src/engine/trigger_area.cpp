/*
 * Mirrors trigger areas into the scene's contact world. awake registers the area and keeps its id,
 * on_enable pushes current fields and pose before switching it on, and sync_trigger_areas repeats
 * that push so later edits and movement arrive.
 */
#include "engine/trigger_area.hpp"

#include "engine/pose.hpp"

namespace ck::engine {

AreaDesc TriggerArea::desc() const {
  AreaDesc d;
  d.shape = shape;
  d.radius = radius;
  d.half_extents = half_extents;
  d.offset = offset;
  // Any negative value falls back to the object's layer; 0 is a layer in its own right.
  d.layer = layer >= 0 ? layer : game_object().layer;
  d.owner = object_ref().key();
  d.stays = game_object().wants_trigger_stays();
  return d;
}

void TriggerArea::awake() {
  pushed_ = desc();
  id_ = scene().contacts().add(pushed_, game_object().position2(), false);
  registered_ = true;
}

void TriggerArea::push(ContactWorld& world) {
  const AreaDesc now = desc();
  // Comparing with the last description sent skips set_desc while nothing changed; the pose goes
  // out every time.
  if (!(now == pushed_)) {
    world.set_desc(id_, now);
    pushed_ = now;
  }
  const Pose pose = world_pose(game_object());
  world.set_pose(id_, pose.position.xy(), pose.rotation, pose.mirrored);
}

void TriggerArea::on_enable() {
  if (!registered_) return;
  push(scene().contacts());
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
  scene.each<TriggerArea>([&](TriggerArea& a) { a.push(world); });
}

}  // namespace ck::engine
