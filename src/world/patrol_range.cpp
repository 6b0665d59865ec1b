#include "world/patrol_range.hpp"

#include <algorithm>

#include "engine/nearest.hpp"
#include "world/field_monster.hpp"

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
  if (auto* script = self->get_component<野怪脚本>()) 攻击距离 = script->攻击距离;
}

void 野怪巡逻范围::on_trigger_enter(engine::ObjectRef other) {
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
  if (std::none_of(塔_玩家列表.begin(), 塔_玩家列表.end(), can_be_target)) {
    if (script) {
      script->前往目标 = {};
      script->move_sta = Mon_Sta::进攻;
    }
    return;
  }
  算出距离最近();
  if (!script) return;
  script->前往目标 = 距离最近的塔_玩家;
  if (engine::GameObject* target = shown_target(script->前往目标))
    if (!在攻击距离内(game_object().position2(), target->position2(), 攻击距离))
      script->move_sta = Mon_Sta::警戒;
}

}  // namespace ck
