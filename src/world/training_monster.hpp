// Exp_Skill_Mon: the marker on training monsters. It has no effect on play: while its monster's
// health is 0 or less it writes the number of monsters left in the room to the diagnostic log.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class Exp_Skill_Mon : public engine::Component {
 public:
  static constexpr int execution_order = order::Exp_Skill_Mon;
  void fixed_update(float step);
};

}  // namespace ck
