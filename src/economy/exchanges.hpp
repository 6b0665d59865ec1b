// The NPCs' trades besides the potion shop and the blacksmith: the item exchange paid with memory
// fragments, the trial-soul exchange, the sealed chest (a lottery for coins), and the two one-time
// purchases, the sand sculpture (the pet buttons) and the void flame (the fifth skill). Each panel
// button calls one public method; every outcome is one toast, and a refusal changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/execution_order.hpp"
#include "economy/item_records.hpp"
#include "economy/item_table.hpp"
#include "engine/numbers.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

// One offer of the item exchange: a number of units for `price` memory fragments each.
class 兑换物品 : public engine::Component {
 public:
  static constexpr int execution_order = order::兑换物品;
  Item_SO* 星石种类 = nullptr;  // the record the star-stone and magic-ore offers add to
  std::int32_t price = 0;       // memory fragments per unit
  engine::Ref<engine::Text> des;
  engine::Ref<engine::InputField> 数量框;  // the number of units wanted

  void update(float dt);

  void 兑换金币();
  void 兑换少量经验();
  void 兑换技能点数();
  void 兑换神器觉醒点();
  void 兑换魔矿石();
  void 兑换普通星石();
  void 兑换稀有星石();
  void 兑换传说星石();
  void 兑换史诗星石();
  void 兑换神话星石();

 private:
  // Reads the box, checks and takes the fragments, then grants `units` through `grant`.
  void 兑换(const std::function<void(std::int64_t units)>& grant);
  void 兑换星石();
  // The label's text, formatted again only when the price or the fragments change.
  engine::FormatMemo<std::int32_t, std::int32_t> des_text_;
};

// What the currency offers of the item exchange give for one unit; the experience is paid in
// three additions a unit.
inline constexpr float kCoinsPerUnit = 500;
inline constexpr float kSkillPointsPerUnit = 300;
inline constexpr float kAwakeningPointsPerUnit = 100;
inline constexpr float kExperienceSteps[] = {10, 10, 11};
inline constexpr float kExperiencePerUnit =
    kExperienceSteps[0] + kExperienceSteps[1] + kExperienceSteps[2];

// One offer of the item exchange's panel: the method its button calls, the caption (formatted
// with what a unit gives, or with the item's name), its price in memory fragments a unit, and for
// the item offers the item whose record it adds to.
struct ItemExchangeOffer {
  std::string_view method_name;
  void (兑换物品::*method)();
  std::string_view caption;
  float per_unit;  // what a unit gives
  std::int32_t price;
  const ItemRow* item = nullptr;

  std::string caption_text() const;
};

// The panel's offers, in its order: the currencies, then the items in their panel order. A run
// to wave 10 earns 14 fragments, so a unit costs a handful at most.
inline constexpr ItemExchangeOffer kItemExchangeOffers[] = {
    {"兑换金币", &兑换物品::兑换金币, "金币×{0}", kCoinsPerUnit, 1},
    {"兑换少量经验", &兑换物品::兑换少量经验, "经验×{0}", kExperiencePerUnit, 1},
    {"兑换技能点数", &兑换物品::兑换技能点数, "技能点×{0}", kSkillPointsPerUnit, 2},
    {"兑换神器觉醒点", &兑换物品::兑换神器觉醒点, "觉醒点×{0}", kAwakeningPointsPerUnit, 3},
    {"兑换魔矿石", &兑换物品::兑换魔矿石, "{0}", 0, 3, &item_row("魔矿石")},
    {"兑换普通星石", &兑换物品::兑换普通星石, "{0}", 0, 1, &item_row("普通星石")},
    {"兑换稀有星石", &兑换物品::兑换稀有星石, "{0}", 0, 2, &item_row("稀有星石")},
    {"兑换传说星石", &兑换物品::兑换传说星石, "{0}", 0, 8, &item_row("传说星石")},
    {"兑换史诗星石", &兑换物品::兑换史诗星石, "{0}", 0, 4, &item_row("史诗星石")},
    {"兑换神话星石", &兑换物品::兑换神话星石, "{0}", 0, 15, &item_row("神话星石")},
};

// The item offers stand in the items' panel order, each named after its item. An item offer is
// known by its name ("兑换" and an item's key), not by a null test of its row: a constant
// expression may not compare an address with null under the sanitizers.
consteval bool offers_item(const ItemExchangeOffer& offer, const ItemRow& item) {
  return offer.method_name.starts_with("兑换") &&
         offer.method_name.substr(std::string_view("兑换").size()) == item.key;
}
consteval bool item_offers_follow_the_items() {
  std::size_t k = 0;
  for (const ItemExchangeOffer& offer : kItemExchangeOffers) {
    bool names_an_item = false;
    for (const ItemRow* item : kItemsOnPanels)
      names_an_item = names_an_item || offers_item(offer, *item);
    if (!names_an_item) continue;
    if (k >= kItemsOnPanels.size() || !offers_item(offer, *kItemsOnPanels[k]) ||
        offer.item != kItemsOnPanels[k])
      return false;
    ++k;
  }
  return k == kItemsOnPanels.size();
}
static_assert(item_offers_follow_the_items());

// The trial-soul exchange: each offer costs one trial soul, and all offers together are limited
// to `可兑换` exchanges.
class 试炼之魂兑换 : public engine::Component {
 public:
  static constexpr int execution_order = order::试炼之魂兑换;
  engine::Ref<engine::Text> 兑换显示;
  std::int32_t 已兑换 = 0;  // exchanges made
  std::int32_t 可兑换 = 0;  // exchanges left; set on the scene object

  void update(float dt);

  void 兑换灵巧();
  void 兑换分身之术();
  void 兑换神之祝福();
  void 兑换时光();
  void 兑换生命之泉();
  void 兑换魔法之泉();
  void 兑换碎甲();
  void 兑换锐利();

 private:
  // The limit and the souls are checked before `ready`, which tests an offer's prerequisite
  // (toasting its own refusal); only then is the soul spent and `effect` applied.
  void 兑换(const std::function<bool()>& ready, const std::function<void()>& effect);
  engine::FormatMemo<std::int32_t, std::int32_t> 兑换显示_text_;
};

// The sealed chest: bought in numbers for coins; each chest opened draws one of ten prizes.
class 封印宝箱 : public engine::Component {
 public:
  float 箱子价格 = 0;  // coins per chest
  Item_SO* 传说星石 = nullptr;
  Item_SO* 史诗星石 = nullptr;
  Item_SO* 神话星石 = nullptr;
  engine::Ref<engine::InputField> 输入框;  // the number of chests

 private:
  // The widths of the lottery bands in percent; they sum to 99, the last prize takes the rest.
  float I1 = 15, I2 = 20, I3 = 20, I4 = 10, I5 = 16, I6 = 10, I7 = 3, I8 = 3, I9 = 2;

 public:
  void 购买封印宝箱();
  // Opens one chest whose draw (1 to 100) was `r`.
  void 开箱(int r);
  // The band, 0 to 9, of a draw `r`; band 9 holds every draw above the nine widths.
  int 档位(int r) const;

 private:
  void 概率();
};

// The sand sculpture: bought once per run, it shows the three pet buttons.
class 沙雕 : public engine::Component {
 public:
  float need_coin = 0;
  engine::ObjectRef btn1, btn2, btn3;

  void 购买();
};

// The void-flame purchase: bought once per run, it shows the fifth skill's button.
class 虚无之炎 : public engine::Component {
 public:
  engine::ObjectRef 技能说明;  // the skill's description; no rule uses it
  engine::ObjectRef skill_btn;
  float need_coin = 0;
  float need_skill = 0;  // skill points

  void 购买();
};

}  // namespace ck
