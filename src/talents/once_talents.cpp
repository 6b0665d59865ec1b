/*
 * Applies the effect of each talent when its skill() runs: a flat bonus on the hero's extra
 * attributes, extra mana on skill records, or a flag in TalentStaste. Bonuses are added without a
 * check for an earlier call, so skill() must run once per learned talent. The target must exist by
 * then, because a missing one is skipped and the effect is not tried again.
 */
#include "talents/once_talents.hpp"

#include <initializer_list>

#include "engine/diagnostics.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/talent_flags.hpp"

namespace ck {

namespace {

// The hero's numbers are increments, while the two Evil Eye values are totals that replace each
// other.
constexpr float kPhysiqueHp = 200;
constexpr float kAwakeningSpiritMp = 50;
constexpr float kSharpnessAtk = 50;
constexpr float kFightingSpiritSpeed = 10;
constexpr float kHawkEyeCritRate = 2;
constexpr float kHawkEyeCritDamage = 20;
constexpr float kQuicknessISpeed = 20;
constexpr float kQuicknessIISpeed = 35;
constexpr float kEvilEyeIMana = 50;
constexpr float kEvilEyeIIMana = 150;

// Evil Eye's extra mana is set, not added: tier II replaces tier I's.
void set_extra_mana(float mana, std::initializer_list<ActiveSkill_SO*> skills) {
  // An unassigned skill is passed over, and the others still get their mana.
  for (ActiveSkill_SO* s : skills)
    if (s) s->extra_cost_mp = mana;
}

// The talents that name their hero use him; without one they only say so in the log.
人物属性* hero_of(const engine::ObjectRef& player) {
  engine::GameObject* o = player.try_get();
  人物属性* hero = o ? o->get_component<人物属性>() : nullptr;
  // Reached both when the player object is gone and when it carries no attributes component.
  if (!hero) engine::diagnostic_log().write("talen玩家为空");
  return hero;
}

template <class F>
void with_flags(F&& f) {
  // The callable runs at once, before this returns. Without a TalentStaste the talent's flag
  // change is dropped silently.
  if (TalentStaste* t = TalentStaste::instance) f(*t);
}

template <class F>
void with_hero(F&& f) {
  // Uses the global hero instance, so talents built on this need no player reference.
  if (人物属性* h = 人物属性::instance) f(*h);
}

}  // namespace

void 体魄::skill() {
  with_hero([](人物属性& h) { h.p_extra_hp += kPhysiqueHp; });
}

void 启灵::skill() {
  with_hero([](人物属性& h) { h.p_extra_mp += kAwakeningSpiritMp; });
}

void 锋利::skill() {
  if (人物属性* h = hero_of(player)) h->p_extra_atk += kSharpnessAtk;
}

void 战意::skill() {
  if (人物属性* h = hero_of(player)) h->p_extra_speed += kFightingSpiritSpeed;
}

void 鹰眼::skill() {
  if (人物属性* h = hero_of(player)) {
    h->额外暴击率 += kHawkEyeCritRate;
    h->额外暴击伤害 += kHawkEyeCritDamage;
  }
}

void 迅捷I::skill() {
  with_hero([](人物属性& h) { h.p_extra_speed += kQuicknessISpeed; });
}

void 迅捷II::skill() {
  // Added on top of tier I, whose 20 is not taken back: a hero with both gains 55.
  with_hero([](人物属性& h) { h.p_extra_speed += kQuicknessIISpeed; });
}

void 成长::skill() {
  with_flags([](TalentStaste& t) { t.成长 = true; });
}

void 野性呼吸I::skill() {
  with_flags([](TalentStaste& t) { t.野性呼吸I = true; });
}

void 野性呼吸II::skill() {
  // Second tiers pass both flags of their pair, the lower first, instead of setting their own
  // directly. Keep that order when adding a pair.
  with_flags([](TalentStaste& t) { learn_tier_two(t.野性呼吸I, t.野性呼吸II); });
}

void 明镜I::skill() {
  with_flags([](TalentStaste& t) { t.明镜I = true; });
}

void 明镜II::skill() {
  with_flags([](TalentStaste& t) { learn_tier_two(t.明镜I, t.明镜II); });
}

void 野蛮I::skill() {
  with_flags([](TalentStaste& t) { t.野蛮I = true; });
}

void 野蛮II::skill() {
  with_flags([](TalentStaste& t) { learn_tier_two(t.野蛮I, t.野蛮II); });
}

void 嗜血I::skill() {
  with_flags([](TalentStaste& t) { t.嗜血I = true; });
}

void 嗜血II::skill() {
  with_flags([](TalentStaste& t) { learn_tier_two(t.嗜血I, t.嗜血II); });
}

void 弱点感知I::skill() {
  with_flags([](TalentStaste& t) { t.弱点感知I = true; });
}

void 弱点感知II::skill() {
  with_flags([](TalentStaste& t) { learn_tier_two(t.弱点感知I, t.弱点感知II); });
}

void 涌动I::skill() {
  with_flags([](TalentStaste& t) { t.涌动I = true; });
}

void 涌动II::skill() {
  with_flags([](TalentStaste& t) { learn_tier_two(t.涌动I, t.涌动II); });
}

void 天籁II::skill() {
  // Only flags change here; the potions keep coming from the 天籁I component, which reads them every
  // update.
  with_flags([](TalentStaste& t) { learn_tier_two(t.天籁I, t.天籁II); });
}

void 奥术大师::skill() {
  with_flags([](TalentStaste& t) { t.奥术大师 = true; });
}

void 魔眼I::skill() {
  // Stands outside with_flags, so the records get their extra mana even when there is no
  // TalentStaste.
  set_extra_mana(kEvilEyeIMana, {雷暴, 紫流星, 冲击波});
  with_flags([](TalentStaste& t) { t.魔眼I = true; });
}

void 魔眼II::skill() {
  // Overwrites tier I's 50, so each of the three skills ends at 150 extra mana, not 200.
  set_extra_mana(kEvilEyeIIMana, {雷暴, 紫流星, 冲击波});
  with_flags([](TalentStaste& t) { learn_tier_two(t.魔眼I, t.魔眼II); });
}

}  // namespace ck
