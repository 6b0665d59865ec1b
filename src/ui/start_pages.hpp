// StartPages: the way back through the start pages. The next-page button moves forward (and from
// the last page to the second); this one shows the page before the shown one, and looks
// unavailable on the first.
#pragma once

#include <vector>

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck {

class StartPages : public engine::Component {
 public:
  static constexpr int execution_order = order::StartPages;
  std::vector<engine::ObjectRef> pages;  // in order
  engine::Ref<engine::Button> back;

  // The button: the page before the first shown one, if there is one.
  void 上一页();
  void update(float dt);

 private:
  int shown_page() const;
};

}  // namespace ck
