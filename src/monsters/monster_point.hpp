// MonsterPoint: a monster's sensing area. It lists the crystal, the towers, the hero and his
// clones inside it, picks the nearest as the monster's target and says whether the monster
// should advance or turn to it.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/small_list.hpp"

namespace ck {

class MonsterMove;

class MonsterPoint : public engine::Component {
 public:
  static constexpr int execution_order = order::MonsterPoint;
  engine::ObjectRef 怪物自身;           // the monster carrying MonsterMove
  engine::ObjectRef 距离最近的塔_玩家;  // the result of 算出距离最近
  // "Tower" and "Player" objects, in order of entry.
  engine::SmallList<engine::ObjectRef, 4> 塔_玩家列表;

 private:
  float 攻击距离 = 0;              // copied at start from the monster's MonsterMove
  engine::Ref<MonsterMove> move_;  // found at start: asked every step

 public:
  void start();
  void on_trigger_enter(engine::ObjectRef other);
  void on_trigger_exit(engine::ObjectRef other);
  void fixed_update(float step);

  // The nearest listed object to the monster (strictly nearer wins, ties keep the earlier
  // entry); an empty list leaves the previous result.
  void 算出距离最近();
};

}  // namespace ck
