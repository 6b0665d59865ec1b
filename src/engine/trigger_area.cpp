#include "engine/trigger_area.hpp"

#include <bit>
#include <cstdint>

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

namespace {
// Equal to the bit: a pose written again must be the very same numbers.
bool same_bits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
}  // namespace

void TriggerArea::push(ContactWorld& world) {
  // Every shown area comes here every step and most have changed nothing: the fields are compared
  // where they stand, and an object at the root gives its pose without composing one.
  const GameObject& o = game_object();
  bool moved = !pose_pushed_;
  const int now_layer = layer >= 0 ? layer : o.layer;
  if (shape != pushed_.shape || !(radius == pushed_.radius) ||
      !(half_extents == pushed_.half_extents) || !(offset == pushed_.offset) ||
      now_layer != pushed_.layer || o.wants_trigger_stays() != pushed_.stays) {
    const AreaDesc now = desc();
    world.set_desc(id_, now);
    pushed_ = now;
    moved = true;
  }
  const Pose pose = o.parent().scene()
                        ? world_pose(o)
                        : Pose{o.transform.position, o.transform.rotation, o.transform.mirrored};
  const Vec2 at = pose.position.xy();
  if (!moved && same_bits(at.x, pushed_position_.x) && same_bits(at.y, pushed_position_.y) &&
      same_bits(pose.rotation, pushed_rotation_) && pose.mirrored == pushed_mirrored_)
    return;
  world.set_pose(id_, at, pose.rotation, pose.mirrored);
  pushed_position_ = at;
  pushed_rotation_ = pose.rotation;
  pushed_mirrored_ = pose.mirrored;
  pose_pushed_ = true;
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
