#include "scene/default_scene.hpp"

#include <iterator>

#include "defence/wave_director.hpp"
#include "engine/navigation.hpp"
#include "engine/ui.hpp"
#include "scene/town_parts.hpp"

namespace ck {

namespace town {

engine::ObjectRef Town::canvas(engine::Scene& scene) {
  if (!canvas_.alive()) {
    canvas_ = scene.create(scene_names::kCanvas);
    canvas_->add_component<engine::Canvas>();
    canvas_->add_component<engine::UiRect>().stretch_full();
  }
  return canvas_;
}

void build_town(engine::Scene& scene, std::span<const TownPiece> pieces) {
  // By TownPiece's value.
  using Builder = void (*)(engine::Scene&, Town&);
  constexpr Builder kBuilders[] = {build_ground, build_crystal, build_towers,    build_hero,
                                   build_bosses, build_camera,  build_interface, build_hud};
  static_assert(std::size(kBuilders) == kTownPieces.size());
  Town town;
  for (TownPiece piece : pieces) kBuilders[static_cast<std::size_t>(piece)](scene, town);
  for (const auto& link : town.links) link();
}

}  // namespace town

void build_default_scene(engine::Scene& scene) {
  town::build_town(scene, town::kTownPieces);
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
