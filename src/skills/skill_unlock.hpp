// UnlockSkill shows each levelled skill's button and upgrade entry once the hero has reached its
// row's unlock level (5, 10, 25 and 50); nothing is hidden again. Skill_Ui shows the hero's skill
// points.
#pragma once

#include <array>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "skills/skill_table.hpp"

namespace ck {

class UnlockSkill : public engine::Component {
 public:
  static constexpr int execution_order = order::UnlockSkill;
  // By the skill table's rows: the skills' buttons and their upgrade entries. A row without an
  // unlock level (the void flame, which is bought) is left alone.
  std::array<engine::ObjectRef, kSkillCount> buttons;
  std::array<engine::ObjectRef, kSkillCount> entries;

  void update(float dt);
};

class Skill_Ui : public engine::Component {
 public:
  static constexpr int execution_order = order::Skill_Ui;
  engine::Ref<engine::Text> skill;
  void update(float dt);
};

}  // namespace ck
