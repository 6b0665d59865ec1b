// PlayerPoint: the hero's targeting area. It lists the monsters inside it in order of entry, picks
// the nearest one as the hero's and the skills' target, and keeps an aim marker on the nearest
// monster found.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class PlayerPoint : public engine::Component {
 public:
  static constexpr int execution_order = order::PlayerPoint;
  // Monsters inside the area, in order of entry; one entry per contact, so a monster touching the
  // area with two shapes is listed twice.
  std::vector<engine::ObjectRef> 怪物列表;
  engine::ObjectRef 玩家自身;                  // the hero himself
  engine::ObjectRef 距离最近的怪物;            // the last nearest monster found
  const engine::Template* aim_icon = nullptr;  // the aim marker

 private:
  engine::ObjectRef aim;  // the aim marker, created at start

 public:
  void start();
  void fixed_update(float step);
  void on_disable();
  void on_trigger_enter(engine::ObjectRef other);
  // Room for every object of a scene that large to be in range.
  void reserve_room(std::size_t objects) { 怪物列表.reserve(objects); }
  void on_trigger_exit(engine::ObjectRef other);

  // Finds the nearest listed monster (the earlier entry on a tie) and makes it the target.
  void 算出距离最近();

 private:
  void move_aim_icon();
  void 目标清空();
};

}  // namespace ck
