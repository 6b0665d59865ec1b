// 野怪死亡时: the death component of the field monsters and of the forest and lair bosses. The
// monster death path calls its handlers in order: the item drops, the forest's count of the
// monster's kind, then the four lair handlers, each of which acts only on its own lair's boss.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class 野怪死亡时 : public engine::Component {
 public:
  float 范围 = 0;  // half-width of the square around the monster where drops appear
  const engine::Template* item_1 = nullptr;
  float pro_1 = 0;  // chance in percent, against a roll from 1 to 100
  const engine::Template* item_2 = nullptr;
  float pro_2 = 0;  // against a roll from 0 to 99: p gives (p + 1) %, and 0 still gives 1 %
  const engine::Template* item_3 = nullptr;
  float pro_3 = 0;  // against a roll from 1 to 100

  // Installs the call by which a dying monster runs the handlers below, in their order. It is
  // made with the component, so a monster hidden since its creation is heard as well.
  野怪死亡时();

  // Three independent rolls; a drop lies in the world until it is picked up.
  void 死亡时物品掉落();
  // Takes the monster off the forest's count and list of its kind; a monster in no list (a boss,
  // or one placed by hand) changes nothing.
  void 野怪死亡时数量减少();
  void 恶魔之门死亡时();
  void 独眼恶魔死亡时();
  void 千年青龙死亡时();
  void 圣骑士死亡时();

 private:
  void drop(const engine::Template& item);
  // The Ancient Ruins' and Purgatory's handler: their boss pays its ore and the lair rests.
  template <class Lair, class Boss>
  void rest_after_kill();
};

}  // namespace ck
