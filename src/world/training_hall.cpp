/*
 * Moves the hero between town and the training rooms and switches the training grounds to match.
 * The nine room methods differ in the two member pointers they pass to one shared routine. Each
 * manager is checked separately, so one half still happens when the other manager is absent.
 */
#include "world/training_hall.hpp"

#include "world/npcs.hpp"
#include "world/teleports.hpp"
#include "world/training_grounds.hpp"

namespace ck {

void NPC_练功房::回城() {
  if (Trans_Manager* points = Trans_Manager::instance) teleport(玩家, points->水晶);
  if (ExerciseManager* rooms = ExerciseManager::instance) {
    rooms->is_room = false;
    rooms->destroy_mon();
  }
}

// Member pointers name a field before a manager is known, so they are applied after the null
// checks. 传送至初级金币 ends up reading points->初级金币 and rooms->初级金币怪.
void NPC_练功房::传送至练功房(engine::ObjectRef Trans_Manager::*point,
                              const engine::Template* ExerciseManager::*monster) {
  if (Trans_Manager* points = Trans_Manager::instance) {
    teleport(玩家, points->*point);
    points->single_trans_pos = points->*point;
  }
  if (ExerciseManager* rooms = ExerciseManager::instance) {
    rooms->is_room = true;
    rooms->mon_type = rooms->*monster;
    rooms->exe_Sta = Exe_Sta::开始刷新;
  }
  npc::hide(练功选择界面);
}

void NPC_练功房::传送至初级经验() {
  传送至练功房(&Trans_Manager::初级经验, &ExerciseManager::初级经验怪);
}
void NPC_练功房::传送至中级经验() {
  传送至练功房(&Trans_Manager::中级经验, &ExerciseManager::中级经验怪);
}
void NPC_练功房::传送至高级经验() {
  传送至练功房(&Trans_Manager::高级经验, &ExerciseManager::高级经验怪);
}
void NPC_练功房::传送至初级技能() {
  传送至练功房(&Trans_Manager::初级技能, &ExerciseManager::初级技能怪);
}
void NPC_练功房::传送至中级技能() {
  传送至练功房(&Trans_Manager::中级技能, &ExerciseManager::中级技能怪);
}
void NPC_练功房::传送至高级技能() {
  传送至练功房(&Trans_Manager::高级技能, &ExerciseManager::高级技能怪);
}
void NPC_练功房::传送至初级金币() {
  传送至练功房(&Trans_Manager::初级金币, &ExerciseManager::初级金币怪);
}
void NPC_练功房::传送至中级金币() {
  传送至练功房(&Trans_Manager::中级金币, &ExerciseManager::中级金币怪);
}
void NPC_练功房::传送至高级金币() {
  传送至练功房(&Trans_Manager::高级金币, &ExerciseManager::高级金币怪);
}

}  // namespace ck
