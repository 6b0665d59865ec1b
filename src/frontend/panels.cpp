/*
 * Answers what input may reach by walking the shown canvas tree anew on each call, holding no
 * state between calls. Each query starts from the presentation's canvas and gives null, false or
 * an empty list when none is shown. Walks run in drawing order and overwrite their result at each
 * match, so the last one drawn wins.
 */
#include "frontend/panels.hpp"

#include <algorithm>
#include <functional>

#include "engine/presentation.hpp"

namespace ck::frontend {

using engine::GameObject;

namespace {

// Calls f for every shown object under `root`, in drawing order (the stacking order).
void each_shown(GameObject& root, const std::function<void(GameObject&)>& f) {
  engine::each_stacked_child(root, [&](GameObject& o) {
    // A hidden object ends the descent here, so nothing beneath it is visited.
    if (!o.active_in_hierarchy()) return;
    f(o);
    each_shown(o, f);
  });
}

const engine::Panel* page_of(const GameObject& o) {
  const auto* p = o.get_component<engine::Panel>();
  return p && p->enabled() ? p : nullptr;
}

// False both when the reference is empty and when the click is not taken, so callers can fall
// through to another button.
bool press(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.try_get();
  return b && b->click();
}

}  // namespace

engine::Canvas* shown_canvas(engine::Scene& scene, GameObject** object) {
  const engine::Presentation* shown = engine::presentation_of(scene);
  engine::Canvas* canvas = shown ? shown->canvas.try_get() : nullptr;
  if (canvas && !canvas->game_object().active_in_hierarchy()) canvas = nullptr;
  // Written on failure too, so the caller's pointer never keeps an old value.
  if (object) *object = canvas ? &canvas->game_object() : nullptr;
  return canvas;
}

GameObject* topmost_modal(engine::Scene& scene) {
  GameObject* root = nullptr;
  if (!shown_canvas(scene, &root)) return nullptr;
  GameObject* top = nullptr;
  each_shown(*root, [&](GameObject& o) {
    // A parent is visited before its children, so a modal page nested in another wins.
    if (const engine::Panel* p = page_of(o); p && p->modal) top = &o;
  });
  return top;
}

bool press_escape(engine::Scene& scene) {
  GameObject* root = nullptr;
  if (!shown_canvas(scene, &root)) return false;
  const engine::Presentation* shown = engine::presentation_of(scene);
  if (GameObject* modal = topmost_modal(scene)) {
    if (press(page_of(*modal)->close)) return true;
    // Returns even when nothing was pressed: pages under a modal one must not close.
    return press(shown->pause);
  }
  GameObject* top = nullptr;
  each_shown(*root, [&](GameObject& o) {
    // Pages without a way back are passed over, so one on top doesn't block a closable page
    // beneath.
    if (const engine::Panel* p = page_of(o); p && p->close.try_get()) top = &o;
  });
  if (top && press(page_of(*top)->close)) return true;
  return press(shown->pause);
}

std::vector<GameObject*> focus_targets(engine::Scene& scene) {
  std::vector<GameObject*> out;
  GameObject* root = nullptr;
  if (!shown_canvas(scene, &root)) return out;
  GameObject* page = topmost_modal(scene);
  if (!page)
    each_shown(*root, [&](GameObject& o) {
      if (page_of(o)) page = &o;
    });
  if (!page) return out;
  // Visits only what lies under the page, not the page object itself. With close drawn first,
  // close, A, B becomes A, B, close below.
  each_shown(*page, [&](GameObject& o) {
    const auto* b = o.get_component<engine::Button>();
    const auto* s = o.get_component<engine::Slider>();
    if ((b && b->can_click()) || (s && s->can_drag())) out.push_back(&o);
  });
  // The page's way back comes last, after what the page is for.
  if (const engine::Panel* p = page_of(*page))
    if (const engine::Button* close = p->close.try_get())
      std::stable_partition(out.begin(), out.end(),
                            [&](GameObject* o) { return o != &close->game_object(); });
  return out;
}

}  // namespace ck::frontend
