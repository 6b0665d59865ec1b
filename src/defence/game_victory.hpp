// GameVictory: the run is won when the final wave boss is gone. The victory panel shows the time
// the boss was about and the memory fragments paid, the crystal is healed to 50000, and the game
// pauses until the player opens endless mode.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class GameVictory : public engine::Component {
 public:
  static constexpr int execution_order = order::GameVictory;
  engine::ObjectRef 最终BOSS;                  // the wave-30 boss
  engine::ObjectRef 游戏胜利面板;              // the victory panel, hidden until victory
  engine::Ref<engine::Text> 胜利结算记忆碎片;  // the fragments paid, on the victory panel

 private:
  bool is_vitory = false;  // victory has been carried out

 public:
  engine::ObjectRef 水晶;            // the main crystal (carries Crystal)
  engine::Ref<engine::Text> 总用时;  // the clearing time, on the victory panel

 private:
  float 计时器 = 0;  // scaled seconds during which the final boss has existed

 public:
  void update(float dt);

  // Bound to the victory panel: the run goes on in endless mode.
  void 开启无尽模式();
};

}  // namespace ck
