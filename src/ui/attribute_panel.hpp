// 属性面板: the attribute panel. While shown, every frame each of its eight labels shows a caption
// and the hero's current total: health, mana, their regeneration, attack, critical rate and
// damage, and the attack interval to two decimals.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class 属性面板 : public engine::Component {
 public:
  static constexpr int execution_order = order::属性面板;
  engine::Ref<engine::Text> 生命值;      // current and maximum health
  engine::Ref<engine::Text> 魔法值;      // current and maximum mana
  engine::Ref<engine::Text> 生命值回复;  // health regenerated per second
  engine::Ref<engine::Text> 魔法值回复;  // mana regenerated per second
  engine::Ref<engine::Text> 攻击力;
  engine::Ref<engine::Text> 暴击率;    // in percent
  engine::Ref<engine::Text> 暴击伤害;  // in percent
  engine::Ref<engine::Text> 攻击速度;  // the attack interval in seconds (smaller is faster)

  void update(float dt);
};

}  // namespace ck
