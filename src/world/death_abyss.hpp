// 死亡深渊管理器: the Death Abyss. Entry is free and always open; a Demon Gate is summoned when
// none is alive, once stronger every 10 layers (twice the template's numbers from layer 10, three
// times from 20, without end), and each one killed grants one random permanent bonus.
#pragma once

#include <cstdint>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "world/lair_rules.hpp"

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

// Its layers count the Demon Gates killed.
class 死亡深渊管理器 : public LayeredLair<死亡深渊管理器> {
 public:
  static constexpr int execution_order = order::死亡深渊管理器;
  static constexpr const char* kLayerLabel = "死亡深渊第{0}层";

  const engine::Template* 恶魔之门 = nullptr;

  void 前往死亡深渊();
  // One of four bonuses at random, each with its toast.
  void 奖励(int hp, int mp, int atk, int atk_speed);

 private:
  void 召唤恶魔之门();
};

}  // namespace ck
