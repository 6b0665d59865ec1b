// The upgrade entries of the four levelled skills at the skill master. Each upgrade costs skill
// points and coins (the same number of each), raises the record's level and writes the skill's
// new cooldown, costs and next price from the skill's price table; ten upgrades reach the top.
// Each entry rebuilds its description every frame.
#pragma once

#include <array>
#include <string>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {

inline constexpr int kSkillTopLevel = 10;

// One row of a price table, chosen by the level before the upgrade.
struct SkillUpgradeRow {
  float price;      // skill points and coins paid
  float cool_time;  // the new cooldown
  float cost_hp;
  float cost_mp;
  float next_price;  // the new cost_point and cost_coin
  float duration;    // the rage's new duration; 0 for the others
};
using SkillPriceTable = std::array<SkillUpgradeRow, kSkillTopLevel>;

extern const SkillPriceTable k雷暴价格表;
extern const SkillPriceTable k紫流星价格表;
extern const SkillPriceTable k冲击波价格表;
extern const SkillPriceTable k狂怒价格表;

class 雷暴技能升级 : public engine::Component {
 public:
  static constexpr int execution_order = order::雷暴技能升级;
  engine::Ref<engine::Text> skill_des;
  ActiveSkill_SO* 雷暴 = nullptr;
  void skill_up();
  void update(float dt);
};

class 紫流星技能升级 : public engine::Component {
 public:
  static constexpr int execution_order = order::紫流星技能升级;
  engine::Ref<engine::Text> skill_des;
  ActiveSkill_SO* 紫流星 = nullptr;
  void skill_up();
  void update(float dt);
};

class 冲击波技能升级 : public engine::Component {
 public:
  static constexpr int execution_order = order::冲击波技能升级;
  engine::Ref<engine::Text> skill_des;
  ActiveSkill_SO* 冲击波 = nullptr;
  void skill_up();
  void update(float dt);
};

class 狂怒技能升级 : public engine::Component {
 public:
  static constexpr int execution_order = order::狂怒技能升级;
  engine::Ref<engine::Text> skill_des;
  ActiveSkill_SO* 狂怒 = nullptr;
  void skill_up();
  void update(float dt);
};

}  // namespace ck
