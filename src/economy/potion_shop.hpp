// 红蓝水晶: the potion shop. One button per crystal buys one for coins; the hero carries at most
// five of each kind.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class 红蓝水晶 : public engine::Component {
 private:
  float 初级红水晶价格 = 50;
  float 中级红水晶价格 = 300;
  float 高级红水晶价格 = 1000;
  float 初级蓝水晶价格 = 50;
  float 中级蓝水晶价格 = 300;
  float 高级蓝水晶价格 = 1000;

 public:
  void 购买初级红水晶();
  void 购买中级红水晶();
  void 购买高级红水晶();
  void 购买初级蓝水晶();
  void 购买中级蓝水晶();
  void 购买高级蓝水晶();
};

}  // namespace ck
