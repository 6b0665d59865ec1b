// The town's NPCs that only open a panel: the hero (or one of his clones) walking into an NPC's
// area shows its panel, and the panel's close button hides it. Walking out leaves the panel open.
// What the panels hold belongs to the features that own them. The training hall and the mage
// guild, which also teleport, have files of their own.
#pragma once

#include "engine/scene.hpp"

namespace ck::npc {

// Shows `panel` when `other` is tagged "Player"; any other object is ignored.
void show_for_player(engine::ObjectRef other, engine::ObjectRef panel);
void hide(engine::ObjectRef panel);

}  // namespace ck::npc

namespace ck {

// What the NPCs with a panel share: the hero (or one of his clones) walking into the NPC's area
// shows its panel, `colse_panle` (bound to the panel's close button) hides it. `Self` names the
// field that holds its panel (`panel_field()`) and keeps its own place in the order of component
// types.
template <class Self>
class PanelNpc : public engine::Component {
 public:
  void on_trigger_enter(engine::ObjectRef other) { npc::show_for_player(other, panel()); }
  void colse_panle() { npc::hide(panel()); }

 protected:
  engine::ObjectRef panel() const { return static_cast<const Self&>(*this).*Self::panel_field(); }
};

class NPC_占星师 : public PanelNpc<NPC_占星师> {
 public:
  engine::ObjectRef 占星师面板;
  engine::ObjectRef 玩家;  // the hero; not read

  static constexpr auto panel_field() { return &NPC_占星师::占星师面板; }
};

class NPC_商人 : public PanelNpc<NPC_商人> {
 public:
  engine::ObjectRef 商人面板;

  static constexpr auto panel_field() { return &NPC_商人::商人面板; }
};

class NPC_圣骑士 : public PanelNpc<NPC_圣骑士> {
 public:
  engine::ObjectRef 圣骑士面板;

  static constexpr auto panel_field() { return &NPC_圣骑士::圣骑士面板; }
};

class NPC_技能大师 : public PanelNpc<NPC_技能大师> {
 public:
  engine::ObjectRef 占星师面板;  // the skill master's own panel, under this field name
  engine::ObjectRef 玩家;        // the hero; not read

  static constexpr auto panel_field() { return &NPC_技能大师::占星师面板; }
};

class NPC_花之精灵 : public PanelNpc<NPC_花之精灵> {
 public:
  engine::ObjectRef 花之精灵面板;

  static constexpr auto panel_field() { return &NPC_花之精灵::花之精灵面板; }
};

// The blacksmith has no behaviour of its own: its panels belong to the forge.
class NPC_铁匠铺 : public engine::Component {
 public:
};

// Opens a panel like an NPC does, for a figure whose NPC has no panel of its own: the forge's
// panel opens at the blacksmith. `colse_panle` is bound to the panel's close button.
class PanelOnContact : public PanelNpc<PanelOnContact> {
 public:
  engine::ObjectRef panel;

  static constexpr auto panel_field() { return &PanelOnContact::panel; }
};

}  // namespace ck
