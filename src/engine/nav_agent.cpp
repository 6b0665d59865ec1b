/*
 * Ties components to the scene's agent simulation: enabling registers an agent once a mesh is
 * ready, and disabling removes it. The goal and the stop flag are also kept in the component, so
 * they outlast a disabling. Each step pushes teleports and speed changes in, advances the
 * simulation, then copies the positions back out.
 */
#include "engine/nav_agent.hpp"

namespace ck::engine {

void NavAgent::on_enable() {
  if (!scene().nav_mesh().ready()) return;  // no mesh: the agent stands still
  NavAgents& agents = scene().nav_agents();
  written_ = game_object().position2();
  id_ = agents.add(written_, speed, radius);
  registered_speed_ = speed;
  registered_ = true;
  // Replays a goal or stop asked for while unregistered, as the new agent was given only position,
  // speed and radius.
  if (has_destination_) agents.set_destination(id_, destination_);
  if (stopped_) agents.stop(id_);
}

void NavAgent::on_disable() {
  if (registered_) scene().nav_agents().remove(id_);
  registered_ = false;
}

void NavAgent::set_destination(Vec2 p) {
  // Walkers ask for their goal every step; only a new goal is worth a path look-up.
  if (has_destination_ && destination_ == p) return;
  destination_ = p;
  has_destination_ = true;
  if (registered_) scene().nav_agents().set_destination(id_, p);
}

void NavAgent::stop() {
  stopped_ = true;
  if (registered_) scene().nav_agents().stop(id_);
}

void NavAgent::resume() {
  stopped_ = false;
  if (registered_) scene().nav_agents().resume(id_);
}

Vec2 NavAgent::velocity() const {
  return registered_ ? scene().nav_agents().velocity(id_) : Vec2{};
}

bool NavAgent::arrived() const {
  return registered_ && scene().nav_agents().arrived(id_);
}

void step_nav_agents(Scene& scene, float step) {
  if (!scene.nav_mesh().ready()) return;
  NavAgents& agents = scene.nav_agents();
  if (agents.size() == 0) return;
  scene.each<NavAgent>([&](NavAgent& a) {
    if (!a.registered_) return;
    Vec2 here = a.game_object().position2();
    // written_ holds the position last exchanged with the simulation, so a difference means the
    // object was moved elsewhere; without the warp, the copy after the step would undo that move.
    if (here != a.written_) agents.warp(a.id_, here);  // moved by the game (a teleport)
    if (a.speed != a.registered_speed_) {
      agents.set_speed(a.id_, a.speed);
      a.registered_speed_ = a.speed;
    }
  });
  agents.step(step);
  scene.each<NavAgent>([&](NavAgent& a) {
    if (!a.registered_) return;
    a.written_ = agents.position(a.id_);
    a.game_object().set_world_position(a.written_);
  });
}

}  // namespace ck::engine
