// 炼狱管理器: Purgatory. An entry sends the hero to the lair and summons the One-eyed Demon
// when none is alive; its death pays magic ore and rests the lair for
// 设置重生时间 seconds, during which entries are refused with the seconds left.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 炼狱管理器 : public engine::Component {
 public:
  static constexpr int execution_order = order::炼狱管理器;
  static inline 炼狱管理器* instance = nullptr;

  engine::ObjectRef 魔法师协会面板;  // hidden after an entry
  engine::ObjectRef player;
  const engine::Template* 独眼恶魔 = nullptr;
  engine::ObjectRef 复活点;
  const engine::Template* 魔矿石 = nullptr;  // the ore pickup
  std::vector<engine::ObjectRef> boss_list;  // the living demon, if any
  float 设置重生时间 = 0;                    // seconds of rest after a kill; must be positive

 private:
  float 计时器 = 0;

 public:
  bool 进入CD = false;

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
  void update(float dt);

  void 前往炼狱();
  // The ore reward of a kill.
  void 神器材料();

  float rest_timer() const { return 计时器; }

 private:
  void 召唤独眼恶魔();
};

}  // namespace ck
