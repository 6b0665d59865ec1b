// NextSkillHint: the line on the skill master's panel that names the next skill the hero's level
// unlocks and the level it needs, or says that every skill is unlocked.
#pragma once

#include <string>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

// The line for a hero of `level`.
std::string next_skill_hint(float level);

class NextSkillHint : public engine::Component {
 public:
  static constexpr int execution_order = order::NextSkillHint;
  engine::Ref<engine::Text> text;

  void on_enable() { refresh(); }
  void update(float) { refresh(); }

 private:
  float shown_level_ = -1;  // the level the line was written for
  void refresh();
};

}  // namespace ck
