// NPC_魔法师协会: the mage guild. Walking into it opens the magic-crystal panel, which shows the
// crystal's numbers and buttons and the teleports out of town: the Starry Forest here, the lairs
// from their own managers.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class NPC_魔法师协会 : public engine::Component {
 public:
  engine::ObjectRef 魔法水晶面板;  // the magic-crystal panel
  engine::ObjectRef 玩家;          // the hero; not read

  void on_trigger_enter(engine::ObjectRef other);
  void colse_panle();

  // To the forest's arrival point, through the registry's pending point; the panel closes.
  void 传送星夜森林();
};

}  // namespace ck
