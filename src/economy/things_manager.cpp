#include "economy/things_manager.hpp"

#include <cstddef>

#include "economy/potions.hpp"
#include "engine/numbers.hpp"

namespace ck {

void ThingsManager::awake() {
  engine::claim_instance(instance, this);
}

void ThingsManager::on_destroy() {
  engine::release_instance(instance, this);
}

void ThingsManager::fixed_update(float /*step*/) {
  显示();
}

void ThingsManager::显示() {
  if (engine::Text* label = cion_text.try_get()) label->set_text(engine::format_fixed("{0}", coin));
  if (engine::Text* label = 试炼之魂_文本.try_get())
    label->set_text(engine::format_fixed(":{0}", 试炼之魂));
  显示按钮();
}

void ThingsManager::显示按钮() {
  // A list shorter than six, or a button gone from the scene, leaves that crystal without a
  // button rather than stopping the others.
  for (std::size_t i = 0; i < std::size(kPotions) && i < 红蓝水晶按钮.size(); ++i)
    if (engine::GameObject* button = 红蓝水晶按钮[i].try_get())
      button->set_active(this->*kPotions[i]->count > 0);
}

}  // namespace ck
