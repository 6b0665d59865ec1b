// A navigation agent: walks its object toward a destination on the scene's navigation mesh.
#pragma once

#include "engine/navigation.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

class NavAgent : public Component {
 public:
  float speed = 2.0f;
  float radius = 0.3f;

  void set_destination(Vec2 p);
  void stop();
  void resume();
  bool is_stopped() const { return stopped_; }
  Vec2 destination() const { return destination_; }
  bool has_destination() const { return has_destination_; }

  void on_enable();
  void on_disable();

 private:
  friend void step_nav_agents(Scene& scene, float step);
  AgentId id_;
  bool registered_ = false;
  bool stopped_ = false;
  bool has_destination_ = false;
  Vec2 destination_;
};

// Moves every shown agent by one fixed step and writes the positions back to their objects.
void step_nav_agents(Scene& scene, float step);

}  // namespace ck::engine
