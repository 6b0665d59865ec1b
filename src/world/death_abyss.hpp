// 死亡深渊管理器: the Death Abyss. Entry is free and always open; a Demon Gate is summoned when
// none is alive, once stronger every 10 layers (twice the template's numbers from layer 10, three
// times from 20, without end), and each one killed grants one random permanent bonus.
#pragma once

#include <cstdint>
#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

// The bonus of a Demon Gate kill, as its toasts announce it.
inline constexpr int kAbyssBonusHp = 1000;
inline constexpr int kAbyssBonusMp = 100;
inline constexpr int kAbyssBonusAtk = 50;
inline constexpr int kAbyssBonusAtkSpeed = 2;
inline constexpr std::int32_t kAbyssLayersPerMultiple = 10;

// The strength multiple of the Demon Gate summoned at `layers`.
constexpr std::int32_t abyss_multiple(std::int32_t layers) {
  return layers / kAbyssLayersPerMultiple + 1;
}

class 死亡深渊管理器 : public engine::Component {
 public:
  static constexpr int execution_order = order::死亡深渊管理器;
  static inline 死亡深渊管理器* instance = nullptr;

  engine::ObjectRef 魔法师协会面板;
  engine::Ref<engine::Text> 按钮信息;  // the layer label
  engine::ObjectRef player;
  std::int32_t layers = 0;  // Demon Gates killed
  const engine::Template* 恶魔之门 = nullptr;
  engine::ObjectRef 复活点;
  std::vector<engine::ObjectRef> boss_list;  // the living Demon Gate, if any

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
  void update(float dt);

  void 前往死亡深渊();
  // One of four bonuses at random, each with its toast.
  void 奖励(int hp, int mp, int atk, int atk_speed);

 private:
  void 召唤恶魔之门();
};

}  // namespace ck
