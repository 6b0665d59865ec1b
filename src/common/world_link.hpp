// The world's places as the rules below the world reach them. The teleports, the training grounds,
// the trial tower and the field monsters' deaths live with the world, above the hero, the
// defence and the monsters that ask them things or report to them. Each owner installs its calls
// when it is created, and each call reads the live owner, so a rule asks exactly what it would ask
// the owner itself: without the owner a place is none, a number is absent and a report is lost.
#pragma once

#include "engine/handle.hpp"

namespace ck {

namespace engine {
class GameObject;
}

struct WorldLink {
  // The teleports' hero and the town point beside the main crystal; none without the teleports.
  engine::ObjectRef (*hero)() = nullptr;
  engine::ObjectRef (*crystal_point)() = nullptr;
  // The training grounds: a dying monster leaves its room's list; the fallen hero's rooms empty.
  void (*training_monster_died)(engine::ObjectRef monster) = nullptr;
  void (*clear_training_monsters)() = nullptr;
  // The death handlers of a field monster or a forest or lair boss, if it has them.
  void (*field_monster_died)(engine::GameObject& monster) = nullptr;
  // The trial tower's flat reduction of every hit the hero takes; null without the tower.
  float* (*damage_reduction)() = nullptr;
};

inline WorldLink world_link;

inline engine::ObjectRef world_hero() {
  return world_link.hero ? world_link.hero() : engine::ObjectRef{};
}
inline engine::ObjectRef world_crystal_point() {
  return world_link.crystal_point ? world_link.crystal_point() : engine::ObjectRef{};
}
inline float* world_damage_reduction() {
  return world_link.damage_reduction ? world_link.damage_reduction() : nullptr;
}
// Runs one of the world's calls, if it is installed:
// world_call(&WorldLink::clear_training_monsters).
template <class... Params, class... Args>
void world_call(void (*WorldLink::*call)(Params...), Args&&... args) {
  if (void (*f)(Params...) = world_link.*call) f(static_cast<Args&&>(args)...);
}

}  // namespace ck
