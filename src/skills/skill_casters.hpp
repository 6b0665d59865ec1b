// The skill buttons' casters. Active_10 to Active_13 (thunderstorm, purple meteor, shockwave,
// rage) check the cast's costs and the cooldown, spend the health and mana, create the skill's
// effect, and count the cooldown down once a second on the button's label. Active_14 switches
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

namespace ck {

// What the four timed casters share: the record, the effect template, the cooldown label and the
// countdown routine.
class SkillCaster : public engine::Component {
 public:
  ActiveSkill_SO* activeSkill = nullptr;
  const engine::Template* 技能预制体 = nullptr;  // the effect a cast creates
  engine::Ref<engine::Text> t_remain_time;       // the cooldown shown on the button

 protected:
  // Sets the cooldown to 0 and stops counting; the caster's 初始化 writes the rest.
  void 重置冷却();
  // The checks of a cast in their order (costs, cooldown, then the target where the skill needs
  // one); when they pass, spends the costs and returns true.
  bool 检查并消耗(bool needs_target);
  // After the effect is made: the Surge talent, the cooldown, the mana-burst layer.
  void 释放之后();

 private:
  bool is_begin = false;  // the countdown routine is running

  void 释放技能后计算冷却时间();
  engine::Routine 开始计时();
};

class Active_10 : public SkillCaster {  // 雷暴, the thunderstorm
 public:
  static constexpr int execution_order = order::Active_10;
  void start();
  void Release_skill();
  void 初始化();
};

class Active_11 : public SkillCaster {  // 紫流星, the purple meteor
 public:
  static constexpr int execution_order = order::Active_11;
  void start();
  void Release_skill();
  void 初始化();
};

class Active_12 : public SkillCaster {  // 冲击波, the shockwave
 public:
  static constexpr int execution_order = order::Active_12;
  void start();
  void Release_skill();
  void 初始化();
};

class Active_13 : public SkillCaster {  // 狂怒, the rage
 public:
  static constexpr int execution_order = order::Active_13;
  void start();
  void Release_skill();
  void 初始化();
};

// The void-flame toggle, on its button; the button is shown once the skill is bought.
class Active_14 : public engine::Component {
 public:
  static constexpr int execution_order = order::Active_14;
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
