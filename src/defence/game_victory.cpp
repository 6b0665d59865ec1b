/*
 * Times the final boss for as long as it exists and, once it is gone, settles the win a single
 * time: the scene pauses, the panel opens, and the fragments and the run's record are stored.
 * Opening endless mode sets the flag on the game manager, hides the panel and lets the clock run
 * again.
 */
#include "defence/game_victory.hpp"

#include "defence/crystal.hpp"
#include "defence/game_manager.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "engine/diagnostics.hpp"
#include "engine/numbers.hpp"

namespace ck {

using engine::GameObject;

namespace {
// The crystal's health once the run is won, so endless mode starts with a sturdy crystal.
constexpr float kCrystalHpAfterVictory = 50000;
}  // namespace

void GameVictory::update(float dt) {
  // The final boss exists, inactive, from the start of the run until it is destroyed.
  if (最终BOSS.alive()) {
    计时器 += dt;
    return;
  }
  // The boss stays gone after the win and frames go on during the pause, so without is_vitory the
  // settlement would repeat every frame.
  if (endless_mode_open() || is_vitory) return;
  is_vitory = true;
  scene().time_scale = 0;
  if (GameObject* panel = 游戏胜利面板.try_get()) panel->set_active(true);
  SaveLoadManager* memory = SaveLoadManager::instance;
  std::int32_t earned = memory ? memory->get_memory_count() : 0;
  std::int32_t total = memory ? memory->total_memory : 0;
  if (engine::Text* label = 胜利结算记忆碎片.try_get())
    label->set_text(engine::format_fixed("获得记忆碎片:{0}<color=red>({1}) </color>", earned,
                                         memory_total_after(total, earned)));
  if (RunRecord* record = RunRecord::instance)
    record->finish(本局战绩.try_get(), 最佳战绩.try_get());
  // Kept after finish(), which reads the total without this run's fragments and relies on this
  // flush to write its record.
  if (memory) memory->save_memory();
  if (GameObject* crystal = 水晶.try_get())
    if (Crystal* main_crystal = crystal->get_component<Crystal>())
      main_crystal->current_crystal_hp = kCrystalHpAfterVictory;
  if (engine::Text* label = 总用时.try_get())
    label->set_text(engine::format_fixed("通关用时{0}秒，赶快去论坛分享你的游戏攻略吧。",
                                         static_cast<int>(engine::round_even(计时器))));
  engine::diagnostic_log().write("游戏胜利！");
}

void GameVictory::开启无尽模式() {
  if (游戏管理器::instance) 游戏管理器::instance->无尽模式 = true;
  if (GameObject* panel = 游戏胜利面板.try_get()) panel->set_active(false);
  scene().time_scale = 1;
}

}  // namespace ck
