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

template <class... T>
struct Walkers {
  // Calls f.template operator()<T>() for each type in turn.
  template <class F>
  static void each(F&& f) {
    (f.template operator()<T>(), ...);
  }
};
// The bosses a patrol range drives, in the order its handlers run; the reach is copied from the
// last walker the monster carries, the field monsters' script first.
using PatrolledBosses = Walkers<四眼孔雀, 远古魔像, 荒野死神, 恶魔之门, 独眼恶魔, 千年青龙, 圣骑士>;
using ReachSources =
    Walkers<野怪脚本, 四眼孔雀, 远古魔像, 荒野死神, 恶魔之门, 独眼恶魔, 千年青龙, 圣骑士>;
}  // namespace

void 野怪巡逻范围::start() {
  engine::GameObject* self = 怪物自身.try_get();
  if (!self) return;
  ReachSources::each([&]<class T>() {
    if (auto* c = self->get_component<T>()) 攻击距离 = c->攻击距离;
  });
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

野怪脚本* 野怪巡逻范围::field_script(engine::GameObject& self) {
  if (野怪脚本* kept = script_.try_get(); kept && &kept->game_object() == &self) return kept;
  野怪脚本* found = self.get_component<野怪脚本>();
  script_ = found ? engine::ref_of(*found) : engine::Ref<野怪脚本>{};
  return found;
}

void 野怪巡逻范围::fixed_update(float) {
  engine::GameObject* self = 怪物自身.try_get();
  if (!self) return;
  野怪脚本* script = field_script(*self);
  if (std::none_of(塔_玩家列表.begin(), 塔_玩家列表.end(), can_be_target)) {
    // A field monster's range (the forest's many) has no boss to tell: one look-up, not one for
    // each boss type.
    if (script) {
      script->前往目标 = {};
      script->move_sta = Mon_Sta::进攻;
    } else {
      PatrolledBosses::each([this]<class Boss>() { boss_无玩家<Boss>(); });
    }
    return;
  }
  算出距离最近();
  if (!script) {
    PatrolledBosses::each([this]<class Boss>() { boss_有玩家<Boss>(); });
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

}  // namespace ck
