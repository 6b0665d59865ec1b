/*
 * Summons a Demon Gate when the hero enters an empty abyss and pays the bonus for killing one. A
 * gate's strength is fixed at its summoning from the layers reached by then.
 */
#include "world/death_abyss.hpp"

#include "common/messages.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

void 死亡深渊管理器::前往死亡深渊() {
  arrive(&Trans_Manager::死亡深渊);
  if (boss_list.empty()) 召唤恶魔之门();
  hide_panel(魔法师协会面板);
}

void 死亡深渊管理器::召唤恶魔之门() {
  const engine::ObjectRef made = summon_boss(scene(), 恶魔之门, 复活点, boss_list);
  engine::GameObject* gate = made.try_get();
  if (!gate) return;
  if (auto* attrs = gate->get_component<怪物属性>()) {
    // At layers 25 the whole division gives 2, plus 1 makes 3, so a template attack of 40 becomes
    // 120.
    const float m = static_cast<float>(abyss_multiple(layers));
    // Current and maximum health take the same multiple, so the gate starts with the share of
    // health its template has.
    attrs->mon_hp = engine::round_even(attrs->mon_hp * m);
    attrs->mon_maxhp = engine::round_even(attrs->mon_maxhp * m);
    attrs->mon_atk = engine::round_even(attrs->mon_atk * m);
  }
}

void 死亡深渊管理器::奖励(int hp, int mp, int atk, int atk_speed) {
  // Rolls 1 to 4, the last falling to `default`. The toasts spell out their amounts, so a changed
  // kAbyssBonus constant needs its text changed too.
  const int roll = scene().random().range(1, 5);
  人物属性* hero = 人物属性::instance;
  switch (roll) {
    case 1:
      if (hero) hero->p_extra_hp += static_cast<float>(hp);
      toast("恶魔之门奖励：额外生命值+1000！");
      break;
    case 2:
      if (hero) hero->p_extra_mp += static_cast<float>(mp);
      toast("恶魔之门奖励：额外魔法值+100！");
      break;
    case 3:
      if (hero) hero->p_extra_atk += static_cast<float>(atk);
      toast("恶魔之门奖励：额外攻击力+50！");
      break;
    default:
      if (hero) hero->p_extra_speed += static_cast<float>(atk_speed);
      toast("恶魔之门奖励：额外攻击速度+2！");
      break;
  }
}

}  // namespace ck
