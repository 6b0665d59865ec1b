// 游戏管理器: the run's frame. Every frame it shows the rebirth countdown, notices the hero's fall
// and hides him at the crystal until he revives (10, 15 or 20 s by level), and ends the run once
// when the main crystal falls: the game-over panel shows the memory fragments earned, they are
// stored, and the game pauses until the player continues (a fresh run) or quits. It also holds
// the run-wide endless-mode flag.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class 游戏管理器 : public engine::Component {
 public:
  static constexpr int execution_order = order::游戏管理器;
  static inline 游戏管理器* instance = nullptr;

  engine::ObjectRef player;                // the hero (carries 人物属性)
  engine::ObjectRef crystal;               // the main crystal (carries Crystal)
  engine::ObjectRef over_panle;            // the game-over panel, hidden until game over
  engine::Ref<engine::Text> rebirth_text;  // seconds left until the hero revives

 private:
  float rebirth_time = 0;   // whole seconds left in the countdown; 0 when none runs
  bool is_rebirth = false;  // the hero has fallen and the countdown has started
  bool is_over = false;     // game over has been carried out

 public:
  float 计时器 = 0;                        // scaled time within the current second of the countdown
  bool 无尽模式 = false;                   // endless mode is open
  engine::Ref<engine::Text> 游戏结束奖励;  // the fragments earned, on the game-over panel

  void awake();
  void on_destroy();
  void update(float dt);

  // Bound to the game-over panel: a fresh run.
  void contiune_game();
  // Bound to a button: quits the game.
  void exit_game();

 private:
  void 禁用自动获取安卓ID();
  void ui_text();
  void 死亡检测();
  void 复活计时();
  void 复活倒计时(float dt);
  void 复活();
  void game_over();
};

// Whether endless mode is open in this run; false without a game manager in the scene.
inline bool endless_mode_open() {
  return 游戏管理器::instance && 游戏管理器::instance->无尽模式;
}

}  // namespace ck
