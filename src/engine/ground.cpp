/*
 * Gathers the scene's grounds and walls as rectangles and builds the navigation mesh from them,
 * handing the scene the result whether or not the build worked.
 */
#include "engine/ground.hpp"

#include <memory>

#include "engine/bodies.hpp"
#include "engine/diagnostics.hpp"

namespace ck::engine {

Rect Ground::rect() const {
  // Centre (3, 2) with half extents (2, 1) gives the corners (1, 1) and (5, 3).
  const Vec2 c = game_object().position2();
  return {c - half_extents, c + half_extents};
}

NavGeometry navigation_geometry(Scene& scene) {
  NavGeometry geometry;
  scene.each<Ground>([&](Ground& g) { geometry.zones.push_back({g.rect(), g.nav_cell_size}); });
  scene.each<Wall>([&](Wall& w) {
    const Vec2 c = w.game_object().position2();
    geometry.obstacles.push_back({{c - w.half_extents, c + w.half_extents}, false});
  });
  return geometry;
}

bool build_navigation(Scene& scene, float agent_radius) {
  const NavGeometry geometry = navigation_geometry(scene);
  auto mesh = std::make_unique<NavMesh>();
  const bool built = mesh->build(geometry.zones, agent_radius, geometry.obstacles);
  // The error must be read before the move below, which leaves mesh null.
  if (!built) diagnostic_log().write("navigation mesh: " + mesh->error());
  scene.set_nav_mesh(std::move(mesh));
  return built;
}

}  // namespace ck::engine
