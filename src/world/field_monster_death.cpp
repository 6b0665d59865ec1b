/*
 * Settles what a monster's death brings: drops, the forest's counts and the lairs' rewards. One
 * callback in world_link takes the dying monster through the handlers, and each finds out for
 * itself, by list or by boss component, whether the monster concerns it. Managers are reached
 * through their instance pointers, and a handler leaves out the part of one that is absent.
 */
#include "world/field_monster_death.hpp"

#include <algorithm>
#include <vector>

#include "common/world_link.hpp"
#include "economy/things_manager.hpp"
#include "world/ancient_ruins.hpp"
#include "world/azure_dragon.hpp"
#include "world/death_abyss.hpp"
#include "world/demon_gate.hpp"
#include "world/forest_manager.hpp"
#include "world/lair_rules.hpp"
#include "world/one_eyed_demon.hpp"
#include "world/paladin.hpp"
#include "world/purgatory.hpp"
#include "world/trial_tower.hpp"

namespace ck {

namespace {
// Takes `self` off one kind's list and count; true when it was there.
bool forget(std::vector<engine::ObjectRef>& list, float& count, engine::ObjectRef self) {
  // The count falls only with an erased entry, which keeps the two in step; a repeated call for
  // the same monster changes nothing.
  auto it = std::find(list.begin(), list.end(), self);
  if (it == list.end()) return false;
  list.erase(it);
  count -= 1;
  return true;
}
}  // namespace

野怪死亡时::野怪死亡时() {
  // The lambda captures nothing and works on the monster it is given, so it does not depend on the
  // component that installed it. Each further construction just assigns the same behaviour again.
  world_link.field_monster_died = [](engine::GameObject& monster) {
    if (野怪死亡时* field = monster.get_component<野怪死亡时>()) {
      field->死亡时物品掉落();
      field->野怪死亡时数量减少();
      field->恶魔之门死亡时();
      field->独眼恶魔死亡时();
      field->千年青龙死亡时();
      field->圣骑士死亡时();
    }
  };
}

void 野怪死亡时::drop(const engine::Template& item) {
  engine::Random& random = scene().random();
  engine::Vec3 at = game_object().world_position();
  at.x += random.range(-范围, 范围);
  at.y += random.range(-范围, 范围);
  scene().instantiate(item, at);
}

void 野怪死亡时::死亡时物品掉落() {
  engine::Random& random = scene().random();
  // An empty slot is tested first and uses up no random number. With pro_1 = 30 the rolls 1 to 30
  // drop the item, and 0 never does.
  if (item_1 && pro_1 >= static_cast<float>(random.range(1, 101))) drop(*item_1);
  if (item_2 && pro_2 >= static_cast<float>(random.range(0, 100))) drop(*item_2);
  if (item_3 && pro_3 >= static_cast<float>(random.range(1, 101))) drop(*item_3);
}

void 野怪死亡时::野怪死亡时数量减少() {
  星夜森林野怪管理器* forest = 星夜森林野怪管理器::instance;
  if (!forest) return;
  const engine::ObjectRef self = object_ref();
  // Falling below the cap is what lets Create_mon add a replacement at its next step.
  forget(forest->蘑菇怪列表, forest->蘑菇怪个数, self);
  forget(forest->野怪狼人列表, forest->野怪狼人个数, self);
  forget(forest->森林恶鬼列表, forest->森林恶鬼个数, self);
}

void 野怪死亡时::恶魔之门死亡时() {
  死亡深渊管理器* abyss = 死亡深渊管理器::instance;
  if (!get_component<恶魔之门>() || !abyss) return;
  abyss->奖励(kAbyssBonusHp, kAbyssBonusMp, kAbyssBonusAtk, kAbyssBonusAtkSpeed);
  // The next gate is summoned with the raised number: going from 9 to 10 lifts its multiple from 1
  // to 2.
  abyss->layers += 1;
  forget_boss(abyss->boss_list, object_ref());
}

void 野怪死亡时::独眼恶魔死亡时() {
  rest_after_kill<炼狱管理器, 独眼恶魔>();
}

void 野怪死亡时::千年青龙死亡时() {
  rest_after_kill<远古遗迹管理器, 千年青龙>();
}

// The body stands in this source file, so only handlers defined here can use it. `Lair` must offer
// instance, 神器材料, 进入CD and boss_list.
template <class Lair, class Boss>
void 野怪死亡时::rest_after_kill() {
  Lair* lair = Lair::instance;
  if (!get_component<Boss>() || !lair) return;
  lair->神器材料();
  lair->进入CD = true;
  forget_boss(lair->boss_list, object_ref());
}

void 野怪死亡时::圣骑士死亡时() {
  if (!get_component<圣骑士>()) return;
  // The soul does not depend on the tower: it is paid even when no tower manager exists.
  if (ThingsManager* things = ThingsManager::instance) things->试炼之魂 += 1;
  if (试炼之塔管理器* tower = 试炼之塔管理器::instance) {
    tower->layers += 1;
    forget_boss(tower->boss_list, object_ref());
  }
}

}  // namespace ck
