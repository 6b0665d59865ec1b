/*
 * Steps back one page by hiding the first active page and showing its predecessor, and enables the
 * back button only when there is one.
 */
#include "ui/start_pages.hpp"

namespace ck {

int StartPages::shown_page() const {
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (const engine::GameObject* p = pages[i].try_get(); p && p->active_self())
      return static_cast<int>(i);
  return -1;
}

void StartPages::上一页() {
  const int at = shown_page();
  // Covers -1, no page active, as well as 0, the first page.
  if (at <= 0) return;
  pages[static_cast<std::size_t>(at)]->set_active(false);
  pages[static_cast<std::size_t>(at - 1)]->set_active(true);
}

void StartPages::update(float /*dt*/) {
  if (engine::Button* b = back.try_get()) b->interactable = shown_page() > 0;
}

}  // namespace ck
