#include "frontend/input_router.hpp"

#include <cmath>
#include <functional>

#include "engine/input.hpp"
#include "engine/presentation.hpp"
#include "frontend/renderer.hpp"

namespace ck::frontend {

using engine::GameObject;
using engine::Vec2;

namespace {

engine::Canvas* canvas_of(engine::Scene& scene, GameObject** object = nullptr) {
  const engine::Presentation* shown = engine::presentation_of(scene);
  engine::Canvas* canvas = shown ? shown->canvas.try_get() : nullptr;
  if (object) *object = canvas ? &canvas->game_object() : nullptr;
  return canvas;
}

// Calls f for every shown object under the canvas, in drawing order.
void each_shown(GameObject& root, const std::function<void(GameObject&)>& f) {
  for (const engine::ObjectRef& child : root.children()) {
    GameObject* o = child.try_get();
    if (!o || !o->active_in_hierarchy()) continue;
    f(*o);
    each_shown(*o, f);
  }
}

int key_index(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_W:
      return 0;
    case SDL_SCANCODE_A:
      return 1;
    case SDL_SCANCODE_S:
      return 2;
    case SDL_SCANCODE_D:
      return 3;
    default:
      return -1;
  }
}

constexpr engine::Key kKeys[4] = {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D};

float axis(Sint16 v) {
  float f = static_cast<float>(v) / 32767.0f;
  return std::fabs(f) < 0.2f ? 0.0f : std::clamp(f, -1.0f, 1.0f);
}

}  // namespace

engine::InputField* focused_field(engine::Scene& scene) {
  engine::InputField* found = nullptr;
  scene.each<engine::InputField>([&](engine::InputField& f) {
    if (f.focused && !found) found = &f;
  });
  return found;
}

bool close_topmost_panel(engine::Scene& scene) {
  GameObject* root = nullptr;
  if (!canvas_of(scene, &root)) return false;
  GameObject* top = nullptr;
  each_shown(*root, [&](GameObject& o) {
    auto* image = o.get_component<engine::Image>();
    if (image && image->sprite == "panel") top = &o;
  });
  // Pinned pages (the start, game-over and victory pages) stay until their own buttons are
  // pressed, and keep what lies beneath them too.
  if (!top || engine::presentation_of(scene)->pinned(*top)) return false;
  top->set_active(false);
  return true;
}

InputRouter::~InputRouter() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void InputRouter::set_output(int w, int h, float pixels_per_point) {
  w_ = w;
  h_ = h;
  ppp_ = pixels_per_point;
}

Vec2 InputRouter::stick() const {
  return stick_pointer_ != kNoPointer ? drag_ : pad_;
}

void InputRouter::apply(engine::Scene& scene) const {
  engine::Input& in = scene.input();
  const bool typing = focused_field(scene) != nullptr;
  for (int i = 0; i < 4; ++i) in.set_held(kKeys[i], held_[static_cast<std::size_t>(i)] && !typing);
  Vec2 s = stick();
  in.set_stick(s.x, s.y);
}

void InputRouter::sync_text_input(engine::Scene& scene) {
  engine::InputField* field = focused_field(scene);
  if (field && !text_input_on_) {
    GameObject* root = nullptr;
    engine::Canvas* canvas = canvas_of(scene, &root);
    if (auto* rect = field->get_component<engine::UiRect>(); rect && canvas) {
      engine::Rect r = rect->screen_rect(*canvas);
      Vec2 tl = canvas->canvas_to_window({r.min.x, r.max.y}) / ppp_;
      Vec2 size = (r.max - r.min) * canvas->scale() / ppp_;
      SDL_Rect box{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(size.x),
                   static_cast<int>(size.y)};
      SDL_SetTextInputRect(&box);
    }
    SDL_StartTextInput();
    text_input_on_ = true;
    held_.fill(false);
  } else if (!field && text_input_on_) {
    SDL_StopTextInput();
    text_input_on_ = false;
    composition_.clear();
  } else if (!field && SDL_IsTextInputActive()) {
    SDL_StopTextInput();  // SDL starts it by itself on some platforms
  }
}

void InputRouter::press(engine::Scene& scene, Vec2 p, std::int64_t pointer) {
  StickLayout l = stick_layout(w_, h_);
  Vec2 d = p - l.center;
  if (std::sqrt(d.x * d.x + d.y * d.y) <= l.radius * 1.2f) {
    stick_pointer_ = pointer;
    drag(p, pointer);
    return;
  }
  GameObject* root = nullptr;
  engine::Canvas* canvas = canvas_of(scene, &root);
  if (!canvas || !root->active_in_hierarchy()) return;
  canvas->fit_window(w_, h_);
  Vec2 point = canvas->window_to_canvas(p);
  // An input field takes the press first: it gets the focus.
  engine::InputField* hit = nullptr;
  each_shown(*root, [&](GameObject& o) {
    auto* f = o.get_component<engine::InputField>();
    auto* r = o.get_component<engine::UiRect>();
    if (f && r && f->interactable && f->enabled() && r->screen_rect(*canvas).contains(point))
      hit = f;
  });
  engine::InputField* focused = focused_field(scene);
  if (focused && focused != hit) focused->end_edit();
  if (hit) {
    hit->focus();
    return;
  }
  if (GameObject* b = engine::pick_button(scene, *canvas, point))
    if (auto* button = b->get_component<engine::Button>()) button->click();
}

void InputRouter::drag(Vec2 p, std::int64_t pointer) {
  if (pointer != stick_pointer_) return;
  StickLayout l = stick_layout(w_, h_);
  float reach = l.radius * 0.6f;
  Vec2 v{(p.x - l.center.x) / reach, -(p.y - l.center.y) / reach};
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len > 1.0f) v = v / len;
  drag_ = v;
}

void InputRouter::release(std::int64_t pointer) {
  if (pointer != stick_pointer_) return;
  stick_pointer_ = kNoPointer;
  drag_ = {};
}

Action InputRouter::handle(const SDL_Event& e, engine::Scene& scene) {
  constexpr std::int64_t kMouse = -1;
  switch (e.type) {
    case SDL_QUIT:
      return Action::quit;
    case SDL_KEYDOWN: {
      SDL_Scancode s = e.key.keysym.scancode;
      if (s == SDL_SCANCODE_F11 || ((s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) &&
                                    (e.key.keysym.mod & KMOD_ALT)))
        return Action::toggle_fullscreen;
      if (s == SDL_SCANCODE_F12) return e.key.repeat ? Action::none : Action::screenshot;
      if (engine::InputField* f = focused_field(scene)) {
        if (s == SDL_SCANCODE_BACKSPACE && composition_.empty()) f->backspace();
        if (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER || s == SDL_SCANCODE_ESCAPE)
          f->end_edit();
        return Action::none;
      }
      if (s == SDL_SCANCODE_ESCAPE && !e.key.repeat) close_topmost_panel(scene);
      if (int k = key_index(s); k >= 0) held_[static_cast<std::size_t>(k)] = true;
      return Action::none;
    }
    case SDL_KEYUP:
      if (int k = key_index(e.key.keysym.scancode); k >= 0)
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
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      press(scene, Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * ppp_,
            kMouse);
      return Action::none;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      drag(Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} * ppp_, kMouse);
      return Action::none;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      release(kMouse);
      return Action::none;
    case SDL_FINGERDOWN:
      press(scene, {e.tfinger.x * static_cast<float>(w_), e.tfinger.y * static_cast<float>(h_)},
            static_cast<std::int64_t>(e.tfinger.fingerId));
      return Action::none;
    case SDL_FINGERMOTION:
      drag({e.tfinger.x * static_cast<float>(w_), e.tfinger.y * static_cast<float>(h_)},
           static_cast<std::int64_t>(e.tfinger.fingerId));
      return Action::none;
    case SDL_FINGERUP:
      release(static_cast<std::int64_t>(e.tfinger.fingerId));
      return Action::none;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      return Action::none;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          pad_ = {};
          break;
        }
      }
      return Action::none;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad_.x = axis(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad_.y = -axis(e.caxis.value);
      return Action::none;
    default:
      break;
  }
  return Action::none;
}

}  // namespace ck::frontend
