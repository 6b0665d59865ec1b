// AllMonsterManager: the registry of the game's bosses, authored on its scene object.
#pragma once

#include "engine/scene.hpp"

namespace ck {

class AllMonsterManager : public engine::Component {
 public:
  static inline AllMonsterManager* instance = nullptr;

  // The six wave bosses.
  engine::ObjectRef 地狱三头犬;
  engine::ObjectRef 合成兽;
  engine::ObjectRef 巨型哥布林;
  engine::ObjectRef 恶魔统领;
  engine::ObjectRef 巨龙;
  engine::ObjectRef 魔王主帅;
  // The forest bosses.
  engine::ObjectRef 四眼孔雀;
  engine::ObjectRef 远古魔像;
  engine::ObjectRef 荒野死神;
  // The lair boss of the Demon Gate.
  engine::ObjectRef 恶魔之门;
  engine::ObjectRef a;

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

}  // namespace ck
