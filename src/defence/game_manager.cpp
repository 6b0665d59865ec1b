/*
 * Checks once a frame, in a fixed order, whether the hero has fallen, may revive, or the run is
 * lost. A fall sets is_rebirth and a wait in rebirth_time; the countdown lowers the wait, and at 0
 * the revival clears the flag and refills the hero. The end of the run depends on the crystal's
 * health alone and is guarded by is_over.
 */
#include "defence/game_manager.hpp"

#include "common/world_link.hpp"
#include "defence/crystal.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "engine/diagnostics.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

using engine::GameObject;

void 游戏管理器::awake() {
  // The game collects nothing about its player: every report is off before anything else runs.
  禁用自动获取安卓ID();
  engine::claim_instance(instance, this);
}

void 游戏管理器::on_destroy() {
  engine::release_instance(instance, this);
}

void 游戏管理器::禁用自动获取安卓ID() {
  engine::analytics_switches().turn_all_off();
}

void 游戏管理器::update(float dt) {
  ui_text();
  死亡检测();
  // Counting before reviving lets the tick that reaches 0 bring the hero back in the same frame.
  复活倒计时(dt);
  复活();
  game_over();
}

void 游戏管理器::ui_text() {
  engine::Text* label = rebirth_text.try_get();
  if (!label) return;
  if (rebirth_time == 0)
    label->set_text("");
  else if (rebirth_time > 0)
    label->set_text(engine::format_fixed("{0}s", rebirth_time));
}

void 游戏管理器::死亡检测() {
  GameObject* hero = player.try_get();
  // Health stays at 0 during the wait, so without the is_rebirth test each frame would start the
  // wait again.
  if (!hero || is_rebirth) return;
  人物属性* attributes = hero->get_component<人物属性>();
  if (!attributes || attributes->p_current_hp > 0) return;
  is_rebirth = true;
  attributes->p_current_hp = 0;
  // The fallen hero waits beside the crystal, hidden.
  if (GameObject* point = world_crystal_point().try_get())
    hero->set_world_position(point->world_position());
  hero->set_active(false);
  复活计时();
  world_call(&WorldLink::clear_training_monsters);
}

void 游戏管理器::复活计时() {
  // The higher the hero's level, the longer he waits: 10 s up to level 50, 15 s up to 100, then 20.
  float level = 0;
  if (GameObject* hero = player.try_get())
    if (人物属性* attributes = hero->get_component<人物属性>()) level = attributes->p_lv;
  // Level 50 waits 10 s, 51 waits 15 s and 101 waits 20 s; a missing hero counts as level 0.
  if (level <= 50)
    rebirth_time = 10;
  else if (level <= 100)
    rebirth_time = 15;
  else
    rebirth_time = 20;
}

void 游戏管理器::复活倒计时(float dt) {
  if (!(rebirth_time > 0 && is_rebirth)) return;
  计时器 += dt;
  // At most one second is taken per frame: with frames of 0.4 s the clock reads 0.4, 0.8, 1.2, so
  // that second lasts 1.2 s.
  if (计时器 >= 1) {
    rebirth_time -= 1;
    计时器 = 0;  // the overshoot is dropped
  }
}

void 游戏管理器::复活() {
  GameObject* hero = player.try_get();
  if (!hero || !is_rebirth || rebirth_time != 0 || hero->active_self()) return;
  is_rebirth = false;
  hero->set_active(true);
  if (人物属性* attributes = hero->get_component<人物属性>()) {
    attributes->p_current_hp = attributes->p_maxhp;
    attributes->p_current_mp = attributes->p_maxmp;
  }
}

void 游戏管理器::game_over() {
  GameObject* crystal_object = crystal.try_get();
  Crystal* main_crystal = crystal_object ? crystal_object->get_component<Crystal>() : nullptr;
  if (!main_crystal || main_crystal->current_crystal_hp > 0 || is_over) return;
  is_over = true;
  if (GameObject* panel = over_panle.try_get()) panel->set_active(true);
  SaveLoadManager* memory = SaveLoadManager::instance;
  // Read before save_memory adds the reward: at wave 12 with 100 stored, earned is 19 and the
  // total shown is 119.
  std::int32_t earned = memory ? memory->get_memory_count() : 0;
  std::int32_t total = memory ? memory->total_memory : 0;
  if (engine::Text* label = 游戏结束奖励.try_get())
    label->set_text(engine::format_fixed("获得记忆碎片:{0}<color=red>({1}) </color>", earned,
                                         memory_total_after(total, earned)));
  // Must precede save_memory, whose flush also writes a new best run to disk.
  if (RunRecord* record = RunRecord::instance)
    record->finish(本局战绩.try_get(), 最佳战绩.try_get());
  if (memory) memory->save_memory();
  if (GameObject* hero = player.try_get()) hero->set_active(false);
  scene().time_scale = 0;
}

// Also lifts the pause that game_over set.
void 游戏管理器::contiune_game() {
  scene().request_reload();
  scene().time_scale = 1;
}

void 游戏管理器::exit_game() {
  scene().request_quit();
}

}  // namespace ck
