// 炼狱管理器: Purgatory. An entry sends the hero to the lair and summons the One-eyed Demon
// when none is alive; its death pays magic ore and rests the lair for 设置重生时间 seconds,
// during which entries are refused with the seconds left.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "world/lair_rules.hpp"

namespace ck {

class 炼狱管理器 : public RestingLair<炼狱管理器> {
 public:
  static constexpr int execution_order = order::炼狱管理器;
  static constexpr OreTable kOre = kPurgatoryOre;
  static constexpr const char* kRespawned = "炼狱BOOS:独眼恶魔已重生！";

  const engine::Template* 独眼恶魔 = nullptr;

  void 前往炼狱() { enter(&Trans_Manager::炼狱); }

 private:
  friend RestingLair<炼狱管理器>;
  void summon() { 召唤独眼恶魔(); }
  void 召唤独眼恶魔() { summon_boss(scene(), 独眼恶魔, 复活点, boss_list); }
};

}  // namespace ck
