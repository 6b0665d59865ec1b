#include "monsters/monster_point.hpp"

#include <algorithm>

#include "engine/nearest.hpp"
#include "monsters/monster_move.hpp"

namespace ck {

namespace {
bool is_target_tag(const engine::GameObject& o) {
  return o.tag == "Tower" || o.tag == "Player";
}
// An entry whose object was destroyed or hidden since the last contact handling is still listed
// until its exit arrives; it is no target any more.
bool can_be_target(const engine::ObjectRef& t) {
  const engine::GameObject* o = t.try_get();
  return o && o->active_in_hierarchy();
}
}  // namespace

void MonsterPoint::start() {
  if (engine::GameObject* self = 怪物自身.try_get())
    if (auto* move = self->get_component<MonsterMove>()) {
      攻击距离 = move->攻击距离;
      move_ = engine::ref_of(*move);
    }
}

void MonsterPoint::on_trigger_enter(engine::ObjectRef other) {
  if (engine::GameObject* o = other.try_get(); o && is_target_tag(*o)) 塔_玩家列表.push_back(other);
}

void MonsterPoint::on_trigger_exit(engine::ObjectRef other) {
  // The exit of a destroyed object still names it: compare the handle, never use it.
  auto it = std::find(塔_玩家列表.begin(), 塔_玩家列表.end(), other);
  if (it != 塔_玩家列表.end()) 塔_玩家列表.erase(it);
}

void MonsterPoint::算出距离最近() {
  const engine::GameObject* self = 怪物自身.try_get();
  const engine::Vec3 from = self ? self->world_position() : game_object().world_position();
  if (engine::ObjectRef nearest = engine::nearest_listed(塔_玩家列表, from))
    距离最近的塔_玩家 = nearest;
}

void MonsterPoint::fixed_update(float) {
  MonsterMove* move = move_.try_get();
  if (!move) {
    // Not there at start (or gone since): look again.
    engine::GameObject* self = 怪物自身.try_get();
    move = self ? self->get_component<MonsterMove>() : nullptr;
    if (!move) return;
    move_ = engine::ref_of(*move);
  }
  if (std::none_of(塔_玩家列表.begin(), 塔_玩家列表.end(), can_be_target)) {
    move->前往目标 = {};
    move->move_sta = Mon_Sta::进攻;
    return;
  }
  算出距离最近();
  move->前往目标 = 距离最近的塔_玩家;
  move->move_sta = Mon_Sta::警戒;
  // A target in the area but out of reach does not divert the monster from the crystal.
  if (!在攻击距离内(game_object().position2(), 距离最近的塔_玩家->position2(), 攻击距离))
    move->move_sta = Mon_Sta::进攻;
}

}  // namespace ck
