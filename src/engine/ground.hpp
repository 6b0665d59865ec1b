// The ground of the map's zones. Each zone (the town, a training room, the forest, a lair) puts a
// Ground on its root object; the front end draws every shown ground under the sprites, and the
// navigation set-up meshes them, cutting out the solid walls that stand on them.
#pragma once

#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/navigation.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

// A walkable rectangle centred on its object.
class Ground : public Component {
 public:
  Vec2 half_extents{0.5f, 0.5f};
  Color color{0.17f, 0.24f, 0.15f, 1};
  // The navigation cell of this ground: fine where walls stand close, coarse over open land
  // (each halving of the cell makes the build about four times dearer).
  float nav_cell_size = 0.25f;
  // How a front end dresses it, for the eye only (navigation reads none of these): the name of
  // its look (empty: a plain fill of `color`), the place's name to show on arrival, and the
  // world y of the lines between its bands, lowest first (band i is drawn as `look` + "_" + i).
  std::string look;
  std::string title;
  std::vector<float> bands;

  // The rectangle in world coordinates.
  Rect rect() const;
};

// What the navigation mesh is built from: every shown Ground as a zone, every shown Wall (see
// bodies.hpp) as an obstacle.
struct NavGeometry {
  std::vector<NavZone> zones;
  std::vector<NavObstacle> obstacles;
};
NavGeometry navigation_geometry(Scene& scene);

// Builds the scene's navigation mesh from its navigation_geometry and hands it to the scene. On
// failure the scene keeps an empty mesh, the reason goes to the diagnostic log, and false is
// returned.
bool build_navigation(Scene& scene, float agent_radius);

}  // namespace ck::engine
