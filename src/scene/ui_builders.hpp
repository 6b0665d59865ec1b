// Small builders for the town's canvas: a widget anchored in its parent, a label, a panel and a
// button bound to a component's method, in the town's colours.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck::town {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kGold{1.0f, 0.85f, 0.3f, 1};
// Opaque: nothing under a shown panel shows through it.
inline constexpr engine::Color kPanelColor{0.08f, 0.1f, 0.16f, 1};
inline constexpr engine::Color kButtonColor{0.25f, 0.35f, 0.6f, 1};

// A widget under `parent`, anchored at `anchor` (fractions of the parent) with its pivot at
// `offset` from there.
inline engine::ObjectRef widget(engine::Scene& scene, const std::string& name,
                                engine::ObjectRef parent, engine::Vec2 anchor, engine::Vec2 offset,
                                engine::Vec2 size, bool active = true) {
  engine::ObjectRef o = scene.create(name, {}, parent);
  auto& rect = o->add_component<engine::UiRect>();
  rect.anchor_min = rect.anchor_max = anchor;
  rect.set_anchored_position(offset);
  rect.size_delta = size;
  if (!active) o->set_active(false);
  return o;
}

inline engine::Ref<engine::Text> label(
    engine::Scene& scene, const std::string& name, engine::ObjectRef parent, engine::Vec2 anchor,
    engine::Vec2 offset, engine::Vec2 size, std::string_view text, int font_size = 28,
    engine::Color color = kWhite, engine::TextAlign alignment = engine::TextAlign::middle_center) {
  engine::ObjectRef o = widget(scene, name, parent, anchor, offset, size);
  auto& t = o->add_component<engine::Text>();
  t.alignment = alignment;
  t.set_font_size(font_size);
  t.set_color(color);
  t.set_text(text);
  return engine::ref_of(t);
}

inline engine::ObjectRef panel(engine::Scene& scene, const std::string& name,
                               engine::ObjectRef parent, engine::Vec2 anchor, engine::Vec2 offset,
                               engine::Vec2 size, bool active) {
  engine::ObjectRef o = widget(scene, name, parent, anchor, offset, size);
  auto& image = o->add_component<engine::Image>();
  image.sprite = "panel";
  image.color = kPanelColor;
  if (!active) o->set_active(false);
  return o;
}

// Marks `page` as one of the interface's pages: a modal one takes every click and key while shown;
// Escape presses `close` (a button under it), and leaves a page without one alone.
// A modal page stacks with the pages, another with the panels, over the HUD.
inline void mark_page(engine::ObjectRef page, bool modal, engine::ObjectRef close = {}) {
  if (auto* rect = page->get_component<engine::UiRect>())
    rect->set_layer(modal ? engine::UiLayer::pages : engine::UiLayer::panels);
  auto& marker = page->add_component<engine::Panel>();
  marker.modal = modal;
  if (engine::GameObject* c = close.try_get())
    marker.close = engine::ref_of(*c->get_component<engine::Button>());
}

// Where `o` lies on a screen taller than wide (a phone held upright): anchored at `anchor` in its
// parent, its pivot (the middle, unless given) at `offset` from there. A caption as large as `o` takes its new
// size; a wider one its new width (unless placed for the tall screen already).
inline void place_tall(engine::ObjectRef o, engine::Vec2 anchor, engine::Vec2 offset,
                       engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
  auto* r = o->get_component<engine::UiRect>();
  const engine::Vec2 built = r->size_delta;
  for (const engine::ObjectRef& c : o->children()) {
    engine::GameObject* child = c.try_get();
    auto* cr = child ? child->get_component<engine::UiRect>() : nullptr;
    if (!cr || cr->tall || !child->get_component<engine::Text>()) continue;
    engine::UiPlacement p = cr->placement();
    if (p.size_delta.x == built.x && p.size_delta.y == built.y)
      p.size_delta = size;
    else if (p.size_delta.x > size.x)
      p.size_delta.x = size.x;
    else
      continue;
    cr->tall = p;
  }
  r->tall = engine::UiPlacement{anchor, anchor, pivot, offset, size};
}

// A button bound to nothing yet: its target is bound later (`bind_button`), when it lives in
// another piece of the town.
inline engine::ObjectRef unbound_button(engine::Scene& scene, const std::string& name,
                                        engine::ObjectRef parent, engine::Vec2 anchor,
                                        engine::Vec2 offset, engine::Vec2 size,
                                        std::string_view caption) {
  engine::ObjectRef o = widget(scene, name, parent, anchor, offset, size);
  auto& image = o->add_component<engine::Image>();
  image.sprite = "button";
  image.color = kButtonColor;
  o->add_component<engine::Button>();
  label(scene, name + "文字", o, {0.5f, 0.5f}, {}, size, caption, 26);
  return o;
}

template <class T, class U>
void bind_button(engine::ObjectRef button, T& target, void (U::*method)(),
                 std::string_view method_name) {
  button->get_component<engine::Button>()->bind(target, method, method_name);
}

template <class T, class U>
engine::ObjectRef button(engine::Scene& scene, const std::string& name, engine::ObjectRef parent,
                         engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                         std::string_view caption, T& target, void (U::*method)(),
                         std::string_view method_name) {
  engine::ObjectRef o = unbound_button(scene, name, parent, anchor, offset, size, caption);
  bind_button(o, target, method, method_name);
  return o;
}

}  // namespace ck::town
