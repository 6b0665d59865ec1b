// The six potion crystals, one row each: the count the hero carries, what one restores and its
// toast, its price in the potion shop, its HUD button's caption, sprite and tint, its place in
// the order of component types, and the factory that puts its user on a button.
//
// 红蓝水晶 is the potion shop: one button per crystal buys one for coins, and the hero carries at
// most five of each kind. The users (使用初级红 ... 使用高级蓝) sit on the HUD's potion buttons:
// each shows how many of its crystal the hero carries and drinks one on 回复.
#pragma once

#include <string_view>

#include "common/execution_order.hpp"
#include "economy/things_manager.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

struct PotionRow;
namespace potions {
extern const PotionRow 初级红, 中级红, 高级红, 初级蓝, 中级蓝, 高级蓝;
}  // namespace potions

// The hero carries at most this many crystals of each kind.
inline constexpr float kPotionCarryLimit = 5;
inline constexpr std::string_view kPotionShortOfCoins = "当前金币不足！";
inline constexpr std::string_view kPotionOverLimit = "超出携带上限{0}个！";  // the limit
inline constexpr std::string_view kPotionObtained = "获得一颗{0}！";         // the crystal's key
inline constexpr std::string_view kPotionShopCaption = "{0} {1}";  // the key and the price

class 红蓝水晶 : public engine::Component {
 public:
  void 购买初级红水晶() { 购买(potions::初级红); }
  void 购买中级红水晶() { 购买(potions::中级红); }
  void 购买高级红水晶() { 购买(potions::高级红); }
  void 购买初级蓝水晶() { 购买(potions::初级蓝); }
  void 购买中级蓝水晶() { 购买(potions::中级蓝); }
  void 购买高级蓝水晶() { 购买(potions::高级蓝); }

  // Buys one crystal of `row`'s kind. The coins are checked before the carrying limit, so a
  // player short of coins who already carries five is told about the coins; a refusal changes
  // nothing.
  static void 购买(const PotionRow& row);
};

// What a crystal restores: the hero's current health or mana, by a flat amount or by a share of
// the maximum (rounded to the nearest whole number, ties to even).
struct PotionPool {
  float 人物属性::*current;
  float 人物属性::*maximum;  // null for a flat amount
};
inline constexpr PotionPool kHealth{&人物属性::p_current_hp, nullptr};
inline constexpr PotionPool kShareOfHealth{&人物属性::p_current_hp, &人物属性::p_maxhp};
inline constexpr PotionPool kMana{&人物属性::p_current_mp, nullptr};
inline constexpr PotionPool kShareOfMana{&人物属性::p_current_mp, &人物属性::p_maxmp};

// A drink button's sprite and tint.
struct PotionLook {
  std::string_view icon;
  engine::Color tint;
};
inline constexpr PotionLook kRedPotion{"potion_red", {1, 0.3f, 0.3f, 1}};
inline constexpr PotionLook kBluePotion{"potion_blue", {0.3f, 0.5f, 1, 1}};

struct PotionRow {
  std::string_view key;         // the count's name: the shop's caption, the drink button's name
  std::string_view caption;     // the drink button's caption
  float ThingsManager::*count;  // how many the hero carries
  PotionPool pool;
  float amount;               // the flat amount, or the share of the maximum
  std::string_view restored;  // the toast; "{0}" is the amount restored
  float price;                // coins in the potion shop
  PotionLook look;
  void (红蓝水晶::*buy)();  // the shop's button method
  int place;                // the user's place in the order of component types
  // Adds the user to its drink button (with the button, bound to 回复); returns its count label.
  engine::Ref<engine::Text>& (*add_user)(engine::GameObject& button);

  // What one crystal restores to `hero`.
  float restores(const 人物属性& hero) const;
};

template <const PotionRow& Row>
engine::Ref<engine::Text>& add_potion_user(engine::GameObject& button);

// The plain "!" of the drinking toasts is one byte; the small blue crystal's toast has none.
// clang-format off
namespace potions {
inline constexpr PotionRow
    初级红{"初级红水晶", "初级红", &ThingsManager::初级红水晶, kHealth, 200, "回复{0}点生命值!",
           50, kRedPotion, &红蓝水晶::购买初级红水晶, order::使用初级红, &add_potion_user<初级红>},
    中级红{"中级红水晶", "中级红", &ThingsManager::中级红水晶, kHealth, 2000, "回复{0}点生命值!",
           300, kRedPotion, &红蓝水晶::购买中级红水晶, order::使用中级红, &add_potion_user<中级红>},
    高级红{"高级红水晶", "高级红", &ThingsManager::高级红水晶, kShareOfHealth, 0.3f,
           "回复{0}点生命值!", 1000, kRedPotion, &红蓝水晶::购买高级红水晶, order::使用高级红,
           &add_potion_user<高级红>},
    初级蓝{"初级蓝水晶", "初级蓝", &ThingsManager::初级蓝水晶, kMana, 50, "回复{0}点魔法值",
           50, kBluePotion, &红蓝水晶::购买初级蓝水晶, order::使用初级蓝, &add_potion_user<初级蓝>},
    中级蓝{"中级蓝水晶", "中级蓝", &ThingsManager::中级蓝水晶, kMana, 150, "回复{0}点魔法值!",
           300, kBluePotion, &红蓝水晶::购买中级蓝水晶, order::使用中级蓝, &add_potion_user<中级蓝>},
    高级蓝{"高级蓝水晶", "高级蓝", &ThingsManager::高级蓝水晶, kShareOfMana, 0.45f,
           "回复{0}点魔法值!", 1000, kBluePotion, &红蓝水晶::购买高级蓝水晶, order::使用高级蓝,
           &add_potion_user<高级蓝>};
}  // namespace potions
// clang-format on

// The crystals in their fixed order: small, medium, large red, then small, medium, large blue.
// The HUD's buttons, the shop's and ThingsManager's 红蓝水晶按钮 follow it.
inline constexpr const PotionRow* kPotions[] = {&potions::初级红, &potions::中级红,
                                                &potions::高级红, &potions::初级蓝,
                                                &potions::中级蓝, &potions::高级蓝};

// Shows the count of `row` in `label`.
void show_potion_count(engine::Ref<engine::Text>& label, const PotionRow& row);
// Drinks one crystal of `row`: without one nothing happens and nothing is said. The health and
// mana may go over their maxima here; the hero's own clamp takes the surplus away.
void drink_potion(const PotionRow& row);

// The user of one crystal: shows how many are carried and drinks one on 回复.
template <const PotionRow& Row>
class 使用水晶 : public engine::Component {
 public:
  static constexpr int execution_order = Row.place;
  engine::Ref<engine::Text> count;
  void update(float /*dt*/) { show_potion_count(count, Row); }
  void 回复() { drink_potion(Row); }
};

using 使用初级红 = 使用水晶<potions::初级红>;  // 200 health
using 使用中级红 = 使用水晶<potions::中级红>;  // 2000 health
using 使用高级红 = 使用水晶<potions::高级红>;  // 30 % of the maximum health
using 使用初级蓝 = 使用水晶<potions::初级蓝>;  // 50 mana
using 使用中级蓝 = 使用水晶<potions::中级蓝>;  // 150 mana
using 使用高级蓝 = 使用水晶<potions::高级蓝>;  // 45 % of the maximum mana

template <const PotionRow& Row>
engine::Ref<engine::Text>& add_potion_user(engine::GameObject& button) {
  auto& user = button.add_component<使用水晶<Row>>();
  button.add_component<engine::Button>().bind(user, &使用水晶<Row>::回复, "回复");
  return user.count;
}

}  // namespace ck
