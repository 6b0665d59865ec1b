// Placeholder until navigation lands.
#pragma once
#include <cstddef>
#include <cstdint>
#include "engine/math.hpp"
namespace ck::engine {
class NavMesh {
 public:
  bool ready() const { return false; }
};
struct AgentId {
  std::uint32_t index = 0, generation = 0;
};
class NavAgents {
 public:
  explicit NavAgents(const NavMesh&) {}
  AgentId add(Vec2, float, float) { return {}; }
  void remove(AgentId) {}
  std::size_t size() const { return 0; }
  void set_destination(AgentId, Vec2) {}
  void stop(AgentId) {}
  void resume(AgentId) {}
  void set_speed(AgentId, float) {}
  void warp(AgentId, Vec2) {}
  Vec2 position(AgentId) const { return {}; }
  Vec2 velocity(AgentId) const { return {}; }
  bool arrived(AgentId) const { return false; }
  void step(float) {}
};
}  // namespace ck::engine
