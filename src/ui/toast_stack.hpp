// ToastStack: keeps the toasts in its object (the toast area) readable when several are up at
// once. Each appears where its template puts it; the older ones are pushed down below the newer,
// one under another, instead of lying on top of each other.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class ToastStack : public engine::Component {
 public:
  static constexpr int execution_order = order::ToastStack;
  float gap = 4;  // canvas units between two toasts

  void update(float dt);
};

}  // namespace ck
