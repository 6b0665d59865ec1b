#include "hero/bow_arrow.hpp"

#include <optional>

#include "common/monster_link.hpp"
#include "common/talent_link.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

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
  if (hero && is_monster(*o)) {
    float damage = hero->To_Damage();
    monster_call(&MonsterLink::take_damage, *o, damage, DamageSource::arrows);
    const bool weak_i = talent_flag(TalentFlag::弱点感知I);
    const bool weak_ii = talent_flag(TalentFlag::弱点感知II);
    std::optional<TalentFlag> weakness;
    if (weak_i && !weak_ii) weakness = TalentFlag::弱点感知I;
    if (weak_ii && !weak_i) weakness = TalentFlag::弱点感知II;
    if (weakness && monster_max_health(*o) > 0 &&
        monster_health(*o) / monster_max_health(*o) <= talent_share(*weakness, 0)) {
      float extra = damage * talent_share(*weakness, 1);
      monster_call(&MonsterLink::extra_damage, *o, extra, DamageSource::talents);
      talent_call(&TalentLink::add_extra_damage, round_even(extra));
    }
    const bool thirst_i = talent_flag(TalentFlag::嗜血I);
    const bool thirst_ii = talent_flag(TalentFlag::嗜血II);
    if (thirst_i && !thirst_ii)
      hero->p_current_hp += round_even(damage * talent_share(TalentFlag::嗜血I, 0));
    if (thirst_ii && !thirst_i)
      hero->p_current_hp += round_even(damage * talent_share(TalentFlag::嗜血II, 0));
  }
  scene().destroy(object_ref());
}

}  // namespace ck
