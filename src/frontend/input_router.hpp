// Turns SDL events into what the game reads: held keys (by scancode), the on-screen stick (mouse,
// finger or a gamepad's left stick), buttons pressed and sliders dragged on the canvas, the
// keyboard and gamepad focus, the view's zoom, and typing into the focused input field. Text
// input is on only while an input field has focus. While a modal page is shown (panels.hpp) it
// takes every click and key: the hero stands and nothing beneath it answers.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace ck::frontend {

enum class Action { none, toggle_fullscreen, screenshot, quit };

// The widgets the renderer draws in their hover, pressed and focused looks.
struct Highlight {
  engine::ObjectRef hovered, pressed, focused;
  engine::Vec2 pointer;  // where the mouse is, in output pixels
};

class InputRouter {
 public:
  InputRouter() = default;
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The output's size in pixels and how many output pixels a window point is (high DPI).
  void set_output(int w, int h, float pixels_per_point = 1.0f);
  // Handles one event; what it asks of the window is returned.
  Action handle(const SDL_Event& e, engine::Scene& scene);
  // Writes the held keys and the stick into the scene's input.
  void apply(engine::Scene& scene) const;
  // Starts or stops SDL's text input to match the focused field, placing the input method's
  // window at the field.
  void sync_text_input(engine::Scene& scene);

  // The stick's values, each -1..1 (y up): the dragged stick, else the gamepad's.
  engine::Vec2 stick() const;
  const std::string& composition() const { return composition_; }
  Highlight highlight() const;
  // True while a pointer holds a slider: the settings it changes are stored on release.
  bool dragging_slider() const;

  // How far past a button's edge, in window points, a finger's press still takes it: small
  // buttons on a phone's touch screen are hard to hit with a fingertip. 0 (the default): none.
  float finger_reach_points = 0.0f;

  // A press at output pixel `p`: the stick, an input field, a button (which fires on release
  // over it) or a slider (which follows the pointer until release). On a page larger than the
  // window, a press that moves a fingertip's width drags the page instead, and presses nothing.
  void press(engine::Scene& scene, engine::Vec2 p, std::int64_t pointer);
  void drag(engine::Scene& scene, engine::Vec2 p, std::int64_t pointer);
  void release(engine::Scene& scene, engine::Vec2 p, std::int64_t pointer);
  // The wheel over a page larger than the window scrolls it (`notches` up and to the right are
  // positive); elsewhere it zooms the view.
  void wheel(engine::Scene& scene, engine::Vec2 notches);

 private:
  static constexpr std::int64_t kNoPointer = INT64_MIN;
  struct Held {
    std::int64_t pointer;
    engine::ObjectRef target;  // empty once the press became a scroll
    engine::ObjectRef page;    // the page larger than the window it began on, if any
    engine::Vec2 last;         // where the pointer was, in output pixels
    engine::Vec2 moved;        // how far it has gone since the press, in output pixels
    bool scrolling = false;
  };
  // The page a widget lies on (the canvas's child above it), scrolled to show the widget whole.
  void scroll_into_view(engine::Scene& scene, engine::GameObject& widget);
  engine::GameObject* pick(engine::Scene& scene, engine::Vec2 p) const;
  // The button or slider under `p`, or for a finger the nearest within its reach.
  engine::GameObject* pick_for(engine::Scene& scene, engine::Vec2 p) const;
  // True when what lies at output pixel `p` belongs to a page stacked over the HUD.
  bool over_hud(engine::Scene& scene, engine::Vec2 p) const;
  Held* held_by(std::int64_t pointer);
  // Moves the keyboard and gamepad focus by `by` through the topmost page's buttons and sliders.
  void move_focus(engine::Scene& scene, int by);
  // Left and right: a focused slider steps, otherwise the focus moves.
  void sideways(engine::Scene& scene, int by);
  void activate_focus(engine::Scene& scene);
  void zoom_by(engine::Scene& scene, float factor);
  // The button bound to the key, pressed; false when none answered.
  bool press_hotkey(engine::Scene& scene, SDL_Scancode s);

  std::array<bool, 4> held_{};
  int w_ = 1280, h_ = 720;
  float ppp_ = 1.0f;
  bool finger_ = false;  // the event being handled is a finger's
  std::int64_t stick_pointer_ = kNoPointer;
  engine::Vec2 drag_;
  engine::Vec2 pad_;
  std::vector<SDL_GameController*> pads_;
  std::string composition_;
  bool text_input_on_ = false;
  std::vector<Held> presses_;
  engine::ObjectRef hovered_, focused_;
  engine::Vec2 pointer_;
  float pinch_ = 0.0f;  // pinch distance not yet turned into zoom steps
};

// The input field that has focus, shown and enabled; null when none.
engine::InputField* focused_field(engine::Scene& scene);

}  // namespace ck::frontend
