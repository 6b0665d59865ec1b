// The pieces the default scene is built from; default_scene.cpp puts them together.
#pragma once

#include <array>
#include <span>
#include <string>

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
  // The NPC panels the pet's shortcuts open.
  engine::ObjectRef astrologer_panel, skill_master_panel, merchant_panel;
};

// The town's ground and walls, crystal, gates, towers, hero, bosses and camera.
void build_world(engine::Scene& scene, Town& town);
// The canvas: toasts, HUD labels and the run's panels with their buttons, and the managers that
// own them.
void build_interface(engine::Scene& scene, Town& town);
// The town's NPCs with their areas and panels, the teleport registry, the training grounds and
// the way home.
void build_npcs(engine::Scene& scene, Town& town);
// Gives the teleport registry the zones' arrival points, once the map is built.
void connect_teleport_points(engine::Scene& scene);
// The registry's points that found no object in the scene, one line each; empty when all did.
std::string check_travel();
void build_hud(engine::Scene& scene, Town& town);
// The Skill_Manager on the hero, the skill bar with its casters and buttons, the void-flame aura,
// and the skill master's upgrade entries.
void build_skills(engine::Scene& scene, Town& town);
// Fills the skill master's panel: the four upgrade entries and the skill-point label.
struct SkillMasterEntries {
  std::array<engine::ObjectRef, 4> entries;  // thunderstorm, meteor, shockwave, rage; hidden
  engine::ObjectRef void_flame_owned;        // the "owned" mark of the void flame; hidden
};
SkillMasterEntries fill_skill_master_panel(engine::Scene& scene, engine::ObjectRef panel);
// The skills' texts that appear only later: refusals, and the descriptions of locked entries.
std::span<const char* const> later_skill_texts();

// The effect templates of the skills, made with the other templates.
void make_skill_templates(DefaultTemplates& t);

}  // namespace ck::town
