// NPC_魔法师协会: the mage guild. Walking into it opens the magic-crystal panel, which shows the
// crystal's numbers and buttons and the teleports out of town: the Starry Forest here, the lairs
// from their own managers.
#pragma once

#include "engine/scene.hpp"
#include "world/npcs.hpp"

namespace ck {

class NPC_魔法师协会 : public PanelNpc<NPC_魔法师协会> {
 public:
  engine::ObjectRef 魔法水晶面板;  // the magic-crystal panel
  engine::ObjectRef 玩家;          // the hero; not read

  static constexpr auto panel_field() { return &NPC_魔法师协会::魔法水晶面板; }

  // To the forest's arrival point, through the registry's pending point; the panel closes.
  void 传送星夜森林();
};

}  // namespace ck
