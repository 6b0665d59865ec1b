#include "hero/bow_arrow.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "talents/talent_flags.hpp"
#include "talents/talent_tree.hpp"

namespace ck {

using engine::GameObject;
using engine::round_even;

namespace {
// An arrow that hits nothing is gone after this long.
constexpr double kArrowLifetime = 3.0;
// Weakness Sense strikes a monster at 70 % of its health or less for a fifth more (tier I) or
// three tenths more (tier II); Bloodthirst heals 3 % (I) or 6 % (II) of the damage dealt.
constexpr float kWeaknessThreshold = 0.7f;
constexpr float kWeaknessShareI = 0.2f;
constexpr float kWeaknessShareII = 0.3f;
constexpr float kBloodthirstShareI = 0.03f;
constexpr float kBloodthirstShareII = 0.06f;
}  // namespace

void Bow_Arrow::start() {
  scene().destroy(object_ref(), kArrowLifetime);
}

void Bow_Arrow::on_trigger_enter(engine::ObjectRef other) {
  GameObject* o = other.try_get();
  if (!o || o->tag != "Enemy") return;  // anything else: the arrow flies on
  人物属性* hero = 人物属性::instance;
  怪物属性* monster = o->get_component<怪物属性>();
  if (hero && monster) {
    float damage = hero->To_Damage();
    monster->take_damage(damage);
    const TalentStaste* talents = TalentStaste::instance;
    if (talents) {
      float share = 0;
      if (talents->弱点感知I && !talents->弱点感知II) share = kWeaknessShareI;
      if (talents->弱点感知II && !talents->弱点感知I) share = kWeaknessShareII;
      if (share > 0 && monster->mon_maxhp > 0 &&
          monster->mon_hp / monster->mon_maxhp <= kWeaknessThreshold) {
        float extra = damage * share;
        monster->extra_damage(extra);
        if (TalentDateManager::instance)
          TalentDateManager::instance->extra_damage += round_even(extra);
      }
      if (talents->嗜血I && !talents->嗜血II)
        hero->p_current_hp += round_even(damage * kBloodthirstShareI);
      if (talents->嗜血II && !talents->嗜血I)
        hero->p_current_hp += round_even(damage * kBloodthirstShareII);
    }
  }
  scene().destroy(object_ref());
}

}  // namespace ck
