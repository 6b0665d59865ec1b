// Placeholder until navigation lands.
#pragma once
#include <cstdint>
#include "engine/math.hpp"
namespace ck::engine {
class NavMesh {};
struct AgentId {
  std::uint32_t index = 0, generation = 0;
};
class NavAgents {
 public:
  explicit NavAgents(const NavMesh&) {}
  void step(float) {}
};
}  // namespace ck::engine
