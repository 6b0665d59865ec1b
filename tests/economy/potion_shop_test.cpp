/*
 * Buys crystals through the shop's six methods and checks the coins, the counts and the toasts
 * that follow. One table ties each method to its count, price and toast, and two of the tests loop
 * over it. The fixture sets coins and counts straight on the wallet, which the shop is not handed
 * and has to find for itself. A purchase needs the full price and fewer than five crystals of that
 * kind; a refusal toasts once and changes nothing.
 */
#include "economy/potions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/toast_recorder.hpp"
#include "economy/things_manager.hpp"

namespace ck {
namespace {

using engine::Scene;
using Strings = std::vector<std::string>;

// buy is a plain function pointer, so the table's lambdas capture nothing and get the shop as an
// argument; count picks the field and is applied with things->*k.count.
struct Kind {
  const char* name;
  void (*buy)(红蓝水晶&);
  float ThingsManager::*count;
  float price;
  const char* obtained;
};

const Kind kKinds[] = {
    {"small red", [](红蓝水晶& s) { s.购买初级红水晶(); }, &ThingsManager::初级红水晶, 50,
     "获得一颗初级红水晶！"},
    {"medium red", [](红蓝水晶& s) { s.购买中级红水晶(); }, &ThingsManager::中级红水晶, 300,
     "获得一颗中级红水晶！"},
    {"large red", [](红蓝水晶& s) { s.购买高级红水晶(); }, &ThingsManager::高级红水晶, 1000,
     "获得一颗高级红水晶！"},
    {"small blue", [](红蓝水晶& s) { s.购买初级蓝水晶(); }, &ThingsManager::初级蓝水晶, 50,
     "获得一颗初级蓝水晶！"},
    {"medium blue", [](红蓝水晶& s) { s.购买中级蓝水晶(); }, &ThingsManager::中级蓝水晶, 300,
     "获得一颗中级蓝水晶！"},
    {"large blue", [](红蓝水晶& s) { s.购买高级蓝水晶(); }, &ThingsManager::高级蓝水晶, 1000,
     "获得一颗高级蓝水晶！"},
};

class PotionShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    things = &scene.create("ThingsManager")->add_component<ThingsManager>();
    shop = &scene.create("红蓝水晶")->add_component<红蓝水晶>();
  }
  // The wallet and all six counts, to see that a refusal changes none of them.
  std::vector<float> wallet() const {
    std::vector<float> v{things->coin};
    for (const Kind& k : kKinds) v.push_back(things->*k.count);
    return v;
  }
  Scene scene{3};
  // Must stay below scene: members are built in the order they are declared, and the recorder is
  // built from the scene.
  testing_support::ToastRecorder toasts{scene};
  ThingsManager* things = nullptr;
  红蓝水晶* shop = nullptr;
};

TEST_F(PotionShopTest, ExactPriceBuysOneAndLeavesNoCoins) {
  for (const Kind& k : kKinds) things->*k.count = 4;  // one below the limit
  // Counts carry over from round to round: after i = 1 the two kinds bought stand at 5 and the
  // other four at 4, so raising the wrong count shows.
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    const Kind& k = kKinds[i];
    SCOPED_TRACE(k.name);
    things->coin = k.price;
    k.buy(*shop);
    EXPECT_EQ(things->coin, 0);
    EXPECT_EQ(toasts.texts().back(), k.obtained);
    // Only this kind has gone up.
    for (std::size_t j = 0; j < std::size(kKinds); ++j)
      EXPECT_EQ(things->*kKinds[j].count, j <= i ? 5 : 4) << kKinds[j].name;
  }
  EXPECT_EQ(toasts.texts().size(), 6u);
}

TEST_F(PotionShopTest, RefusalsToastOnceAndChangeNothing) {
  struct Case {
    const char* what;
    float coin_short_by;  // 1: one coin short of the price; 0: enough
    float carried;
    const char* toast;
  };
  // The coins are checked first: short of coins at the limit hears about the coins.
  const Case cases[] = {
      {"short of coins", 1, 0, "当前金币不足！"},
      {"short of coins at the limit", 1, 5, "当前金币不足！"},
      {"at the limit", 0, 5, "超出携带上限5个！"},
      {"above the limit from the scene", 0, 7, "超出携带上限5个！"},
  };
  for (const Kind& k : kKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.name) + ", " + c.what);
      things->coin = k.price - c.coin_short_by;
      things->*k.count = c.carried;
      const std::vector<float> before = wallet();
      const std::size_t shown = toasts.texts().size();
      k.buy(*shop);
      EXPECT_EQ(wallet(), before);
      // Toasts pile up over all 24 cases, so only the growth counts; stopping here also keeps
      // back() from reading an empty list.
      ASSERT_EQ(toasts.texts().size(), shown + 1);
      EXPECT_EQ(toasts.texts().back(), c.toast);
    }
  }
}

TEST_F(PotionShopTest, BuysUntilTheLimitThenRefuses) {
  // Five crystals at 50 take 250 and leave 750, so the sixth is refused for the limit and not for
  // the coins.
  things->coin = 1000;
  for (int i = 0; i < 6; ++i) shop->购买初级蓝水晶();
  EXPECT_EQ(things->初级蓝水晶, 5);
  EXPECT_EQ(things->coin, 750);
  EXPECT_EQ(toasts.texts(),
            (Strings{"获得一颗初级蓝水晶！", "获得一颗初级蓝水晶！", "获得一颗初级蓝水晶！",
                     "获得一颗初级蓝水晶！", "获得一颗初级蓝水晶！", "超出携带上限5个！"}));
}

TEST(PotionShopWithoutWallet, DoesNothing) {
  Scene scene;
  testing_support::ToastRecorder toasts{scene};
  auto& shop = scene.create("红蓝水晶")->add_component<红蓝水晶>();
  shop.购买高级红水晶();
  EXPECT_TRUE(toasts.texts().empty());
}

}  // namespace
}  // namespace ck
