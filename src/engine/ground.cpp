#include "engine/ground.hpp"

#include <memory>
#include <vector>

#include "engine/bodies.hpp"
#include "engine/diagnostics.hpp"
#include "engine/navigation.hpp"

namespace ck::engine {

Rect Ground::rect() const {
  const Vec2 c = game_object().position2();
  return {c - half_extents, c + half_extents};
}

bool build_navigation(Scene& scene, float agent_radius) {
  std::vector<NavZone> zones;
  scene.each<Ground>([&](Ground& g) { zones.push_back({g.rect(), g.nav_cell_size}); });
  std::vector<NavObstacle> obstacles;
  scene.each<Wall>([&](Wall& w) {
    const Vec2 c = w.game_object().position2();
    obstacles.push_back({{c - w.half_extents, c + w.half_extents}, false});
  });
  auto mesh = std::make_unique<NavMesh>();
  const bool built = mesh->build(zones, agent_radius, obstacles);
  if (!built) diagnostic_log().write("navigation mesh: " + mesh->error());
  scene.set_nav_mesh(std::move(mesh));
  return built;
}

}  // namespace ck::engine
