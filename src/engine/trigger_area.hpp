// Trigger areas: circles and boxes, offset from their object, that report contact enter, each
// step of contact and exit to the components of their object (see the hooks in scene.hpp).
#pragma once

#include "engine/contacts.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

class TriggerArea : public Component {
 public:
  // Read at every contact handling, so a shape, size, offset or layer written at any time (by a
  // template's creator after creating it, or by a skill resizing its burst) takes effect at the
  // next one. The area follows its object's world pose: a box turns with the object's world
  // rotation, and the offset turns and mirrors with it; the object's scale is not applied.
  AreaShape shape = AreaShape::circle;
  float radius = 0.5f;
  Vec2 half_extents{0.5f, 0.5f};
  Vec2 offset;  // in the object's frame
  // The contact layer; -1 takes the object's layer.
  int layer = -1;

  void awake();
  void on_enable();
  void on_disable();
  void on_destroy();

  AreaId id() const { return id_; }

 private:
  friend void sync_trigger_areas(Scene& scene);
  AreaDesc desc() const;
  // Writes the object's pose and whatever changed in the fields to the contact world.
  void push(ContactWorld& world);

  AreaId id_;
  AreaDesc pushed_;  // what the contact world holds
  // The pose last written: an area that has not moved since costs the contact world nothing.
  Vec2 pushed_position_;
  float pushed_rotation_ = 0.0f;
  bool pushed_mirrored_ = false;
  bool pose_pushed_ = false;
  bool registered_ = false;
};

// Brings the contact world up to date with every shown area (before each contact handling).
void sync_trigger_areas(Scene& scene);

}  // namespace ck::engine
