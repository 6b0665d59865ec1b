#include "hero/player_point.hpp"

#include <algorithm>

#include "common/skill_link.hpp"
#include "engine/nearest.hpp"
#include "hero/player_control.hpp"

namespace ck {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

namespace {}  // namespace

void PlayerPoint::start() {
  if (aim_icon) aim = scene().instantiate(*aim_icon);
}

void PlayerPoint::fixed_update(float) {
  // The marker follows last step's nearest monster, then the target is found anew.
  move_aim_icon();
  if (怪物列表.empty())
    目标清空();
  else
    算出距离最近();
}

void PlayerPoint::on_disable() {
  // A hidden area (the fallen hero) hears no contact exits; when it shows again every monster
  // inside enters anew, so what it listed before is forgotten now.
  怪物列表.clear();
}

void PlayerPoint::on_trigger_enter(ObjectRef other) {
  GameObject* o = other.try_get();
  if (o && o->tag == "Enemy") engine::list_contact(怪物列表, other, scene());
}

void PlayerPoint::on_trigger_exit(ObjectRef other) {
  // The monster may already be gone; its handle still names the entry to remove.
  auto it = std::find(怪物列表.begin(), 怪物列表.end(), other);
  if (it != 怪物列表.end()) 怪物列表.erase(it);
}

void PlayerPoint::move_aim_icon() {
  GameObject* marker = aim.try_get();
  if (!marker) return;
  GameObject* nearest = 距离最近的怪物.try_get();
  if (!nearest) {
    marker->set_active(false);
    return;
  }
  marker->set_active(true);
  marker->set_world_position(nearest->world_position());
}

void PlayerPoint::算出距离最近() {
  GameObject* hero = 玩家自身.try_get();
  if (!hero) return;
  ObjectRef nearest = engine::nearest_listed(怪物列表, hero->world_position());
  if (!nearest.alive()) {
    目标清空();
    return;
  }
  距离最近的怪物 = nearest;
  if (PlayerControl* control = hero->get_component<PlayerControl>()) {
    control->攻击目标 = nearest;
    control->player_sta = Player_Sta::攻击;
  }
  if (engine::ObjectRef* target = skill_target()) *target = nearest;
}

void PlayerPoint::目标清空() {
  // The marker stays on the last nearest monster while it exists.
  GameObject* hero = 玩家自身.try_get();
  if (PlayerControl* control = hero ? hero->get_component<PlayerControl>() : nullptr) {
    control->攻击目标 = ObjectRef{};
    control->player_sta = Player_Sta::休息;
  }
  if (engine::ObjectRef* target = skill_target()) *target = ObjectRef{};
}

}  // namespace ck
