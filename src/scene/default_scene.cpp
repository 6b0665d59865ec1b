#include "scene/default_scene.hpp"

#include "defence/wave_director.hpp"
#include "engine/navigation.hpp"
#include "scene/town_parts.hpp"
#include "scene/world_map.hpp"

namespace ck {

void build_default_scene(engine::Scene& scene) {
  town::Town town;
  town::build_world(scene, town);
  town::build_interface(scene, town);
  town::build_hud(scene, town);
  world::build_world_map(scene);
}

std::string check_default_scene(engine::Scene& scene) {
  std::string problems;
  if (!scene.nav_mesh().ready())
    problems +=
        "navigation mesh: " +
        (scene.nav_mesh().error().empty() ? std::string("not built") : scene.nav_mesh().error()) +
        "\n";
  for (const char* name : {scene_names::kHero, scene_names::kCrystal, scene_names::kCanvas})
    if (!scene.find(name)) problems += std::string("scene: no object named ") + name + "\n";
  if (MonsterMangaer::instance)
    problems += MonsterMangaer::instance->check_scene_data();
  else
    problems += "scene: no wave director (MonsterMangaer)\n";
  return problems;
}

}  // namespace ck
