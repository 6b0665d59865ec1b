/*
 * Picks a monster's target from the objects inside its area and writes it into the monster's
 * component. Trigger entries and exits maintain 塔_玩家列表; each fixed step reads it and sets 前往目标 and
 * move_sta, which bosses such as 圣骑士 pass to boss_walk_step. A monster with 野怪脚本 takes its own
 * branch, and the boss templates serve the others. The reach in 攻击距离 is copied once in start, so
 * later changes on the monster are not seen here.
 */
#include "world/patrol_range.hpp"

#include <algorithm>

#include "engine/nearest.hpp"
#include "world/ancient_golem.hpp"
#include "world/azure_dragon.hpp"
#include "world/demon_gate.hpp"
#include "world/field_monster.hpp"
#include "world/four_eyed_peacock.hpp"
#include "world/one_eyed_demon.hpp"
#include "world/paladin.hpp"
#include "world/wilderness_reaper.hpp"

namespace ck {

namespace {
bool is_target_tag(const engine::GameObject& o) {
  return o.tag == "Tower" || o.tag == "Player";
}
// An entry destroyed or hidden since the last contact handling stays listed until its exit
// arrives; it counts as gone.
bool can_be_target(const engine::ObjectRef& t) {
  return shown_target(t) != nullptr;
}
}  // namespace

void 野怪巡逻范围::start() {
  engine::GameObject* self = 怪物自身.try_get();
  if (!self) return;
  // The last of these that the monster carries gives the reach.
  auto copy = [&]<class T>(T*) {
    if (auto* c = self->get_component<T>()) 攻击距离 = c->攻击距离;
  };
  // The null pointers only carry a type for the lambda to deduce; nothing is read through them.
  copy(static_cast<野怪脚本*>(nullptr));
  copy(static_cast<四眼孔雀*>(nullptr));
  copy(static_cast<远古魔像*>(nullptr));
  copy(static_cast<荒野死神*>(nullptr));
  copy(static_cast<恶魔之门*>(nullptr));
  copy(static_cast<独眼恶魔*>(nullptr));
  copy(static_cast<千年青龙*>(nullptr));
  copy(static_cast<圣骑士*>(nullptr));
}

void 野怪巡逻范围::on_trigger_enter(engine::ObjectRef other) {
  // Each entry adds one item without looking for duplicates, and each exit removes the first
  // match.
  if (engine::GameObject* o = other.try_get(); o && is_target_tag(*o)) 塔_玩家列表.push_back(other);
}

void 野怪巡逻范围::on_trigger_exit(engine::ObjectRef other) {
  // The exit of a destroyed object still names it: compare the handle, never use it.
  auto it = std::find(塔_玩家列表.begin(), 塔_玩家列表.end(), other);
  if (it != 塔_玩家列表.end()) 塔_玩家列表.erase(it);
}

void 野怪巡逻范围::算出距离最近() {
  const engine::GameObject* self = 怪物自身.try_get();
  const engine::Vec3 from = self ? self->world_position() : game_object().world_position();
  if (engine::ObjectRef nearest = engine::nearest_listed(塔_玩家列表, from))
    距离最近的塔_玩家 = nearest;
}

void 野怪巡逻范围::fixed_update(float) {
  engine::GameObject* self = 怪物自身.try_get();
  if (!self) return;
  野怪脚本* script = self->get_component<野怪脚本>();
  // True for an empty list as well as for one whose entries are all hidden or destroyed.
  if (std::none_of(塔_玩家列表.begin(), 塔_玩家列表.end(), can_be_target)) {
    boss_四眼孔雀_无玩家();
    boss_远古魔像_无玩家();
    boss_荒野死神_无玩家();
    boss_恶魔之门_无玩家();
    boss_独眼恶魔_无玩家();
    boss_千年青龙_无玩家();
    boss_圣骑士_无玩家();
    if (script) {
      script->前往目标 = {};
      script->move_sta = Mon_Sta::进攻;
    }
    return;
  }
  算出距离最近();
  if (!script) {
    boss_四眼孔雀_有玩家();
    boss_远古魔像_有玩家();
    boss_荒野死神_有玩家();
    boss_恶魔之门_有玩家();
    boss_独眼恶魔_有玩家();
    boss_千年青龙_有玩家();
    boss_圣骑士_有玩家();
    return;
  }
  script->前往目标 = 距离最近的塔_玩家;
  if (engine::GameObject* target = shown_target(script->前往目标))
    if (!在攻击距离内(game_object().position2(), target->position2(), 攻击距离))
      script->move_sta = Mon_Sta::警戒;
}

template <class Boss>
void 野怪巡逻范围::boss_无玩家() {
  engine::GameObject* self = 怪物自身.try_get();
  // fixed_update resets a 野怪脚本 monster itself, so a boss component beside the script is left
  // untouched.
  if (!self || self->get_component<野怪脚本>()) return;
  if (Boss* boss = self->get_component<Boss>()) {
    boss->前往目标 = {};
    boss->move_sta = Mon_Sta::进攻;
  }
}

template <class Boss>
void 野怪巡逻范围::boss_有玩家() {
  engine::GameObject* self = 怪物自身.try_get();
  Boss* boss = self ? self->get_component<Boss>() : nullptr;
  if (!boss) return;
  boss->前往目标 = 距离最近的塔_玩家;
  // With a reach of 3, a target 2 away gives 攻击 and one 5 away gives 警戒. The distance is taken
  // from this area's own object, while the nearest search measures from 怪物自身. A target no longer
  // shown leaves move_sta unchanged.
  if (engine::GameObject* target = shown_target(boss->前往目标))
    boss->move_sta = 在攻击距离内(game_object().position2(), target->position2(), 攻击距离)
                         ? Mon_Sta::攻击
                         : Mon_Sta::警戒;
}

void 野怪巡逻范围::boss_四眼孔雀_无玩家() {
  boss_无玩家<四眼孔雀>();
}
void 野怪巡逻范围::boss_四眼孔雀_有玩家() {
  boss_有玩家<四眼孔雀>();
}
void 野怪巡逻范围::boss_远古魔像_无玩家() {
  boss_无玩家<远古魔像>();
}
void 野怪巡逻范围::boss_远古魔像_有玩家() {
  boss_有玩家<远古魔像>();
}
void 野怪巡逻范围::boss_荒野死神_无玩家() {
  boss_无玩家<荒野死神>();
}
void 野怪巡逻范围::boss_荒野死神_有玩家() {
  boss_有玩家<荒野死神>();
}
void 野怪巡逻范围::boss_恶魔之门_无玩家() {
  boss_无玩家<恶魔之门>();
}
void 野怪巡逻范围::boss_恶魔之门_有玩家() {
  boss_有玩家<恶魔之门>();
}
void 野怪巡逻范围::boss_独眼恶魔_无玩家() {
  boss_无玩家<独眼恶魔>();
}
void 野怪巡逻范围::boss_独眼恶魔_有玩家() {
  boss_有玩家<独眼恶魔>();
}
void 野怪巡逻范围::boss_千年青龙_无玩家() {
  boss_无玩家<千年青龙>();
}
void 野怪巡逻范围::boss_千年青龙_有玩家() {
  boss_有玩家<千年青龙>();
}
void 野怪巡逻范围::boss_圣骑士_无玩家() {
  boss_无玩家<圣骑士>();
}
void 野怪巡逻范围::boss_圣骑士_有玩家() {
  boss_有玩家<圣骑士>();
}

}  // namespace ck
