/*
 * Turns SDL events into hero movement, button clicks, focus moves, page scrolling and zoom. Events
 * come in through handle, which acts on the scene at once or records state such as held walk keys,
 * the stick and one Held entry per pressing pointer. Walking takes a second step: apply copies the
 * recorded keys and stick into the scene's input, and sync_text_input switches SDL's text input to
 * match the focused field. Positions are window pixels, y downward, and are converted to canvas
 * units, y upward, after the canvas is fitted to the size given to set_output, so that size must
 * be set before events are handled.
 */
#include "frontend/input_router.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input.hpp"
#include "engine/presentation.hpp"
#include "frontend/panels.hpp"
#include "frontend/renderer.hpp"

namespace ck::frontend {

using engine::GameObject;
using engine::Vec2;

namespace {

// The key as the settings name it (its upper-case letter or digit), by its place on the keyboard;
// 0 for any other key.
char key_char(SDL_Scancode s) {
  // SDL numbers A to Z in one run, so the offset from A gives the letter: the third scancode of
  // the run becomes 'C'.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<char>('A' + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<char>('1' + (s - SDL_SCANCODE_1));
  // SDL places 0 after 9 in its scancodes, so it can't share the offset used for 1 to 9.
  if (s == SDL_SCANCODE_0) return '0';
  return 0;
}

// The way the key walks (up, left, down, right: 0..3) by the player's keys, or -1.
int key_index(const engine::Scene& scene, SDL_Scancode s) {
  const char c = key_char(s);
  const engine::Presentation* shown = engine::presentation_of(scene);
  if (!c) return -1;
  // Without a presentation the default settings still supply walk keys. The loop counts on the
  // four walk actions being consecutive values starting at up.
  const engine::PlayerSettings fallback;
  const engine::PlayerSettings& settings = shown ? shown->settings : fallback;
  for (int i = 0; i < 4; ++i)
    if (settings.key(static_cast<engine::KeyAction>(static_cast<int>(engine::KeyAction::up) + i)) ==
        c)
      return i;
  return -1;
}

// The scene is told W, A, S or D whatever letters the player has bound. The order must match the
// index from key_index: up, left, down, right.
constexpr engine::Key kKeys[4] = {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D};

// One notch of the wheel, one press of + or -, one pinch step: a tenth more or less.
constexpr float kZoomStep = 1.1f;
// A press that moves this many window points is a drag of the page under it, not a tap.
constexpr float kScrollSlopPoints = 10.0f;
// Canvas units a notch of the wheel scrolls a page.
constexpr float kWheelUnits = 80.0f;

// Scales a controller axis to -1..1 with a dead zone of a fifth, so a stick at rest doesn't drift.
// 6000 gives 0.18 and becomes 0, 16384 gives 0.5, and -32768 lands just past -1 and is clamped.
float axis(Sint16 v) {
  float f = static_cast<float>(v) / 32767.0f;
  return std::fabs(f) < 0.2f ? 0.0f : std::clamp(f, -1.0f, 1.0f);
}

// Walks up the parents of o, starting with o itself, so an object counts as being under itself.
bool under(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->parent().try_get())
    if (p == &root) return true;
  return false;
}

// An object without a UiRect gets a default rectangle rather than an error.
engine::Rect rect_of(const GameObject& o, const engine::Canvas& canvas) {
  const auto* r = o.get_component<engine::UiRect>();
  return r ? r->screen_rect(canvas) : engine::Rect{};
}

}  // namespace

// The walk over the fields can't stop early, so the check on found keeps the first focused one.
// Null means nobody is typing.
engine::InputField* focused_field(engine::Scene& scene) {
  engine::InputField* found = nullptr;
  scene.each<engine::InputField>([&](engine::InputField& f) {
    if (f.focused && !found) found = &f;
  });
  return found;
}

// The router owns the controllers it opened on device-added events; those still plugged in are
// closed here.
InputRouter::~InputRouter() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

// w and h are pixels, while SDL reports the mouse in points. With pixels_per_point at 2, a mouse
// at (100, 50) is handled as (200, 100).
void InputRouter::set_output(int w, int h, float pixels_per_point) {
  w_ = w;
  h_ = h;
  ppp_ = pixels_per_point;
}

// While a pointer holds the on-screen stick it wins outright, even when centred, and the
// controller's value is ignored.
Vec2 InputRouter::stick() const {
  return stick_pointer_ != kNoPointer ? drag_ : pad_;
}

// Blocking masks what the scene sees but leaves held_ alone, so a key still down when a modal page
// closes walks again at the next call.
void InputRouter::apply(engine::Scene& scene) const {
  engine::Input& in = scene.input();
  // Typing, or a modal page on top: the hero stands still.
  const bool blocked =
      focused_field(scene) != nullptr || topmost_modal(const_cast<engine::Scene&>(scene));
  for (int i = 0; i < 4; ++i) in.set_held(kKeys[i], held_[static_cast<std::size_t>(i)] && !blocked);
  Vec2 s = blocked ? Vec2{} : stick();
  in.set_stick(s.x, s.y);
}

// Acts on the change between typing and not typing, so it can be called repeatedly without
// restarting SDL's text input.
void InputRouter::sync_text_input(engine::Scene& scene) {
  engine::InputField* field = focused_field(scene);
  if (field && !text_input_on_) {
    engine::Canvas* canvas = shown_canvas(scene);
    if (auto* rect = field->get_component<engine::UiRect>(); rect && canvas) {
      engine::Rect r = rect->screen_rect(*canvas);
      // The canvas has y upward, so the top-left corner is min.x with max.y. Dividing by ppp_
      // turns pixels back into the points SDL expects.
      Vec2 tl = canvas->canvas_to_window({r.min.x, r.max.y}) / ppp_;
      Vec2 size = (r.max - r.min) * canvas->scale() / ppp_;
      SDL_Rect box{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(size.x),
                   static_cast<int>(size.y)};
      SDL_SetTextInputRect(&box);
    }
    SDL_StartTextInput();
    text_input_on_ = true;
    // Walk keys down when typing begins are dropped, so they don't count as held once the field
    // loses focus.
    held_.fill(false);
  } else if (!field && text_input_on_) {
    SDL_StopTextInput();
    text_input_on_ = false;
    // A leftover composition would make handle ignore Backspace in the next field.
    composition_.clear();
  } else if (!field && SDL_IsTextInputActive()) {
    SDL_StopTextInput();  // SDL starts it by itself on some platforms
  }
}

GameObject* InputRouter::pick(engine::Scene& scene, Vec2 p) const {
  engine::Canvas* canvas = shown_canvas(scene);
  if (!canvas) return nullptr;
  canvas->fit_window(w_, h_);
  return engine::pick_button(scene, *canvas, canvas->window_to_canvas(p), topmost_modal(scene));
}

// A direct hit wins, and the wider search is for fingers alone, since finger_ is set just around
// finger events. With a reach of 20 points at 2 pixels per point, the rings lie at 20 and 40
// pixels.
GameObject* InputRouter::pick_for(engine::Scene& scene, Vec2 p) const {
  GameObject* hit = pick(scene, p);
  if (hit || !finger_ || finger_reach_points <= 0.0f) return hit;
  // Around the finger, nearest first: a ring of eight points at half the reach, then at the reach.
  const float reach = finger_reach_points * ppp_;
  // The factor 0.7071 keeps the diagonal probes at the same distance as the straight ones. Within
  // a ring the first direction listed that hits wins.
  for (float d : {reach * 0.5f, reach})
    for (Vec2 dir : {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 0}, Vec2{-1, 0}, Vec2{0.7071f, 0.7071f},
                     Vec2{-0.7071f, 0.7071f}, Vec2{0.7071f, -0.7071f}, Vec2{-0.7071f, -0.7071f}})
      if (GameObject* near = pick(scene, p + dir * d)) return near;
  return nullptr;
}

// The result points into presses_, so it must not be used after an entry is added or erased.
InputRouter::Held* InputRouter::held_by(std::int64_t pointer) {
  for (Held& h : presses_)
    if (h.pointer == pointer) return &h;
  return nullptr;
}

// With several pointers down, the last entry whose target still exists is shown as pressed. A
// press that turned into a scroll has no target and so shows nothing.
Highlight InputRouter::highlight() const {
  Highlight h{hovered_, {}, focused_, pointer_};
  for (const Held& held : presses_)
    if (held.target.try_get()) h.pressed = held.target;
  return h;
}

bool InputRouter::dragging_slider() const {
  for (const Held& h : presses_)
    if (GameObject* o = h.target.try_get(); o && o->get_component<engine::Slider>()) return true;
  return false;
}

// Tells whether a page stacked above the HUD layer covers the point, so press can keep the stick
// from taking presses meant for that page.
bool InputRouter::over_hud(engine::Scene& scene, Vec2 p) const {
  GameObject* root = nullptr;
  engine::Canvas* canvas = shown_canvas(scene, &root);
  if (!canvas) return false;
  canvas->fit_window(w_, h_);
  // A hit on the canvas root itself climbs to null in the loop below and counts as not covered.
  const GameObject* hit = engine::topmost_at(*canvas, canvas->window_to_canvas(p));
  // The page the hit belongs to: its ancestor right under the canvas.
  while (hit && hit->parent().try_get() != root) hit = hit->parent().try_get();
  return hit && engine::stacking_layer(*hit) > static_cast<int>(engine::UiLayer::hud);
}

// Offers the press to the stick, then to an input field, then to a button or scrollable page. The
// first taker ends the search, so a pointer on the stick or a field gets no Held entry here.
void InputRouter::press(engine::Scene& scene, Vec2 p, std::int64_t pointer) {
  GameObject* modal = topmost_modal(scene);
  StickLayout l = stick_layout(w_, h_);
  Vec2 d = p - l.center;
  // The stick is part of the HUD: a panel over it takes the press.
  if (!modal && std::sqrt(d.x * d.x + d.y * d.y) <= l.radius * 1.2f && !over_hud(scene, p)) {
    // The catch area is a fifth wider than the stick: with a radius of 100 pixels, a press 120
    // away still takes it. Calling drag at once makes the first touch steer already.
    stick_pointer_ = pointer;
    drag(scene, p, pointer);
    return;
  }
  GameObject* root = nullptr;
  engine::Canvas* canvas = shown_canvas(scene, &root);
  if (!canvas) return;
  canvas->fit_window(w_, h_);
  Vec2 point = canvas->window_to_canvas(p);
  // An input field takes the press first: it gets the focus.
  engine::InputField* hit = nullptr;
  // Hidden, disabled and non-interactable fields are passed over, as are those outside the modal
  // page. If fields overlap, the last one visited wins.
  scene.each<engine::InputField>([&](engine::InputField& f) {
    GameObject& o = f.game_object();
    if (!o.active_in_hierarchy() || !f.interactable || !f.enabled()) return;
    if (modal && !under(o, *modal)) return;
    if (rect_of(o, *canvas).contains(point)) hit = &f;
  });
  engine::InputField* focused = focused_field(scene);
  // A press anywhere else, even on empty space, ends the edit; pressing the field being edited
  // leaves it running.
  if (focused && focused != hit) focused->end_edit();
  if (hit) {
    hit->focus();
    return;
  }
  // The target may come from the finger's wider search, but the page is looked up at the exact
  // point. Either one alone is enough to record the press.
  GameObject* target = pick_for(scene, p);
  GameObject* page = canvas->scrollable_page_at(point, modal);
  if (!target && !page) return;
  // A pointer that already has an entry reuses it, which keeps one entry per pointer.
  Held* h = held_by(pointer);
  if (!h) h = &presses_.emplace_back();
  *h = Held{pointer,
            target ? target->ref() : engine::ObjectRef{},
            page ? page->ref() : engine::ObjectRef{},
            p,
            {},
            false};
  // A slider jumps to the pressed point without waiting for movement.
  if (auto* slider = target ? target->get_component<engine::Slider>() : nullptr)
    slider->drag_to(rect_of(*target, *canvas), point);
}

// Follows a pointer by what its press took: the stick, a slider or a page. Mouse motion with no
// button down also comes here, finds no entry and changes nothing.
void InputRouter::drag(engine::Scene& scene, Vec2 p, std::int64_t pointer) {
  if (pointer == stick_pointer_) {
    StickLayout l = stick_layout(w_, h_);
    // Full tilt is reached at 60% of the radius. With a radius of 100, 30 pixels to the right
    // gives 0.5, and 90 gives 1.5, which is cut to length 1 with its direction kept.
    float reach = l.radius * 0.6f;
    Vec2 v{(p.x - l.center.x) / reach, -(p.y - l.center.y) / reach};
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len > 1.0f) v = v / len;
    drag_ = v;
    return;
  }
  Held* h = held_by(pointer);
  GameObject* target = h ? h->target.try_get() : nullptr;
  auto* slider = target ? target->get_component<engine::Slider>() : nullptr;
  engine::Canvas* canvas = shown_canvas(scene);
  // The slider comes before the page, so dragging it doesn't scroll what lies under it. One that
  // can't be dragged lets the page scroll instead.
  if (slider && canvas && slider->can_drag()) {
    canvas->fit_window(w_, h_);
    slider->drag_to(rect_of(*target, *canvas), canvas->window_to_canvas(p));
    return;
  }
  GameObject* page = h ? h->page.try_get() : nullptr;
  if (!page || !canvas) return;
  // last is updated even below the slop limit, and moved sums the steps into the net offset from
  // the press, so going out and back cancels.
  const Vec2 step = p - h->last;
  h->last = p;
  h->moved = h->moved + step;
  Vec2 by = step;
  if (!h->scrolling) {
    // At 2 pixels per point the limit is 20 pixels: an offset of (12, 16) has length 20 and starts
    // the scroll.
    if (std::hypot(h->moved.x, h->moved.y) < kScrollSlopPoints * ppp_) return;
    h->scrolling = true;
    h->target = {};  // a drag presses nothing
    by = h->moved;   // the page follows the pointer from where it was pressed
  }
  canvas->fit_window(w_, h_);
  // y is negated for the upward canvas axis, and the pixels are divided by the scale to give
  // canvas units.
  canvas->scroll_page(*page, Vec2{by.x, -by.y} / canvas->scale());
}

// Ends the stick, or ends a press and clicks its button if the press did not become a scroll.
void InputRouter::release(engine::Scene& scene, Vec2 p, std::int64_t pointer) {
  if (pointer == stick_pointer_) {
    stick_pointer_ = kNoPointer;
    drag_ = {};
    return;
  }
  Held* h = held_by(pointer);
  if (!h) return;
  // The target is read before the erase, because h no longer refers to this press afterwards.
  GameObject* target = h->scrolling ? nullptr : h->target.try_get();
  presses_.erase(presses_.begin() + (h - presses_.data()));
  // A button fires when the press that began on it ends on it: sliding off cancels.
  if (target && pick_for(scene, p) == target)
    if (auto* button = target->get_component<engine::Button>()) button->click();
}

// Scrolls the page under the last mouse position, or zooms when there is none.
void InputRouter::wheel(engine::Scene& scene, Vec2 notches) {
  GameObject* root = nullptr;
  engine::Canvas* canvas = shown_canvas(scene, &root);
  if (canvas) {
    canvas->fit_window(w_, h_);
    const Vec2 at = canvas->window_to_canvas(pointer_);
    if (GameObject* page = canvas->scrollable_page_at(at, topmost_modal(scene))) {
      // Up shows what is above: the page moves down; right shows what is to the right.
      canvas->scroll_page(*page, Vec2{-notches.x, -notches.y} * kWheelUnits);
      return;
    }
  }
  // The zoom takes one step per event however many notches it carries; a purely sideways turn
  // doesn't zoom.
  if (notches.y != 0.0f) zoom_by(scene, notches.y > 0 ? kZoomStep : 1.0f / kZoomStep);
}

// Moves the widget's whole page by the smallest shift that brings the widget inside the canvas. A
// widget that isn't below the canvas root is left alone.
void InputRouter::scroll_into_view(engine::Scene& scene, GameObject& widget) {
  GameObject* root = nullptr;
  engine::Canvas* canvas = shown_canvas(scene, &root);
  if (!canvas) return;
  GameObject* page = &widget;
  while (page && page->parent().try_get() != root) page = page->parent().try_get();
  if (!page) return;
  canvas->fit_window(w_, h_);
  const engine::Rect all = canvas->rect(), r = rect_of(widget, *canvas);
  // For a range of 0 to 600, a widget at -30..10 gives 30 and one at 580..640 gives -40. If it
  // sticks out at both ends, the low edge is the one brought in.
  auto by = [](float lo, float hi, float min, float max) {
    if (min < lo) return lo - min;
    if (max > hi) return hi - max;
    return 0.0f;
  };
  canvas->scroll_page(*page, {by(all.min.x, all.max.x, r.min.x, r.max.x),
                              by(all.min.y, all.max.y, r.min.y, r.max.y)});
}

// Steps through the current focus targets and wraps at both ends. If the old focus is gone or no
// longer a target, forward starts at the first and backward at the last.
void InputRouter::move_focus(engine::Scene& scene, int by) {
  std::vector<GameObject*> targets = focus_targets(scene);
  if (targets.empty()) {
    focused_ = {};
    return;
  }
  const auto at = std::find(targets.begin(), targets.end(), focused_.try_get());
  const int n = static_cast<int>(targets.size());
  int next = 0;
  // C++ keeps the sign in %, so n is added before the second one: with 5 targets, stepping -1 from
  // 0 gives -1, then 4.
  if (at != targets.end())
    next = ((static_cast<int>(at - targets.begin()) + by) % n + n) % n;
  else if (by < 0)
    next = n - 1;
  focused_ = targets[static_cast<std::size_t>(next)]->ref();
  scroll_into_view(scene, *targets[static_cast<std::size_t>(next)]);
}

// A focused slider takes the step as a value change; otherwise left and right move the focus as up
// and down do. The target check keeps a slider that can't currently be focused from changing.
void InputRouter::sideways(engine::Scene& scene, int by) {
  std::vector<GameObject*> targets = focus_targets(scene);
  GameObject* f = focused_.try_get();
  if (f && std::find(targets.begin(), targets.end(), f) != targets.end())
    if (auto* slider = f->get_component<engine::Slider>()) {
      slider->step(by);
      return;
    }
  move_focus(scene, by);
}

void InputRouter::activate_focus(engine::Scene& scene) {
  std::vector<GameObject*> targets = focus_targets(scene);
  GameObject* f = focused_.try_get();
  if (!f || std::find(targets.begin(), targets.end(), f) == targets.end()) {
    move_focus(scene, 1);  // the first press shows where the focus is
    return;
  }
  // A focused widget without a Button, such as a plain slider, ignores the activation.
  if (auto* button = f->get_component<engine::Button>()) button->click();
}

// Keys are looked up through the current settings, so a rebinding takes effect at once. A hotkey
// whose button no longer exists is passed over, and the result is what the first live button's
// click returns.
bool InputRouter::press_hotkey(engine::Scene& scene, SDL_Scancode s) {
  engine::Presentation* shown = engine::presentation_of(scene);
  if (!shown) return false;
  const char c = key_char(s);
  if (!c) return false;
  for (const engine::Presentation::Hotkey& k : shown->hotkeys)
    if (shown->settings.key(k.action) == c)
      if (engine::Button* b = k.button.try_get()) return b->click();
  return false;
}

// Writes the zoom straight into the settings, and does nothing while a modal page is open.
void InputRouter::zoom_by(engine::Scene& scene, float factor) {
  engine::Presentation* shown = engine::presentation_of(scene);
  if (!shown || topmost_modal(scene)) return;
  int& zoom = shown->settings.zoom;
  int next = static_cast<int>(std::lround(static_cast<float>(zoom) * factor));
  // Zoom is a whole number, so rounding could swallow a small step: 4 times 1.1 rounds back to 4
  // and is pushed to 5. The clamp then keeps it in range.
  if (next == zoom) next += factor > 1.0f ? 1 : -1;
  zoom = std::clamp(next, engine::PlayerSettings::kMinZoom, engine::PlayerSettings::kMaxZoom);
}

// Returns an Action for what the caller must do, such as quitting or a screenshot; everything else
// is dealt with here. For key presses the order matters: window keys first, then a pending rebind,
// then typing, and last focus, hotkeys and walking.
Action InputRouter::handle(const SDL_Event& e, engine::Scene& scene) {
  // The mouse shares the pointer numbering with finger ids, so press, drag and release need no
  // separate mouse path.
  constexpr std::int64_t kMouse = -1;
  switch (e.type) {
    case SDL_QUIT:
      return Action::quit;
    case SDL_KEYDOWN: {
      SDL_Scancode s = e.key.keysym.scancode;
      if (s == SDL_SCANCODE_F11 || ((s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) &&
                                    (e.key.keysym.mod & KMOD_ALT)))
        return Action::toggle_fullscreen;
      // Holding the key takes one screenshot, but its repeats are still consumed.
      if (s == SDL_SCANCODE_F12) return e.key.repeat ? Action::none : Action::screenshot;
      if (engine::Presentation* shown = engine::presentation_of(scene);
          shown && shown->rebinding >= 0) {
        // The settings page waits for a key: this one is it, or Escape keeps the old one.
        const char c = key_char(s);
        // Keys other than letters, digits and Escape are swallowed and the wait goes on.
        if (s == SDL_SCANCODE_ESCAPE || c) {
          if (c && shown->rebinding < engine::kKeyActions)
            shown->settings.bind_key(static_cast<engine::KeyAction>(shown->rebinding), c);
          shown->rebinding = -1;
          // Key releases are looked up by the current bindings, so a key held across the change
          // might not be matched to its old direction and would stay held.
          held_ = {};
        }
        return Action::none;
      }
      // Characters arrive as SDL_TEXTINPUT; here only the editing keys act, and returning keeps
      // typed letters from firing hotkeys or walking. During a composition, Backspace belongs to
      // the input method.
      if (engine::InputField* f = focused_field(scene)) {
        if (s == SDL_SCANCODE_BACKSPACE && composition_.empty()) f->backspace();
        if (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER || s == SDL_SCANCODE_ESCAPE)
          f->end_edit();
        return Action::none;
      }
      const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      switch (s) {
        case SDL_SCANCODE_ESCAPE:
          if (!e.key.repeat) press_escape(scene);
          break;
        case SDL_SCANCODE_TAB:
          move_focus(scene, shift ? -1 : 1);
          break;
        case SDL_SCANCODE_UP:
          move_focus(scene, -1);
          break;
        case SDL_SCANCODE_DOWN:
          move_focus(scene, 1);
          break;
        case SDL_SCANCODE_LEFT:
          sideways(scene, -1);
          break;
        case SDL_SCANCODE_RIGHT:
          sideways(scene, 1);
          break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
          if (!e.key.repeat) activate_focus(scene);
          break;
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS:
          zoom_by(scene, kZoomStep);
          break;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS:
          zoom_by(scene, 1.0f / kZoomStep);
          break;
        default:
          break;
      }
      // Auto-repeat is excluded so that holding a key clicks its button once.
      if (!e.key.repeat && !topmost_modal(scene)) press_hotkey(scene, s);
      // The key is recorded even under a modal page, since apply does the blocking.
      if (int k = key_index(scene, s); k >= 0) held_[static_cast<std::size_t>(k)] = true;
      return Action::none;
    }
    // Handled whatever is on screen, so a walk key let go during typing or under a modal page
    // doesn't stay held.
    case SDL_KEYUP:
      if (int k = key_index(scene, e.key.keysym.scancode); k >= 0)
        held_[static_cast<std::size_t>(k)] = false;
      return Action::none;
    case SDL_TEXTEDITING:
      composition_ = e.edit.text;
      return Action::none;
    case SDL_TEXTINPUT:
      composition_.clear();
      if (engine::InputField* f = focused_field(scene)) f->type_text(e.text.text);
      return Action::none;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events; skipping those keeps a tap from being handled
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      press(scene, Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * ppp_,
            kMouse);
      return Action::none;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 p = Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} * ppp_;
      drag(scene, p, kMouse);
      // Picked after the drag, so the hover matches the page's position once it has scrolled.
      GameObject* over = pick(scene, p);
      hovered_ = over ? over->ref() : engine::ObjectRef{};
      pointer_ = p;
      return Action::none;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      release(scene, Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * ppp_,
              kMouse);
      return Action::none;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || (e.wheel.y == 0 && e.wheel.x == 0)) break;
      // SDL reverses the signs when the system scrolls in the flipped direction; this undoes it.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Vec2 notches{static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip};
      // With Shift held the wheel goes sideways.
      if (SDL_GetModState() & KMOD_SHIFT) notches = {-notches.y, notches.x};
      wheel(scene, notches);
      return Action::none;
    }
    case SDL_MULTIGESTURE:
      // Fingers spreading apart bring the world closer, a step per tenth of the screen.
      pinch_ += e.mgesture.dDist;
      // The remainder is carried over: a total of 0.25 gives two steps and leaves about 0.05 for
      // the next event.
      while (pinch_ >= 0.1f) {
        zoom_by(scene, kZoomStep);
        pinch_ -= 0.1f;
      }
      while (pinch_ <= -0.1f) {
        zoom_by(scene, 1.0f / kZoomStep);
        pinch_ += 0.1f;
      }
      return Action::none;
    case SDL_FINGERDOWN:
      finger_ = true;
      // Finger positions come as fractions of the window, so they are multiplied by the output
      // size in pixels and not by ppp_.
      press(scene, {e.tfinger.x * static_cast<float>(w_), e.tfinger.y * static_cast<float>(h_)},
            static_cast<std::int64_t>(e.tfinger.fingerId));
      finger_ = false;
      return Action::none;
    case SDL_FINGERMOTION:
      finger_ = true;
      drag(scene, {e.tfinger.x * static_cast<float>(w_), e.tfinger.y * static_cast<float>(h_)},
           static_cast<std::int64_t>(e.tfinger.fingerId));
      finger_ = false;
      return Action::none;
    case SDL_FINGERUP:
      finger_ = true;
      release(scene, {e.tfinger.x * static_cast<float>(w_), e.tfinger.y * static_cast<float>(h_)},
              static_cast<std::int64_t>(e.tfinger.fingerId));
      finger_ = false;
      return Action::none;
    case SDL_CONTROLLERDEVICEADDED:
      // In this event which is a device index, while in the removal event it is an instance id,
      // hence the different lookup there.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      return Action::none;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          // The controllers share one pad_ value, so it is zeroed lest the hero keep walking after
          // the unplugging. The break is needed because erase invalidates the iterator.
          pad_ = {};
          break;
        }
      }
      return Action::none;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_B:
          press_escape(scene);
          break;
        case SDL_CONTROLLER_BUTTON_A:
          activate_focus(scene);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          move_focus(scene, -1);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          move_focus(scene, 1);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          sideways(scene, -1);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          sideways(scene, 1);
          break;
        default:
          break;
      }
      return Action::none;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad_.x = axis(e.caxis.value);
      // SDL reports down as positive, while the stick value has up positive. Each event carries
      // one axis, so the other keeps its last value.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad_.y = -axis(e.caxis.value);
      return Action::none;
    default:
      break;
  }
  return Action::none;
}

}  // namespace ck::frontend
