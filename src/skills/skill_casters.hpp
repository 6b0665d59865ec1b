// The skill buttons' casters. Active_10 to Active_13 (thunderstorm, purple meteor, shockwave,
// rage) are one template, TimedCaster, over their rows of the skill table: each checks the cast's
// costs and the cooldown, spends the health and mana, creates the skill's effect where its row
// says, and counts the cooldown down once a second on the button's label. Active_14 switches
// the void-flame aura around the hero on and off.
//
// Each caster resets its record at its start hook, since the records outlive a run. The casters
// therefore sit on an object that is shown from the start of the run (the skill bar), not on
// their buttons, which stay hidden until the skill is unlocked.
#pragma once

#include "common/execution_order.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_table.hpp"

namespace ck {

// What the timed casters share: the record, the effect template, the cooldown label, the cast
// and the countdown routine.
class SkillCaster : public engine::Component {
 public:
  ActiveSkill_SO* activeSkill = nullptr;
  const engine::Template* 技能预制体 = nullptr;  // the effect a cast creates
  engine::Ref<engine::Text> t_remain_time;       // the cooldown shown on the button

 protected:
  // The start of a run: the cooldown at 0, not counting, and the record at the row's start
  // values.
  void 初始化(const SkillRow& row);
  // The checks of a cast in their order (costs, cooldown, then the target where the skill needs
  // one); when they pass, spends the costs, creates the effect where the row puts it, and then
  // runs the Surge talent, the cooldown and the mana-burst layer.
  void 释放(const SkillRow& row);

 private:
  bool is_begin = false;  // the countdown routine is running

  bool 检查并消耗(bool needs_target);
  void 释放技能后计算冷却时间();
  engine::Routine 开始计时();
};

// The caster of the skill in row K.
template <SkillId K>
class TimedCaster : public SkillCaster {
 public:
  static constexpr const SkillRow& kRow = skill_row(K);
  static_assert(kRow.cast != SkillCast::aura, "an aura has a toggle, not a timed caster");
  static constexpr int execution_order = kRow.caster_order;

  void start() { 初始化(kRow); }
  void Release_skill() { 释放(kRow); }
};

using Active_10 = TimedCaster<SkillId::雷暴>;
using Active_11 = TimedCaster<SkillId::紫流星>;
using Active_12 = TimedCaster<SkillId::冲击波>;
using Active_13 = TimedCaster<SkillId::狂怒>;

// The void-flame toggle, on its button; the button is shown once the skill is bought.
class Active_14 : public engine::Component {
 public:
  static constexpr int execution_order = skill_row(SkillId::虚无之炎).caster_order;
  engine::ObjectRef 虚无之炎;              // the aura around the hero; hidden when off
  engine::ObjectRef 虚无之炎技能大师显示;  // shown at the skill master once the skill is owned

  void start();
  void skill();
  bool in_use() const { return is_use; }

 private:
  bool is_use = false;  // switched on; stays set when the aura goes off for want of mana
};

// The hero's scene object: the one the teleport registry names, or without the registry the
// object that carries the hero's attributes.
engine::GameObject* skill_hero_object();

}  // namespace ck
