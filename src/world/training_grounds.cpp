#include "world/training_grounds.hpp"

#include <algorithm>

#include "common/world_link.hpp"
#include "world/teleports.hpp"

namespace ck {

namespace {
constexpr const char* kBatchRoutine = "Create_newMon";
}

void ExerciseManager::fixed_update(float step) {
  if (exe_Sta == Exe_Sta::开始刷新) {
    计时器 += step;
    if (计时器 >= kRefillSeconds) {
      exe_Sta = Exe_Sta::刷新中;
      scene().start_routine(*this, kBatchRoutine, Create_newMon(mon_type));
      exe_Sta = Exe_Sta::刷新结束;
      计时器 = 0;
    }
  }
  // The batch's first monster is already listed, so a batch just begun does not count as empty.
  if (mon_list.empty() && is_room) exe_Sta = Exe_Sta::开始刷新;
}

void ExerciseManager::awake() {
  engine::claim_instance(instance, this);
  world_link.training_monster_died = [](engine::ObjectRef monster) {
    if (instance) instance->remove_mon(monster);
  };
  world_link.clear_training_monsters = [] {
    if (instance) instance->destroy_mon();
  };
}

void ExerciseManager::remove_mon(engine::ObjectRef go) {
  auto it = std::find(mon_list.begin(), mon_list.end(), go);
  if (it != mon_list.end()) mon_list.erase(it);
}

void ExerciseManager::destroy_mon() {
  is_room = false;
  exe_Sta = Exe_Sta::刷新结束;
  // A wait cut short by leaving is dropped, so the next room's first batch waits its full delay.
  计时器 = 0;
  for (engine::ObjectRef m : mon_list)
    if (m.alive()) scene().destroy(m);
  mon_list.clear();
}

engine::Routine ExerciseManager::Create_newMon(const engine::Template* monster) {
  if (!monster) co_return;
  engine::Random& random = scene().random();
  for (int i = 0; i < kBatchSize; ++i) {
    // The room's point as it stands now: a teleport during the batch moves the rest of it.
    Trans_Manager* points = Trans_Manager::instance;
    engine::GameObject* room = points ? points->single_trans_pos.try_get() : nullptr;
    if (!room) co_return;  // no room to fill
    const engine::Vec2 centre = room->position2();
    const float x = centre.x + random.range(-范围, 范围);
    const float y = centre.y + random.range(-范围, 范围);
    mon_list.push_back(scene().instantiate(*monster, engine::Vec3{x, y, 0}));
    if (i + 1 < kBatchSize) co_await engine::seconds(kSpawnPauseSeconds);
  }
}

}  // namespace ck
