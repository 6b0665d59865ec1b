// The default scene: the one recipe that builds the game's town, used by the game, the headless
// runner, the tests and the benchmarks alike.
#pragma once

#include "engine/scene.hpp"

namespace ck {

// Authored names of the scene's objects, for lookups from tests and tools.
namespace scene_names {
inline constexpr const char* kHero = "玩家";
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kToastArea = "提示区";
inline constexpr const char* kMessageManager = "MesManager";
}  // namespace scene_names

// Builds the default scene into `scene`.
void build_default_scene(engine::Scene& scene);

// The scene's authored templates. They live for the whole program, so objects created from them
// and the components that name them may refer to them across reloads.
struct DefaultTemplates {
  engine::Template toast;          // ordinary toast
  engine::Template announcement;   // announcement toast
  engine::Template damage_number;  // floating damage number
  engine::Template level_up_effect;
  engine::Template monster_death_effect;
};
const DefaultTemplates& default_templates();

}  // namespace ck
