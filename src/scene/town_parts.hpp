// The pieces the default scene is built from; default_scene.cpp puts them together.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/presentation.hpp"
#include "engine/scene.hpp"
#include "scene/default_scene.hpp"

namespace ck {
class TalentManager;
}

namespace ck::town {

// What the pieces hand each other while the town is built.
struct Town {
  engine::ObjectRef crystal;
  engine::ObjectRef gate_left, gate_right;
  engine::ObjectRef hero;
  std::array<engine::ObjectRef, 6> bosses;
  engine::ObjectRef managers;
  engine::ObjectRef settings;  // the hero-details panel's settings tab (carries 设置)
  engine::ObjectRef music;     // the background music
  // Wiring that reaches into another piece's objects. The pieces queue it here and build_town
  // runs it once every piece has built its own part, so that no piece depends on another having
  // been built first. Links set references and bind buttons; the skills' link also adds the
  // skill manager and the aura to the hero. No link depends on another having run.
  std::vector<std::function<void()>> links;

  // The canvas, created by whichever piece needs it first.
  engine::ObjectRef canvas(engine::Scene& scene);
  // The NPC panels that another piece fills: opened by the NPCs' piece, which adds their close
  // buttons, and filled by the skills' piece (the skill master's) or the economy's (the others).
  // Created hidden, with its heading, by whichever piece needs it first.
  enum class SharedPanel { skill_master, merchant, paladin, flower_spirit, blacksmith, count };
  engine::ObjectRef shared_panel(engine::Scene& scene, SharedPanel which);
  engine::ObjectRef skill_master_panel(engine::Scene& scene) {
    return shared_panel(scene, SharedPanel::skill_master);
  }

  // The astrologer's panel, filled with the talent tree by the talents piece and opened by his
  // NPC: created hidden, with its heading, by whichever of the two needs it first.
  engine::ObjectRef astrologer_panel(engine::Scene& scene);

 private:
  engine::ObjectRef canvas_;
  std::array<engine::ObjectRef, static_cast<std::size_t>(SharedPanel::count)> shared_panels_;
  engine::ObjectRef astrologer_panel_;
};

// The world (town_world.cpp): the contact layers, the ground and walls with the navigation mesh;
// the crystal and the gates; the towers; the hero; the six wave bosses, placed hidden; the
// camera.
void build_ground(engine::Scene& scene, Town& town);
void build_crystal(engine::Scene& scene, Town& town);
void build_towers(engine::Scene& scene, Town& town);
void build_hero(engine::Scene& scene, Town& town);
void build_bosses(engine::Scene& scene, Town& town);
void build_camera(engine::Scene& scene, Town& town);
// The canvas (town_interface.cpp): toasts, HUD labels and every panel with its buttons, and the
// managers that own them.
void build_interface(engine::Scene& scene, Town& town);
// The NPCs (town_npcs.cpp): the town's NPCs with their areas and panels, the teleport registry,
// the training grounds and the way home.
void build_npcs(engine::Scene& scene, Town& town);
// Gives the teleport registry the zones' arrival points, once the map is built.
void connect_teleport_points(engine::Scene& scene);
// The registry's points that found no object in the scene, one line each; empty when all did.
std::string check_travel();
// The HUD (town_hud.cpp): the hero's status, the details panel and its tabs with the pet's
// shortcuts, the music.
void build_hud(engine::Scene& scene, Town& town);
// The Skill_Manager on the hero, the skill bar with its casters and buttons, the void-flame aura,
// and the skill master's upgrade entries.
void build_skills(engine::Scene& scene, Town& town);
// Fills the skill master's panel: an upgrade entry for each skill that has one, and the
// skill-point label.
struct SkillMasterEntries {
  std::array<engine::ObjectRef, kSkillCount> entries;  // by the skill table's rows; hidden
  engine::ObjectRef void_flame_owned;                  // the "owned" mark of the void flame; hidden
};
SkillMasterEntries fill_skill_master_panel(engine::Scene& scene, engine::ObjectRef panel);
// The skills' texts that appear only later: refusals, and the descriptions of locked entries.
std::span<const char* const> later_skill_texts();

// The effect templates of the skills, made with the other templates.
void make_skill_templates(DefaultTemplates& t);
// Builds a skill's effect object onto `root` from its row: its picture and contact area, then
// what the row's factory adds.
void build_skill_effect(engine::GameObject& root, const SkillRow& row);
// The talent registry and panel managers, the talents' effect objects, the astrologer's panel and
// the artifact passives.
void build_talents(engine::Scene& scene, Town& town);
// Fills the astrologer's `panel` with the talent tree and the selected talent's details. The
// buttons follow the tree's table; `effects` holds each talent's effect object in the same order,
// and `always_active` is the prerequisite of the roots.
void fill_talent_panel(engine::Scene& scene, engine::ObjectRef panel, TalentManager& manager,
                       engine::ObjectRef always_active, std::span<const engine::ObjectRef> effects);

// The coins, trial souls and skill points with icons and captions, the crystal bar's caption, the
// boss bar and the bag tab's item rows.
void build_readouts(engine::Scene& scene, Town& town);
// Gives the HUD's widgets their places on a screen taller than wide; after every HUD piece.
void arrange_tall_hud(engine::Scene& scene);
// The keyboard's shortcuts: 1 to 5 for the skills from left to right, Q and E for the red and
// the blue crystals, each shown in its button's corner.
void add_hotkeys(engine::Scene& scene, engine::Presentation& shown);
// The pause button and menu with its settings, controls and credits pages, and the
// confirmations of the self-destruct and of quitting; built last, so that it lies over the rest.
void build_pause_menu(engine::Scene& scene, Town& town);
// The volley launcher the bosses fire through, with the bosses (town_bosses.cpp).
void build_boss_skills(engine::Scene& scene, Town& town);

// Wave boss `index` (0 for the Cerberus of wave 5 to 5 for the Marshal of wave 30) with its
// numbers and skills, built onto `root`: the hidden scripted bosses and their endless copies.
void author_boss(engine::GameObject& root, const DefaultTemplates& t, int index);
// The templates of the bosses' bullets, summons and skill objects.
BossTemplates make_boss_templates();

// The blacksmith's, the exchanges' and the merchant's panels, the blessings and the clones
// (town_economy.cpp).
void build_economy(engine::Scene& scene, Town& town);
// The texts of the economy's refusals and panels that appear only later.
std::vector<std::string> later_economy_texts();

enum class TownPiece {
  ground,
  crystal,
  towers,
  hero,
  bosses,
  camera,
  interface,
  npcs,
  hud,
  skills,
  economy,
  talents
};
// The order the game builds them in. The talents come last, so that the tree on the astrologer's
// panel is drawn over the rest of the canvas.
inline constexpr std::array<TownPiece, 12> kTownPieces = {
    TownPiece::ground, TownPiece::crystal, TownPiece::towers,    TownPiece::hero,
    TownPiece::bosses, TownPiece::camera,  TownPiece::interface, TownPiece::npcs,
    TownPiece::hud,    TownPiece::skills,  TownPiece::economy,   TownPiece::talents};
// Builds the town from `pieces`, in the order given, then runs the links between them. The game
// uses kTownPieces; the tests build the pieces in other orders to check that a run does not
// depend on the order.
void build_town(engine::Scene& scene, std::span<const TownPiece> pieces);

}  // namespace ck::town
