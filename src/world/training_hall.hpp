// NPC_练功房: the training hall. Walking into it opens the training choice screen, whose buttons
// send the hero into one of the nine training rooms and tell the training grounds which monsters
// the room uses, or bring him home (`回城`).
#pragma once

#include "engine/scene.hpp"
#include "world/npcs.hpp"

namespace ck {

class Trans_Manager;
class ExerciseManager;

class NPC_练功房 : public PanelNpc<NPC_练功房> {
 public:
  engine::ObjectRef 练功选择界面;  // the training choice screen
  engine::ObjectRef 玩家;          // the hero, moved by the teleports

  static constexpr auto panel_field() { return &NPC_练功房::练功选择界面; }

  // Home to the point beside the crystal; the room's monsters are destroyed and the refilling
  // stops. The choice screen stays as it is.
  void 回城();

  // Into a room: the hero stands on its point, which stays the pending point while he trains;
  // the first batch comes after the training grounds' delay; the choice screen closes.
  void 传送至初级经验();
  void 传送至中级经验();
  void 传送至高级经验();
  void 传送至初级技能();
  void 传送至中级技能();
  void 传送至高级技能();
  void 传送至初级金币();
  void 传送至中级金币();
  void 传送至高级金币();

 private:
  void 传送至练功房(engine::ObjectRef Trans_Manager::*point,
                    const engine::Template* ExerciseManager::*monster);
};

}  // namespace ck
