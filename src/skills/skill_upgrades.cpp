/*
 * Sells skill levels and keeps each entry's text current. add_skill_upgrade ties a component to
 * its record, label and button; the button then calls skill_up, which buys, while update rewrites
 * the description. Both work on the shared ActiveSkill_SO record, so a purchase shows in the next
 * rebuilt text.
 */
#include "skills/skill_upgrades.hpp"

#include "common/messages.hpp"
#include "economy/things_manager.hpp"

namespace ck {

void SkillUpgrade::购买(const SkillRow& row) {
  ActiveSkill_SO* skill = activeSkill;
  if (!skill) return;
  if (skill->Lv == kSkillTopLevel) {
    toast(skill_texts::k技能已经满级);
    return;
  }
  if (skill->Lv < 0 || skill->Lv > kSkillTopLevel) return;
  // Indexed by the level before the purchase: going from 3 to 4 reads prices[3]. The top level has
  // already returned above.
  const SkillUpgradeRow& r = row.prices[static_cast<std::size_t>(skill->Lv)];
  ThingsManager* things = ThingsManager::instance;
  if (!things || things->skill_point < r.price || things->coin < r.price) {
    toast(skill_texts::k条件不足);
    return;
  }
  // Every refusal has returned by now, so a failed purchase changes neither currency nor record.
  things->skill_point -= r.price;
  things->coin -= r.price;
  skill->Lv += 1;
  // The running cooldown is left alone: the new one applies from the next cast.
  skill->cool_time = r.cool_time;
  skill->cost_hp = r.cost_hp;
  skill->cost_mp = r.cost_mp;
  // These two hold the price of the following upgrade; the one just paid came from r.price.
  skill->cost_point = r.next_price;
  skill->cost_coin = r.next_price;
  if (row.duration > 0) skill->duration = r.duration;
  toast(skill_texts::k升级成功);
}

void SkillUpgrade::描述(const SkillRow& row) {
  engine::Text* t = skill_des.try_get();
  if (!t || !activeSkill) return;
  const ThingsManager* things = ThingsManager::instance;
  text_.clear();
  append_skill_description(text_, row, *activeSkill, things ? things->skill_point : 0,
                           things ? things->coin : 0);
  t->set_text(text_);
}

template <SkillId K>
engine::Component& add_skill_upgrade(const SkillUpgradeSetup& setup) {
  auto& upgrade = setup.entry.add_component<技能升级<K>>();
  upgrade.activeSkill = &setup.record;
  upgrade.skill_des = setup.description;
  // The button object must already carry a Button, because the result is dereferenced directly.
  setup.button.get_component<engine::Button>()->bind(upgrade, &技能升级<K>::skill_up, "skill_up");
  return upgrade;
}

template engine::Component& add_skill_upgrade<SkillId::雷暴>(const SkillUpgradeSetup&);
template engine::Component& add_skill_upgrade<SkillId::紫流星>(const SkillUpgradeSetup&);
template engine::Component& add_skill_upgrade<SkillId::冲击波>(const SkillUpgradeSetup&);
template engine::Component& add_skill_upgrade<SkillId::狂怒>(const SkillUpgradeSetup&);

}  // namespace ck
