// 星夜森林野怪管理器: the Starry Forest's population. Three kinds of field monsters are held at
// their caps in three horizontal bands (mushrooms low, werewolves in the middle, forest ghouls
// high), one more of each kind every 5 seconds for the whole run, whether or not the hero is
// there; and the three forest bosses stand at their spawn points and come back a fixed time
// after they die. The counts and lists are public: a dying field monster takes itself off them
// (野怪死亡时).
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

// Seconds between two steps of the forest's spawning.
inline constexpr double kForestSpawnInterval = 5.0;
// Seconds from a forest boss's death to its return: the peacock, the golem, the reaper.
inline constexpr float kPeacockRespawnDelay = 15.0f;
inline constexpr float kGolemRespawnDelay = 20.0f;
inline constexpr float kReaperRespawnDelay = 25.0f;

class 星夜森林野怪管理器 : public engine::Component {
 public:
  static constexpr int execution_order = order::星夜森林野怪管理器;
  static inline 星夜森林野怪管理器* instance = nullptr;

  // The bands: x from 左 to 右; y from 最下 to 中2 (low), 中2 to 中1 (middle), 中1 to 最上 (high).
  engine::ObjectRef 最上;
  engine::ObjectRef 中1;
  engine::ObjectRef 中2;
  engine::ObjectRef 最下;
  engine::ObjectRef 左;
  engine::ObjectRef 右;
  engine::ObjectRef 四眼孔雀复活点;
  engine::ObjectRef 远古魔像复活点;
  engine::ObjectRef 荒野死神复活点;
  // The peacock, the golem and the reaper, in this order.
  std::vector<const engine::Template*> 野怪boss;

 private:
  engine::ObjectRef boss_0;
  engine::ObjectRef boss_1;
  engine::ObjectRef boss_2;
  float 计时器0 = 0;
  float 计时器1 = 0;
  float 计时器2 = 0;

 public:
  const engine::Template* 蘑菇怪 = nullptr;
  float 蘑菇怪个数 = 0;
  float 蘑菇怪上限 = 0;
  std::vector<engine::ObjectRef> 蘑菇怪列表;
  const engine::Template* 野怪狼人 = nullptr;
  float 野怪狼人个数 = 0;
  float 野怪狼人上限 = 0;
  std::vector<engine::ObjectRef> 野怪狼人列表;
  const engine::Template* 森林恶鬼 = nullptr;
  float 森林恶鬼个数 = 0;
  float 森林恶鬼上限 = 0;
  std::vector<engine::ObjectRef> 森林恶鬼列表;

  void awake();
  void on_destroy();
  // Starts the endless spawning (its first step runs now), then places the three bosses.
  void start();
  // The bosses' respawns, peacock first.
  void update(float dt);

  // A random point of the low, middle and high band.
  engine::Vec2 初级区域();
  engine::Vec2 中级区域();
  engine::Vec2 高级区域();

  // The living instance of forest boss 0, 1 or 2 (none while it is dead).
  engine::ObjectRef boss(int index) const;

 private:
  engine::Routine Create_mon();
  void 初始化boss();
  void boss0_复活(float dt);
  void boss1_复活(float dt);
  void boss2_复活(float dt);
  // One more monster of a kind at `at`, counted and listed; the list takes room for the kind's
  // cap at once.
  void spawn_kind(const engine::Template* kind, float& count, float cap,
                  std::vector<engine::ObjectRef>& list, engine::Vec2 at);
  // One boss row: its timer runs only while the boss is gone.
  void respawn(int index, engine::ObjectRef& instance_field, float& timer, float delay,
               const engine::ObjectRef& spawn_point, float dt);
  engine::Vec2 band_point(const engine::ObjectRef& from, const engine::ObjectRef& to);
};

}  // namespace ck
