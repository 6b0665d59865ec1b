// Trans_Manager: the registry of teleport points. It is also where every other part of the game
// finds the hero's scene object and the town point beside the main crystal, where `回城` brings
// the hero home and where a fallen hero waits for his rebirth. A teleport is an instant change of
// position: no fade, no delay, no cost.
#pragma once

#include "engine/scene.hpp"

namespace ck {

// Puts `object` at the position of `point`; does nothing when either is gone.
void teleport(engine::ObjectRef object, engine::ObjectRef point);

class Trans_Manager : public engine::Component {
 public:
  static inline Trans_Manager* instance = nullptr;

  engine::ObjectRef 玩家;  // the hero
  engine::ObjectRef 水晶;  // the town point beside the main crystal
  // The point of the teleport in progress, or none. The training teleports leave it set: it is
  // also the centre of the room the training grounds fill.
  engine::ObjectRef single_trans_pos;
  engine::ObjectRef 初级经验, 中级经验, 高级经验;        // the experience training rooms
  engine::ObjectRef 初级技能, 中级技能, 高级技能;        // the skill-point training rooms
  engine::ObjectRef 初级金币, 中级金币, 高级金币;        // the coin training rooms
  engine::ObjectRef 星夜森林;                            // the Starry Forest's arrival point
  engine::ObjectRef 死亡深渊, 炼狱, 远古遗迹, 试炼之塔;  // the four lairs' arrival points

  // Also installs the calls by which the rules below the world find the hero and the crystal.
  void awake();
  void on_destroy() { engine::release_instance(instance, this); }

  // Moves the hero to the pending point and clears it. Without a pending point the hero stays.
  void 传送();
};

}  // namespace ck
