#include "engine/nav_agent.hpp"

namespace ck::engine {

void NavAgent::set_destination(Vec2 p) {
  destination_ = p;
  has_destination_ = true;
}
void NavAgent::stop() {
  stopped_ = true;
}
void NavAgent::resume() {
  stopped_ = false;
}
void NavAgent::on_enable() {}
void NavAgent::on_disable() {}

void step_nav_agents(Scene&, float) {}

}  // namespace ck::engine
