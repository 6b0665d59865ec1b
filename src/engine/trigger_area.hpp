// Trigger areas: circles and boxes, offset from their object, that report contact enter, each
// step of contact and exit to the components of their object (see the hooks in scene.hpp).
#pragma once

#include "engine/contacts.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

class TriggerArea : public Component {
 public:
  // The shape, offset and layer are read when the area is created (awake); the radius and the
  // half extents may change later and take effect at the next contact handling.
  AreaShape shape = AreaShape::circle;
  float radius = 0.5f;
  Vec2 half_extents{0.5f, 0.5f};
  Vec2 offset;
  // The contact layer; -1 takes the object's layer.
  int layer = -1;

  void awake();
  void on_enable();
  void on_disable();
  void on_destroy();

  AreaId id() const { return id_; }

 private:
  friend void sync_trigger_areas(Scene& scene);
  AreaId id_;
  float registered_radius_ = 0.0f;
  Vec2 registered_half_extents_;
  bool registered_ = false;
};

// Copies the world positions of all shown areas into the contact world (before each contact
// handling).
void sync_trigger_areas(Scene& scene);

}  // namespace ck::engine
