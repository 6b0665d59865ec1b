// Item_UI and Coin_Ui: the labels that show an item's count and the coins, every frame.
#pragma once

#include "common/execution_order.hpp"
#include "economy/item_records.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

// Shows how many of one item the hero holds.
class Item_UI : public engine::Component {
 public:
  static constexpr int execution_order = order::Item_UI;
  Item_SO* item = nullptr;
  engine::Ref<engine::Text> num;

  void update(float dt);
  void item_mum();
};

// Shows the coins.
class Coin_Ui : public engine::Component {
 public:
  static constexpr int execution_order = order::Coin_Ui;
  engine::Ref<engine::Text> coin;

  void update(float dt);
};

}  // namespace ck
