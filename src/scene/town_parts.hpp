// The pieces the default scene is built from; default_scene.cpp puts them together.
#pragma once

#include <array>
#include <span>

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

// The town's ground and walls, crystal, gates, towers, hero, bosses and camera.
void build_world(engine::Scene& scene, Town& town);
// The canvas: toasts, HUD labels and every panel with its buttons, and the managers that own
// them.
void build_interface(engine::Scene& scene, Town& town);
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
