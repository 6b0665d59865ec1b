// Tower_Top: the range of a tower. It lists the monsters inside its trigger area in order of
// entry and keeps the one nearest to the tower's base.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class Tower_Top : public engine::Component {
 public:
  static constexpr int execution_order = order::Tower_Top;
  std::vector<engine::ObjectRef> 怪物列表;  // "Enemy" objects in range, in order of entry
  engine::ObjectRef 塔基;                   // distances are measured from here
  engine::ObjectRef 距离最近的怪物;         // the result of 算出距离最近

  void on_trigger_enter(engine::ObjectRef other);
  // Room for every object of a scene that large to be in range.
  void reserve_room(std::size_t objects) { 怪物列表.reserve(objects); }
  void on_trigger_exit(engine::ObjectRef other);
  void fixed_update(float step);

  // The nearest listed monster to the base (strictly nearer wins, ties keep the earlier entry);
  // an empty list leaves the previous result.
  void 算出距离最近();
};

}  // namespace ck
