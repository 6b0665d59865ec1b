// 宠物: the pet's shortcuts, a small panel of the interface that opens three NPC panels from
// anywhere, closing the backpack panel they are pressed from.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class 宠物 : public engine::Component {
 public:
  engine::ObjectRef 背包面板;  // the backpack panel, closed by every shortcut
  engine::ObjectRef 占星师;    // the astrologer's panel
  engine::ObjectRef 技能大师;  // the skill master's panel
  engine::ObjectRef 旅行商人;  // the travelling merchant's panel

  void 飞行占星师() { fly_to(占星师); }
  void 飞行技能大师() { fly_to(技能大师); }
  void 飞行旅行商人() { fly_to(旅行商人); }

 private:
  void fly_to(engine::ObjectRef panel);
};

}  // namespace ck
