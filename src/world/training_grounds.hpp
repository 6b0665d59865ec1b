// ExerciseManager: the training grounds. A training teleport names the room's monster template;
// the manager then fills the room with batches of nine monsters around the room's point (the
// registry's pending point) and starts a new batch 2 seconds after the last monster of the room
// has died, for as long as the hero stays. `回城` and the hero's death destroy the room's monsters
// and stop the refilling.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"

namespace ck {

// The state of the refill cycle.
enum class Exe_Sta {
  开始游戏 = 0,  // initial: nothing happens
  开始刷新 = 1,  // waiting 2 seconds before the next batch
  刷新中 = 2,    // held only while a batch is being started
  刷新结束 = 3,  // a batch has been started, or the room was left
};

class ExerciseManager : public engine::Component {
 public:
  static constexpr int execution_order = order::ExerciseManager;
  static inline ExerciseManager* instance = nullptr;

  // The wait before a batch, the size of a batch and the pause between two of its monsters.
  static constexpr float kRefillSeconds = 2.0f;
  static constexpr int kBatchSize = 9;
  static constexpr double kSpawnPauseSeconds = 0.1;

  float 范围 = 0;  // half-width of the square around the room's point where monsters appear
  std::vector<engine::ObjectRef> mon_list;  // the room's living monsters
  Exe_Sta exe_Sta = Exe_Sta::开始游戏;
  float 计时器 = 0;                            // seconds spent waiting in 开始刷新
  bool is_room = false;                        // the hero is in a training room
  const engine::Template* mon_type = nullptr;  // the current room's monster
  const engine::Template* 初级经验怪 = nullptr;
  const engine::Template* 中级经验怪 = nullptr;
  const engine::Template* 高级经验怪 = nullptr;
  const engine::Template* 初级技能怪 = nullptr;
  const engine::Template* 中级技能怪 = nullptr;
  const engine::Template* 高级技能怪 = nullptr;
  const engine::Template* 初级金币怪 = nullptr;
  const engine::Template* 中级金币怪 = nullptr;
  const engine::Template* 高级金币怪 = nullptr;

  // Also installs the calls by which a dying monster and a fallen hero report to the rooms.
  void awake();
  void on_destroy() { engine::release_instance(instance, this); }
  // The refill cycle.
  void fixed_update(float step);

  // Forgets a dying monster of the room (its first entry). The monster death path calls it.
  void remove_mon(engine::ObjectRef go);
  // Leaves the room: no more refilling, and every listed monster is destroyed. A batch still
  // being created goes on adding its remaining monsters to the list.
  void destroy_mon();

 private:
  // Creates one batch of `monster`, one every 0.1 s, each around the room's point as it stands
  // when that monster is created.
  engine::Routine Create_newMon(const engine::Template* monster);
};

}  // namespace ck
