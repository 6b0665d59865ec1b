// StartGame: the start panel. It holds the game paused on its four pages until the player starts,
// and resets what every run begins without: the counts of the crafting materials and the three
// artifact passives. It also offers a grant of currencies and materials for trying the late game.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "economy/item_records.hpp"
#include "engine/scene.hpp"
#include "talents/passive_records.hpp"

namespace ck {

class StartGame : public engine::Component {
 public:
  static constexpr int execution_order = order::StartGame;
  engine::ObjectRef start_panle;  // the panel shown at the start of a run
  engine::ObjectRef panle_0;      // the four pages of the start panel
  engine::ObjectRef panle_1;
  engine::ObjectRef panle_2;
  engine::ObjectRef panle_3;
  PassiveSkill_SO* 血气爆炸 = nullptr;  // the artifact passives
  PassiveSkill_SO* 魔力爆发 = nullptr;
  PassiveSkill_SO* 水晶箭 = nullptr;
  std::vector<Item_SO*> item_list;  // every crafting-material record of the run

  void start();

  // Bound to the page button: shows the next page (after the last, the second one again).
  void next_panle();
  // Bound to the start button: the run begins.
  void start_game();
  // Grants coins, points, health, experience, materials and moves the waves to 25.
  void 获得物品();

  // Every material count of the run back to 0.
  void 初始化();
  // The three artifact passives back to level 1 with no layers and their first damage factor.
  void 神器被动初始化();
};

}  // namespace ck
