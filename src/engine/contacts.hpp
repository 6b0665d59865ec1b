// Placeholder until the contact system lands.
#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "engine/math.hpp"
namespace ck::engine {
enum class AreaShape : std::uint8_t { circle, box };
struct AreaDesc {
  AreaShape shape = AreaShape::circle;
  Vec2 offset;
  float radius = 0.5f;
  Vec2 half_extents;
  int layer = 0;
  std::uint64_t owner = 0;
};
struct AreaId {
  std::uint32_t index = 0, generation = 0;
};
class ContactWorld {
 public:
  struct Event {
    enum class Kind : std::uint8_t { enter, stay, exit } kind;
    AreaId a, b;
    std::uint64_t owner_a, owner_b;
  };
  void set_layers_meet(int, int, bool) {}
  AreaId add(const AreaDesc&, Vec2, bool = true) { return {}; }
  void remove(AreaId) {}
  void set_enabled(AreaId, bool) {}
  void set_position(AreaId, Vec2) {}
  void update() {}
  std::span<const Event> events() const { return events_; }

 private:
  std::vector<Event> events_;
};
}  // namespace ck::engine
