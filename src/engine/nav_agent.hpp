// A navigation agent: walks its object toward a destination on the scene's navigation mesh,
// keeping apart from other agents. There is no automatic rotation: the game turns its sprites
// itself.
#pragma once

#include "engine/navigation.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

class NavAgent : public Component {
 public:
  float speed = 2.0f;   // units per second; a change takes effect at the next step
  float radius = 0.3f;  // read when the agent joins the mesh (shown)

  void set_destination(Vec2 p);
  void stop();
  void resume();
  bool is_stopped() const { return stopped_; }
  bool has_destination() const { return has_destination_; }
  Vec2 destination() const { return destination_; }
  Vec2 velocity() const;
  // Within reach of its destination, or as close as the mesh allows.
  bool arrived() const;

  void on_enable();
  void on_disable();

 private:
  friend void step_nav_agents(Scene& scene, float step);
  AgentId id_;
  bool registered_ = false;
  bool stopped_ = false;
  bool has_destination_ = false;
  Vec2 destination_;
  Vec2 written_;  // where the last step put the object; anything else is a teleport
  float registered_speed_ = 0.0f;
};

// Moves every shown agent by one fixed step and writes the positions back to their objects.
void step_nav_agents(Scene& scene, float step);

}  // namespace ck::engine
