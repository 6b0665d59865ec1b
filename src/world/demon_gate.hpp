// 恶魔之门: the Demon Gate of the Death Abyss. At each attack tick it strikes a hero or clone in
// reach and fires a ring volley.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "world/boss_walk.hpp"

namespace ck {

class 恶魔之门 : public LairBoss<恶魔之门> {
 public:
  static constexpr int execution_order = order::恶魔之门;
};

}  // namespace ck
