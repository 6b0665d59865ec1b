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
  engine::ObjectRef settings;  // the hero-details panel's settings tab (carries 设置)
  engine::ObjectRef music;     // the background music
};

// The ground, walls, navigation mesh, crystal, gates, towers, hero, bosses and camera.
void build_world(engine::Scene& scene, Town& town);
// The canvas: toasts, HUD labels and every panel with its buttons, and the managers that own
// them.
void build_interface(engine::Scene& scene, Town& town);
void build_hud(engine::Scene& scene, Town& town);
// The pause button and menu with its settings, controls and credits pages, and the
// confirmations of the self-destruct and of quitting; built last, so that it lies over the rest.
void build_pause_menu(engine::Scene& scene, Town& town);

}  // namespace ck::town
