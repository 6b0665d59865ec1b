#include "economy/potion_shop.hpp"

#include <string>

#include "common/messages.hpp"
#include "economy/things_manager.hpp"

namespace ck {

namespace {

// The hero carries at most five crystals of each kind.
constexpr float kCarryLimit = 5;

// Buys one crystal. The coins are checked before the carrying limit, so a player short of coins
// who already carries five is told about the coins; a refusal changes nothing.
void buy(float ThingsManager::*crystal, float price, const char* obtained) {
  ThingsManager* things = ThingsManager::instance;
  if (!things) return;
  if (things->coin < price) {
    toast("当前金币不足！");
    return;
  }
  float& carried = things->*crystal;
  if (carried >= kCarryLimit) {
    toast("超出携带上限5个！");
    return;
  }
  things->coin -= price;
  carried += 1;
  toast(obtained);
}

}  // namespace

void 红蓝水晶::购买初级红水晶() {
  buy(&ThingsManager::初级红水晶, 初级红水晶价格, "获得一颗初级红水晶！");
}
void 红蓝水晶::购买中级红水晶() {
  buy(&ThingsManager::中级红水晶, 中级红水晶价格, "获得一颗中级红水晶！");
}
void 红蓝水晶::购买高级红水晶() {
  buy(&ThingsManager::高级红水晶, 高级红水晶价格, "获得一颗高级红水晶！");
}
void 红蓝水晶::购买初级蓝水晶() {
  buy(&ThingsManager::初级蓝水晶, 初级蓝水晶价格, "获得一颗初级蓝水晶！");
}
void 红蓝水晶::购买中级蓝水晶() {
  buy(&ThingsManager::中级蓝水晶, 中级蓝水晶价格, "获得一颗中级蓝水晶！");
}
void 红蓝水晶::购买高级蓝水晶() {
  buy(&ThingsManager::高级蓝水晶, 高级蓝水晶价格, "获得一颗高级蓝水晶！");
}

}  // namespace ck
