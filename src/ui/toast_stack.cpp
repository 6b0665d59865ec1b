#include "ui/toast_stack.hpp"

#include <span>

namespace ck {

void ToastStack::update(float /*dt*/) {
  const std::span<const engine::ObjectRef> toasts = game_object().children();
  // From the newest (the last child) down: each older toast lies wholly below the one after it.
  const engine::UiRect* newer = nullptr;
  for (std::size_t i = toasts.size(); i > 0; --i) {
    engine::GameObject* o = toasts[i - 1].try_get();
    engine::UiRect* r = o && o->active_self() ? o->get_component<engine::UiRect>() : nullptr;
    if (!r) continue;
    if (newer) {
      const float below =
          newer->anchored_position().y - (newer->size_delta.y + r->size_delta.y) / 2 - gap;
      if (r->anchored_position().y > below)
        r->set_anchored_position({r->anchored_position().x, below});
    }
    newer = r;
  }
}

}  // namespace ck
