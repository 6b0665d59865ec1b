// 远古遗迹管理器: the Ancient Ruins. An entry sends the hero to the lair and summons the
// Millennium Azure Dragon when none is alive; its death pays magic ore and rests the lair for
// 设置重生时间 seconds, during which entries are refused with the seconds left.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "world/lair_rules.hpp"

namespace ck {

class 远古遗迹管理器 : public RestingLair<远古遗迹管理器> {
 public:
  static constexpr int execution_order = order::远古遗迹管理器;
  static constexpr OreTable kOre = kAncientRuinsOre;
  static constexpr const char* kRespawned = "远古遗迹BOOS:千年青龙已重生！";

  const engine::Template* 千年青龙 = nullptr;

  void 前往远古遗迹() { enter(&Trans_Manager::远古遗迹); }

 private:
  friend RestingLair<远古遗迹管理器>;
  void summon() { 召唤千年青龙(); }
  void 召唤千年青龙() { summon_boss(scene(), 千年青龙, 复活点, boss_list); }
};

}  // namespace ck
