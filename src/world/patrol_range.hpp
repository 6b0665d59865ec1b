// 野怪巡逻范围: the trigger area around a field monster or a forest or lair boss. It lists the
// heroes, clones and towers inside it in order of entry, picks the nearest, and drives its
// monster: a field monster (野怪脚本) chases it and its own reach test makes it strike; a boss
// is also switched to striking here when the target is within reach. With the area empty both
// walk home.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 野怪脚本;

class 野怪巡逻范围 : public engine::Component {
 public:
  static constexpr int execution_order = order::野怪巡逻范围;
  engine::ObjectRef 怪物自身;                  // the monster or boss this range belongs to
  engine::ObjectRef 距离最近的塔_玩家;         // the result of the last nearest search
  std::vector<engine::ObjectRef> 塔_玩家列表;  // "Tower" and "Player" objects, in order of entry

 private:
  float 攻击距离 = 0;  // copied at start from 怪物自身's script or boss component
  // 怪物自身's field monster script, looked up again only once it is gone (or 怪物自身 changed).
  engine::Ref<野怪脚本> script_;
  野怪脚本* field_script(engine::GameObject& self);

 public:
  void start();
  void on_trigger_enter(engine::ObjectRef other);
  void on_trigger_exit(engine::ObjectRef other);
  void fixed_update(float step);

  // The nearest listed object to 怪物自身: strictly nearer wins, so a tie keeps the earlier
  // entry; vanished entries are passed over; an empty list leaves the previous result.
  void 算出距离最近();

  float attack_distance() const { return 攻击距离; }

  // Each boss's pair of handlers (boss_无玩家<四眼孔雀>, boss_有玩家<四眼孔雀>, ...), run by the
  // fixed step for the seven bosses in turn: with the range empty the boss walks home; with a
  // target it chases it out of reach and strikes within.
  template <class Boss>
  void boss_无玩家();
  template <class Boss>
  void boss_有玩家();
};

}  // namespace ck
