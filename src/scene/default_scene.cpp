#include "scene/default_scene.hpp"

#include "defence/wave_director.hpp"
#include "scene/town_parts.hpp"

namespace ck {

void build_default_scene(engine::Scene& scene) {
  town::Town town;
  town::build_world(scene, town);
  town::build_interface(scene, town);
  town::build_hud(scene, town);
}

std::string check_default_scene(engine::Scene& scene) {
  std::string problems;
  (void)scene;
  if (MonsterMangaer::instance) problems += MonsterMangaer::instance->check_scene_data();
  return problems;
}

}  // namespace ck
