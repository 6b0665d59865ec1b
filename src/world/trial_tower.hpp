// 试炼之塔管理器: the Trial Tower. Each entry costs 20000 coins and a mythic star stone, also when
// a Paladin is already waiting; a Paladin is summoned when none is alive, stronger and faster with
// every layer, and each one killed pays a trial soul and raises the layer. From layer 30 on the
// tower is closed for the run. The manager also holds the hero's flat damage reduction, which
// his damage intake subtracts from every hit and the trial-soul exchange raises.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/execution_order.hpp"
#include "economy/item_records.hpp"
#include "economy/item_table.hpp"
#include "engine/scene.hpp"
#include "world/lair_rules.hpp"

namespace ck {

inline constexpr std::int32_t kTrialTowerTop = 30;  // entries are refused from this layer on
inline constexpr float kTrialTowerCoins = 20000;    // the coins of a ticket
inline constexpr const ItemRow& kTrialTowerStone = item_row("神话星石");  // and its star stone
// The refusal of an entry without the ticket: its coins and its star stone.
inline constexpr std::string_view kTrialTowerTicketShort = "材料不足！门票：{0}金币，一颗{1}";
// The Paladin of layer L: health x (1 + 0.15 L), attack + 900 L, interval 1.5 / (1 + 0.5 L).
inline constexpr float kPaladinHealthPerLayer = 0.15f;
inline constexpr float kPaladinAttackPerLayer = 900;
inline constexpr float kPaladinBaseInterval = 1.5f;
inline constexpr float kPaladinRatePerLayer = 0.5f;

// Its layers are the layer whose Paladin is fought next.
class 试炼之塔管理器 : public LayeredLair<试炼之塔管理器> {
 public:
  static constexpr int execution_order = order::试炼之塔管理器;
  static constexpr const char* kLayerLabel = "试炼之塔第{0}层";

  const engine::Template* 圣骑士 = nullptr;
  float 基础血量 = 0;
  float 基础攻击 = 0;
  float 攻速换算 = 0;           // the last summoned Paladin's attack interval
  Item_SO* 神话星石 = nullptr;  // the star stone a ticket costs
  float 伤害减免 = 0.0f;        // flat reduction of every hit the hero takes

  // The lair's instance, and the call by which the hero's hits and the exchanges find the
  // reduction (common/world_link.hpp).
  void awake();
  void 前往试炼之塔();

 private:
  void 召唤圣骑士();
};

}  // namespace ck
