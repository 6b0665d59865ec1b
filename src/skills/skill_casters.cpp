#include "skills/skill_casters.hpp"

#include "common/messages.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "skills/skill_manager.hpp"
#include "skills/void_flame.hpp"
#include "talents/talent_flags.hpp"
#include "world/teleports.hpp"

namespace ck {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

namespace {
// The shockwave's push: a force for one physics step, like an arrow's.
constexpr float kShockwaveFlySpeed = 600;
}  // namespace

GameObject* skill_hero_object() {
  if (Trans_Manager::instance)
    if (GameObject* hero = Trans_Manager::instance->玩家.try_get()) return hero;
  return 人物属性::instance ? &人物属性::instance->game_object() : nullptr;
}

// ---- what the timed casters share ---------------------------------------------------------------

void SkillCaster::重置冷却() {
  if (activeSkill) activeSkill->cool_remain = 0;
  is_begin = false;
}

bool SkillCaster::检查并消耗(bool needs_target) {
  if (!activeSkill) return false;
  const float mp = activeSkill->cost_mp + activeSkill->extra_cost_mp;
  const float hp = activeSkill->cost_hp;
  Skill_Manager* skills = Skill_Manager::instance;
  if (!skills || !skills->cost_hp_mp(hp, mp)) {
    toast("魔法值或者生命值不足！");
    return false;
  }
  // Above 0 rather than "not 0": a cooldown cut below 0 between two ticks is ready as well.
  if (activeSkill->cool_remain > 0) {
    toast("技能冷却中！");
    return false;
  }
  if (needs_target && !skills->攻击目标.alive()) return false;  // silently: nothing to aim at
  skills->skill_expent(hp, mp);
  return true;
}

void SkillCaster::释放之后() {
  // Surge comes before the cooldown is set, so the skill just cast is not shortened by it.
  if (TalentStaste::instance) TalentStaste::instance->涌动释放();
  释放技能后计算冷却时间();
  if (TalentStaste::instance) TalentStaste::instance->计算魔力爆发层数();
}

void SkillCaster::释放技能后计算冷却时间() {
  activeSkill->cool_remain = activeSkill->cool_time;
  // A countdown still running (a cooldown something cut to 0) counts the new value down.
  if (is_begin) return;
  is_begin = true;
  scene().start_routine(*this, "开始计时", 开始计时());
}

engine::Routine SkillCaster::开始计时() {
  while (is_begin) {
    activeSkill->cool_remain -= 1;
    if (activeSkill->cool_remain != 0)
      if (engine::Text* label = t_remain_time.try_get())
        label->set_text(engine::format_fixed("{0}S", activeSkill->cool_remain));
    if (activeSkill->cool_remain <= 0) {
      activeSkill->cool_remain = 0;
      if (engine::Text* label = t_remain_time.try_get()) label->set_text("");
      is_begin = false;
      co_return;
    }
    co_await engine::seconds(1);
  }
}

// ---- the four casters ---------------------------------------------------------------------------

namespace {
void reset_record(ActiveSkill_SO& r, float cool_time, float cost_hp, float cost_mp, float price) {
  r.Lv = 0;
  r.cool_time = cool_time;
  r.cost_hp = cost_hp;
  r.cost_mp = cost_mp;
  r.extra_cost_mp = 0;
  r.cost_point = price;
  r.cost_coin = price;
}
}  // namespace

void Active_10::start() {
  重置冷却();
  初始化();
}
void Active_10::初始化() {
  if (activeSkill) reset_record(*activeSkill, 8, 0, 25, 100);
}
void Active_10::Release_skill() {
  if (!检查并消耗(true)) return;
  if (GameObject* hero = skill_hero_object(); hero && 技能预制体)
    scene().instantiate(*技能预制体, hero->world_position());
  释放之后();
}

void Active_11::start() {
  重置冷却();
  初始化();
}
void Active_11::初始化() {
  if (activeSkill) reset_record(*activeSkill, 10, 0, 50, 100);
}
void Active_11::Release_skill() {
  if (!检查并消耗(true)) return;
  const Vec3 target = Skill_Manager::instance->攻击目标->world_position();
  if (技能预制体) scene().instantiate(*技能预制体, Vec3{target.x, target.y, 0});
  释放之后();
}

void Active_12::start() {
  重置冷却();
  初始化();
}
void Active_12::初始化() {
  if (activeSkill) reset_record(*activeSkill, 12, 0, 70, 200);
}
void Active_12::Release_skill() {
  if (!检查并消耗(true)) return;
  if (技能预制体) Skill_Manager::instance->发射类技能(*技能预制体, kShockwaveFlySpeed);
  释放之后();
}

void Active_13::start() {
  重置冷却();
  初始化();
}
void Active_13::初始化() {
  if (!activeSkill) return;
  reset_record(*activeSkill, 60, 1000, 200, 300);
  activeSkill->duration = 10;
}
void Active_13::Release_skill() {
  if (!检查并消耗(false)) return;
  GameObject* hero = skill_hero_object();
  if (hero && 技能预制体) {
    // Under the hero, so that the aura follows him (and stands still while he is fallen).
    ObjectRef rage = scene().instantiate(*技能预制体, hero->world_position());
    if (rage.alive()) rage->set_parent(hero->ref(), true);
  }
  释放之后();
}

// ---- the void flame
// -------------------------------------------------------------------------------

void Active_14::start() {
  if (GameObject* shown = 虚无之炎技能大师显示.try_get()) shown->set_active(true);
}

void Active_14::skill() {
  GameObject* aura = 虚无之炎.try_get();
  if (!aura) return;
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
  if (hero->p_current_mp >= cost) {
    aura->set_active(true);
    is_use = true;
  }
  if (hero->p_current_mp < cost) toast("魔法值不足！");
}

}  // namespace ck
