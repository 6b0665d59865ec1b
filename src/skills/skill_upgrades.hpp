// The upgrade entries of the levelled skills at the skill master, one template (技能升级) over
// their rows of the skill table. Each upgrade costs skill points and coins (the same number of
// each), raises the record's level and writes the skill's new cooldown, costs and next price from
// the row's price table; ten upgrades reach the top. Each entry rebuilds its description every
// frame from the row's pattern.
#pragma once

#include <string>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_table.hpp"

namespace ck {

// What the entries share.
class SkillUpgrade : public engine::Component {
 public:
  engine::Ref<engine::Text> skill_des;
  ActiveSkill_SO* activeSkill = nullptr;

 protected:
  // Buys the row of the record's level; refuses at the top level or without the currencies.
  void 购买(const SkillRow& row);
  void 描述(const SkillRow& row);

 private:
  std::string text_;  // the description, rebuilt in place every frame
};

template <SkillId K>
class 技能升级 : public SkillUpgrade {
 public:
  static constexpr const SkillRow& kRow = skill_row(K);
  static_assert(kRow.has_upgrade(), "a skill without an upgrade entry");
  static constexpr int execution_order = kRow.upgrade_order;

  void skill_up() { 购买(kRow); }
  void update(float) { 描述(kRow); }
};

using 雷暴技能升级 = 技能升级<SkillId::雷暴>;
using 紫流星技能升级 = 技能升级<SkillId::紫流星>;
using 冲击波技能升级 = 技能升级<SkillId::冲击波>;
using 狂怒技能升级 = 技能升级<SkillId::狂怒>;

}  // namespace ck
