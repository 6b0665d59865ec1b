/*
 * Carries the press of a skill button through to its effect. A timed cast is checked and paid for,
 * places its effect template, and then sets its cooldown in the skill's record, where the
 * countdown routine lowers it and the next cast reads it. The void flame has no countdown: its
 * button only shows or hides an aura that already exists. The factories at the end attach the
 * casters and bind the buttons to them.
 */
#include "skills/skill_casters.hpp"

#include "common/messages.hpp"
#include "common/talent_link.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "skills/skill_manager.hpp"
#include "skills/void_flame.hpp"
#include "world/teleports.hpp"

namespace ck {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

GameObject* skill_hero_object() {
  if (Trans_Manager::instance)
    if (GameObject* hero = Trans_Manager::instance->玩家.try_get()) return hero;
  return 人物属性::instance ? &人物属性::instance->game_object() : nullptr;
}

// ---- what the timed casters share ---------------------------------------------------------------

void SkillCaster::初始化(const SkillRow& row) {
  is_begin = false;
  ActiveSkill_SO* r = activeSkill;
  if (!r) return;
  r->cool_remain = 0;
  r->ID = row.id;
  r->Lv = 0;
  r->cool_time = row.cool_time;
  r->cost_hp = row.cost_hp;
  r->cost_mp = row.cost_mp;
  r->extra_cost_mp = 0;
  r->cost_point = row.price;
  r->cost_coin = row.price;
  // A row with duration 0 leaves the record's value alone; for the rage this puts 10 back after an
  // earlier run's upgrades.
  if (row.duration > 0) r->duration = row.duration;
}

// Nothing is spent until every check has passed, so a refused cast costs nothing. When both the
// mana and the cooldown fall short, only the message about the costs appears.
bool SkillCaster::检查并消耗(bool needs_target) {
  if (!activeSkill) return false;
  const float mp = activeSkill->cost_mp + activeSkill->extra_cost_mp;
  const float hp = activeSkill->cost_hp;
  Skill_Manager* skills = Skill_Manager::instance;
  if (!skills || !skills->cost_hp_mp(hp, mp)) {
    toast(skill_texts::k魔法值或者生命值不足);
    return false;
  }
  // Above 0 rather than "not 0": a cooldown cut below 0 between two ticks is ready as well.
  if (activeSkill->cool_remain > 0) {
    toast(skill_texts::k技能冷却中);
    return false;
  }
  // This also covers a skill created at the hero, such as 雷暴: needs_target() exempts only
  // under_hero.
  if (needs_target && !skills->攻击目标.alive()) return false;  // silently: nothing to aim at
  skills->skill_expent(hp, mp);
  return true;
}

void SkillCaster::释放(const SkillRow& row) {
  if (!检查并消耗(row.needs_target())) return;
  GameObject* hero = skill_hero_object();
  if (技能预制体) switch (row.cast) {
      case SkillCast::at_hero:
        if (hero) scene().instantiate(*技能预制体, hero->world_position());
        break;
      case SkillCast::at_target: {
        // Used without a test because 检查并消耗 has just found both the manager and a live target.
        const Vec3 target = Skill_Manager::instance->攻击目标->world_position();
        scene().instantiate(*技能预制体, Vec3{target.x, target.y, 0});
        break;
      }
      case SkillCast::launched:
        Skill_Manager::instance->发射类技能(*技能预制体, row.fly_speed);
        break;
      case SkillCast::under_hero:
        // Under the hero, so that it follows him (and stands still while he is fallen).
        if (hero) {
          ObjectRef effect = scene().instantiate(*技能预制体, hero->world_position());
          if (effect.alive()) effect->set_parent(hero->ref(), true);
        }
        break;
      case SkillCast::aura:
        break;
    }
  // Surge comes before the cooldown is set, so the skill just cast is not shortened by it.
  talent_call(&TalentLink::surge);
  释放技能后计算冷却时间();
  talent_call(&TalentLink::count_mana_burst);
}

void SkillCaster::释放技能后计算冷却时间() {
  activeSkill->cool_remain = activeSkill->cool_time;
  // A countdown still running (a cooldown something cut to 0) counts the new value down.
  if (is_begin) return;
  // Set before the routine starts, since its loop runs only while the flag is set.
  is_begin = true;
  scene().start_routine(*this, "开始计时", 开始计时());
}

// Takes one off before each wait, not after it. With a cool_time of 8 the first pass shows 7, and
// the eighth pass, seven waits later, reaches 0 and ends the routine.
engine::Routine SkillCaster::开始计时() {
  while (is_begin) {
    activeSkill->cool_remain -= 1;
    if (activeSkill->cool_remain != 0)
      if (engine::Text* label = t_remain_time.try_get())
        label->set_text(engine::format_fixed("{0}S", activeSkill->cool_remain));
    // Tests for 0 or less because a shortened cooldown can step past 0, as 0.5 does to -0.5; the
    // record is then put back to exactly 0 and the label cleared.
    if (activeSkill->cool_remain <= 0) {
      activeSkill->cool_remain = 0;
      if (engine::Text* label = t_remain_time.try_get()) label->set_text("");
      is_begin = false;
      co_return;
    }
    co_await engine::seconds(1);
  }
}

// ---- the factories -----------------------------------------------------------------------------

template <SkillId K>
engine::Component& add_skill_caster(const SkillCasterSetup& setup) {
  // Decided at compile time: the branch not taken is never instantiated, which matters because
  // TimedCaster refuses an aura row with its static_assert.
  if constexpr (skill_row(K).cast == SkillCast::aura) {
    auto& toggle = setup.button.add_component<Active_14>();
    toggle.虚无之炎技能大师显示 = setup.owned_mark;
    setup.button.get_component<engine::Button>()->bind(toggle, &Active_14::skill, "skill");
    return toggle;
  } else {
    auto& caster = setup.bar.add_component<TimedCaster<K>>();
    caster.activeSkill = &setup.record;
    caster.技能预制体 = setup.effect;
    caster.t_remain_time = setup.cooldown;
    setup.button.get_component<engine::Button>()->bind(caster, &TimedCaster<K>::Release_skill,
                                                       "Release_skill");
    return caster;
  }
}

// The table in the header takes the address of these functions, but the template's body is visible
// only here. A new row needs its own line, or the program will not link.
template engine::Component& add_skill_caster<SkillId::雷暴>(const SkillCasterSetup&);
template engine::Component& add_skill_caster<SkillId::紫流星>(const SkillCasterSetup&);
template engine::Component& add_skill_caster<SkillId::冲击波>(const SkillCasterSetup&);
template engine::Component& add_skill_caster<SkillId::狂怒>(const SkillCasterSetup&);
template engine::Component& add_skill_caster<SkillId::虚无之炎>(const SkillCasterSetup&);

// ---- the void flame ----------------------------------------------------------------------------

void Active_14::start() {
  if (GameObject* shown = 虚无之炎技能大师显示.try_get()) shown->set_active(true);
}

void Active_14::skill() {
  GameObject* aura = 虚无之炎.try_get();
  if (!aura) return;
  // The flag decides, not whether the aura is visible. If the aura went off for want of mana, the
  // next press only clears the flag, and the one after it tries to switch on again.
  if (is_use) {
    aura->set_active(false);
    is_use = false;
    return;
  }
  人物属性* hero = 人物属性::instance;
  if (!hero) return;
  // The cost at this moment: the aura only recomputes it while it is shown.
  auto* flame = aura->get_component<Active_14_self>();
  const float cost = flame ? flame->计算消耗() : 0;
  // Having the cost is only a condition for switching on; this method takes no mana itself.
  if (hero->p_current_mp >= cost) {
    aura->set_active(true);
    is_use = true;
  }
  if (hero->p_current_mp < cost) toast(skill_texts::k魔法值不足);
}

}  // namespace ck
