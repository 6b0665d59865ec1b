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
  const AreaDesc now = desc();
  bool moved = !pose_pushed_;
  if (!(now == pushed_)) {
    world.set_desc(id_, now);
    pushed_ = now;
    moved = true;
  }
  const Pose pose = world_pose(game_object());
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
