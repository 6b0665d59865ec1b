#include "hero/bow_arrow.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "talents/talent_flags.hpp"
#include "talents/talent_table.hpp"
#include "talents/talent_tree.hpp"

namespace ck {

using engine::GameObject;
using engine::round_even;

namespace {
// An arrow that hits nothing is gone after this long.
constexpr double kArrowLifetime = 3.0;
// Weakness Sense strikes a monster at or below a share of its health for a share of the hit more;
// Bloodthirst heals a share of the damage dealt: the numbers of each tier's row.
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
    monster->take_damage(damage, DamageSource::arrows);
    const TalentStaste* talents = TalentStaste::instance;
    if (talents) {
      const TalentNumbers* weakness = nullptr;
      if (talents->弱点感知I && !talents->弱点感知II) weakness = &talents::弱点感知I.numbers;
      if (talents->弱点感知II && !talents->弱点感知I) weakness = &talents::弱点感知II.numbers;
      if (weakness && monster->mon_maxhp > 0 &&
          monster->mon_hp / monster->mon_maxhp <= weakness->share(0)) {
        float extra = damage * weakness->share(1);
        monster->extra_damage(extra, DamageSource::talents);
        if (TalentDateManager::instance)
          TalentDateManager::instance->extra_damage += round_even(extra);
      }
      if (talents->嗜血I && !talents->嗜血II)
        hero->p_current_hp += round_even(damage * talents::嗜血I.numbers.share(0));
      if (talents->嗜血II && !talents->嗜血I)
        hero->p_current_hp += round_even(damage * talents::嗜血II.numbers.share(0));
    }
  }
  scene().destroy(object_ref());
}

}  // namespace ck
