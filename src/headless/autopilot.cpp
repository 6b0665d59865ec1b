/*
 * Turns the scene's state after a frame into stick values and button clicks for the next one.
 * act() goes through the errand rows hook by hook, and several stages can end the frame early: the
 * start panel, a fallen hero, a zone out of town, a fight. Only a quiet frame gets as far as
 * choose_errand() and run_errand(), which carry one town errand over many frames through the
 * pilot's errand and leaving fields.
 */
#include "headless/autopilot.hpp"

#include <string>

#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/npc_table.hpp"

namespace ck {

using autoplay::ErrandRow;
using engine::GameObject;

namespace {
// Walking out of an NPC's area this far, so that the next visit enters it again.
constexpr float kNpcClear = 3.0f;
}  // namespace

Autopilot::Autopilot(std::span<const ErrandRow> errands, const autoplay::Profile& profile)
    : order_(autoplay::in_decision_order(errands, profile)) {
  pilot_.profile = profile;
}

void Autopilot::act(engine::Scene& scene) {
  autoplay::Pilot& p = pilot_;
  p.bind(scene, order_);
  // Comes before the start panel's early return, so the new_run hooks have run by the time start
  // is clicked.
  if (scene.load_count() != load_seen_) {  // a fresh run: forget the last one
    load_seen_ = scene.load_count();
    p.errand = nullptr;
    for (const ErrandRow* row : order_)
      if (row->does->new_run) row->does->new_run(p);
  }
  if (GameObject* start = p.named(scene_names::kStartPanel); start && start->active_self()) {
    click_button(scene, scene_names::kStartButton);
    return;
  }
  if (!drive_hero) return;
  GameObject* hero = p.named(scene_names::kHero);
  if (!hero || !hero->active_in_hierarchy()) {  // fallen: he wakes beside the crystal
    scene.input().set_stick(0, 0);
    p.errand = nullptr;
    return;
  }
  for (const ErrandRow* row : order_)
    if (row->does->each_frame) row->does->each_frame(p);
  for (const ErrandRow* row : order_)
    if (row->does->away && row->does->away(p)) return;
  if (!p.named(scene_names::kCrystal)) return;
  bool fighting = false;
  // There is no early exit: later guards still run after one reports a fight.
  for (const ErrandRow* row : order_)
    if (row->does->guard && row->does->guard(p)) fighting = true;
  // Spending comes before the fight's return, so coins can still go out from afar during a fight.
  autoplay::spend_spare(p, fighting);
  if (fighting) {
    p.errand = nullptr;
    return;
  }
  if (!p.errand) {
    p.errand = choose_errand();
    p.leaving = false;
  }
  if (p.errand) run_errand();
}

const ErrandRow* Autopilot::choose_errand() {
  if (!ThingsManager::instance || !人物属性::instance) return nullptr;
  for (const ErrandRow* row : order_)
    if (row->does->wanted && row->does->wanted(pilot_)) return row;
  return nullptr;
}

void Autopilot::run_errand() {
  autoplay::Pilot& p = pilot_;
  engine::Scene& scene = p.scene();
  const autoplay::ErrandHooks& errand = *p.errand->does;
  const town::NpcRow* place = errand.npc ? town::npc(errand.npc) : nullptr;
  GameObject* npc = place ? p.named(place->key) : nullptr;
  GameObject* hero = p.named(scene_names::kHero);
  GameObject* crystal = p.named(scene_names::kCrystal);
  if (!npc || !hero || !crystal || !errand.at_panel) {
    p.errand = nullptr;
    return;
  }
  // The errand stays set while he walks out, so at_panel is not run again on this visit. At 2.5
  // units from the NPC he keeps walking; at 3.2 the errand is dropped and the next frame may
  // choose another.
  if (p.leaving) {
    if (engine::length(hero->position2() - npc->position2()) > kNpcClear) {
      p.errand = nullptr;
      return;
    }
    steer_to(p, crystal->position2() + p.rest_offset);
    return;
  }
  // The open panel is the sign of arrival; until it shows, he keeps walking at the NPC.
  if (GameObject* panel = p.named(place->panel); !panel || !panel->active_in_hierarchy()) {
    steer_to(p, npc->position2());
    return;
  }
  scene.input().set_stick(0, 0);
  const autoplay::After after = errand.at_panel(p);
  click_button(scene, scene_names::close_button(place->panel).c_str());
  if (after == autoplay::After::gone) {
    p.errand = nullptr;
    return;
  }
  p.leaving = true;
}

}  // namespace ck
