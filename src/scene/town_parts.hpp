// The pieces the default scene is built from; default_scene.cpp puts them together.
#pragma once

#include <array>

#include "engine/scene.hpp"
#include "scene/default_scene.hpp"

namespace ck::town {

// What the pieces hand each other while the town is built.
struct Town {
  engine::ObjectRef crystal;
  engine::ObjectRef gate_left, gate_right;
  engine::ObjectRef hero;
  std::array<engine::ObjectRef, 6> bosses;
  engine::ObjectRef canvas;
  engine::ObjectRef managers;
};

// The ground, walls, navigation mesh, crystal, gates, towers, hero, bosses and camera.
void build_world(engine::Scene& scene, Town& town);
// The canvas: toasts, HUD labels and every panel with its buttons, and the managers that own
// them.
void build_interface(engine::Scene& scene, Town& town);
void build_hud(engine::Scene& scene, Town& town);
// The volley launcher the bosses fire through.
void build_boss_skills(engine::Scene& scene, Town& town);

// Wave boss `index` (0 for the Cerberus of wave 5 to 5 for the Marshal of wave 30) with its
// numbers and skills, built onto `root`: the hidden scripted bosses and their endless copies.
void author_boss(engine::GameObject& root, const DefaultTemplates& t, int index);
// The templates of the bosses' bullets, summons and skill objects.
BossTemplates make_boss_templates();

}  // namespace ck::town
