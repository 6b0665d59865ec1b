#include "world/trial_tower.hpp"

#include "common/messages.hpp"
#include "common/world_link.hpp"
#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

void 试炼之塔管理器::awake() {
  LayeredLair::awake();
  world_link.damage_reduction = [] { return instance ? &instance->伤害减免 : nullptr; };
}

void 试炼之塔管理器::前往试炼之塔() {
  if (layers >= kTrialTowerTop) {
    toast("你已经到达了塔顶!");
    return;
  }
  ThingsManager* things = ThingsManager::instance;
  if (!things || things->coin < kTrialTowerCoins || !神话星石 || 神话星石->itemCount <= 0) {
    toast(engine::format(kTrialTowerTicketShort, kTrialTowerCoins, kTrialTowerStone.key));
    return;
  }
  things->coin -= kTrialTowerCoins;
  神话星石->itemCount -= 1;
  arrive(&Trans_Manager::试炼之塔);
  // A Paladin still waiting is fought as it is; the ticket is paid all the same.
  if (!boss_list.empty()) return;
  召唤圣骑士();
  hide_panel(魔法师协会面板);
}

void 试炼之塔管理器::召唤圣骑士() {
  const engine::ObjectRef made = summon_boss(scene(), 圣骑士, 复活点, boss_list);
  engine::GameObject* paladin = made.try_get();
  if (!paladin) return;
  const float level = static_cast<float>(layers);
  攻速换算 = kPaladinBaseInterval / (1 + kPaladinRatePerLayer * level);
  if (auto* attrs = paladin->get_component<怪物属性>()) {
    // The maximum equals the health it starts with, so its health bar starts full.
    attrs->mon_hp = 基础血量 * (1 + kPaladinHealthPerLayer * level);
    attrs->mon_maxhp = attrs->mon_hp;
    attrs->mon_atk = 基础攻击 + kPaladinAttackPerLayer * level;
    attrs->mon_atk_speed = 攻速换算;
  }
}

}  // namespace ck
