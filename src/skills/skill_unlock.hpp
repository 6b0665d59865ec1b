// UnlockSkill shows each levelled skill's button and upgrade entry once the hero has reached its
// level (5, 10, 25 and 50); nothing is hidden again. Skill_Ui shows the hero's skill points.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class UnlockSkill : public engine::Component {
 public:
  static constexpr int execution_order = order::UnlockSkill;
  // The skills' buttons.
  engine::ObjectRef 雷暴, 紫流星, 冲击波, 狂怒;
  // Their upgrade entries.
  engine::ObjectRef 雷暴升级, 紫流星升级, 冲击波升级, 狂怒升级;

  void update(float dt);
};

class Skill_Ui : public engine::Component {
 public:
  static constexpr int execution_order = order::Skill_Ui;
  engine::Ref<engine::Text> skill;
  void update(float dt);
};

}  // namespace ck
