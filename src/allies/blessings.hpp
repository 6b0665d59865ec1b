// The Courage-and-Faith manager: while its talent line is learned, every monster death counts a
// kill toward the next blessing and pays extra coins and experience. The blessings themselves
// come later; until then the manager is not in the scene and its readers see `instance` empty.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class 勇气与信念管理器 : public engine::Component {
 public:
  static constexpr int execution_order = order::勇气与信念管理器;
  static inline 勇气与信念管理器* instance = nullptr;

  bool 勇气与信念 = false;  // the line is learned; kills count only while it is set
  float 杀敌数 = 0;         // kills toward the next blessing
  float 额外金币基数 = 0;   // coins added to every kill's reward
  float 额外经验基数 = 0;   // share of a kill's experience paid again

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
