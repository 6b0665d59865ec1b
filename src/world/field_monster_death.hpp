// 野怪死亡时: the death component of the field monsters and of the forest and lair bosses. A
// dying monster that carries it calls its six handlers in order. The forest's drops and counts
// and the lairs' rewards come later; until then every handler does nothing.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 野怪死亡时 : public engine::Component {
 public:
  static constexpr int execution_order = order::野怪死亡时;
  void 死亡时物品掉落() {}      // item drop on death
  void 野怪死亡时数量减少() {}  // the forest's count of this kind goes down
  void 恶魔之门死亡时() {}
  void 独眼恶魔死亡时() {}
  void 千年青龙死亡时() {}
  void 圣骑士死亡时() {}
};

}  // namespace ck
