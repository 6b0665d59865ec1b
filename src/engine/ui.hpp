// The user interface as data: a canvas, anchored rectangles, labels, images, buttons, sliders,
// input fields, groups, world-space text and the pointer hit test. A front end draws these; the
// game sets them.
//
// Canvas units have their origin at the lower-left corner of the canvas, x to the right and y up.
// Objects are drawn parents before children; siblings in the order of their stacking layer
// (UiRect::layer), and within one layer in hierarchy order, so what comes later is on top. The
// pointer meets the same order (each_stacked_child is the one rule for both).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/method_binding.hpp"
#include "engine/rich_text.hpp"
#include "engine/scene.hpp"

namespace ck::engine {

// The root of a user interface. Its size in canvas units is the reference resolution scaled to
// the window: the canvas keeps the reference width, height or a blend of both (log-space, by
// match_width_or_height), and the other side follows the window's shape.
class Canvas : public Component {
 public:
  Vec2 reference_resolution{1920.0f, 1080.0f};
  float match_width_or_height = 0.5f;  // 0: keep the width, 1: keep the height
  int sorting_order = 0;
  // The player's interface scale on top of the fit: 1.25 draws every widget a quarter larger.
  float ui_scale = 1.0f;
  // The fewest pixels per canvas unit (0: no floor): the readable size an automatic scale keeps
  // on a small window.
  float min_scale = 0.0f;
  // The canvas never has fewer units than this on either side, so the layout (built to fit it)
  // stays whole in the window at every scale; this bound wins over min_scale.
  Vec2 min_size{1000.0f, 500.0f};
  // The same bound on a window taller than wide, where the widgets take their tall placements
  // (UiRect::tall): a phone held upright.
  Vec2 min_size_tall{480.0f, 800.0f};
  // The least a page is drawn at, in output pixels (0: no floor; a touch screen sets them): its
  // text this tall and its buttons this wide and tall. A page that would have to shrink past them
  // to lie whole in the window stops there (or grows to them), and scrolls instead (scroll_page).
  float readable_text_pixels = 0.0f;
  float finger_pixels = 0.0f;

  // Pixels per canvas unit for a window of this size; 1 for an empty window.
  float scale_for(int window_w, int window_h) const;
  // Pixels per canvas unit with these scales on a window of this size: the fit times `ui_scale`,
  // at least `min_scale`, at most what keeps min_size units on screen.
  float scale_with(float ui_scale, float min_scale, int window_w, int window_h) const;
  // Fits the canvas to the window: sets the scale and the canvas size, and shrinks each page
  // (a child of the canvas with a Panel) that would not lie whole in it (UiRect::fit).
  void fit_window(int window_w, int window_h);

  // The canvas size in canvas units: the reference resolution until fitted.
  Vec2 size() const { return fitted_ ? size_ : reference_resolution; }
  float scale() const { return fitted_ ? scale_ : 1.0f; }
  Rect rect() const { return Rect{{}, size()}; }
  // Between window pixels (origin top-left, y down) and canvas units.
  Vec2 window_to_canvas(Vec2 pixel) const;
  Vec2 canvas_to_window(Vec2 point) const;
  // Whether the last fitted window was taller than wide (the widgets lie in their tall places).
  bool tall() const { return tall_; }

  // The shown page (a child of the canvas with a Panel) under `canvas_point` that is larger than
  // the canvas and so can scroll; null when there is none. With `within`, only that page counts.
  GameObject* scrollable_page_at(Vec2 canvas_point, const GameObject* within = nullptr) const;
  // Moves a page by `by` canvas units as far as its reach allows: a page larger than the canvas
  // leaves no gap between its edge and the canvas's, one that fits does not move. Returns whether
  // it moved.
  bool scroll_page(GameObject& page, Vec2 by);
  // How far a page may scroll from where it is built, each way: min and max of UiRect::scroll.
  Rect scroll_reach(const GameObject& page) const;

 private:
  void fit_pages();
  // The fit at which the shown page's smallest text and button reach the readable floor.
  float readable_fit(const GameObject& page) const;
  // A page's way out (its Panel::close) stays in the canvas however far the page is scrolled: it
  // moves in from the edge it would pass.
  void keep_way_out_shown(GameObject& page);
  void arrange(bool tall);

  bool fitted_ = false;
  bool tall_ = false;
  Vec2 size_;
  float scale_ = 1.0f;
};

// The stacking layers of a canvas's pages, from the bottom. The front end draws its own on-screen
// stick and edge markers over the HUD, under everything above it.
enum class UiLayer : int {
  hud = 0,
  panels = 10,         // the NPCs' panels, the hero's details, a blessing's offers
  toasts = 20,         // over the panels, so that a refusal is read where it was caused
  pages = 30,          // modal pages: start, game over, victory, the pause menu
  pause_pages = 40,    // the pause menu's own pages, over the menu that opened them
  confirmations = 50,  // a question over the page that asked it
};

// Where a rectangle lies in its parent: its anchors, pivot, anchored position and size.
struct UiPlacement {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;
  Vec2 size_delta{100.0f, 100.0f};
};

// A rectangle anchored in its parent's rectangle (the nearest ancestor with a UiRect, or the
// canvas). Anchors are fractions of the parent; the pivot is a fraction of this rectangle.
// With both anchors at one point the rectangle is size_delta big, its pivot placed at
// anchored_position from that point. With anchors apart it stretches with the parent, and
// size_delta is what it has more than the anchors span.
class UiRect : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // The anchored position is the object's local position, so moving a widget's transform (a
  // drifting toast, a panel placed under a parent) moves the widget.
  Vec2 anchored_position() const { return game_object().transform.position.xy(); }
  void set_anchored_position(Vec2 p) {
    game_object().transform.position.x = p.x;
    game_object().transform.position.y = p.y;
  }
  Vec2 size_delta{100.0f, 100.0f};
  // Where the object stacks among its siblings (a UiLayer, or any number between).
  int layer = 0;
  // Draws the rectangle and everything under it this much smaller (its offset and size, and its
  // children's, text included), about its anchor. The canvas sets it on a page too large for the
  // window (Canvas::fit_window); 1: as built.
  float fit = 1.0f;
  void set_layer(UiLayer l) { layer = static_cast<int>(l); }

  // How far a page larger than the canvas is scrolled from where it lies, in canvas units. The
  // canvas keeps it within reach (Canvas::scroll_page) and starts a page shown anew at its top
  // edge; it moves a page's close button by as much the other way where the page's scroll would
  // take it off the canvas.
  Vec2 scroll;

  // Where the rectangle lies on a canvas taller than wide (none: where it was built). The canvas
  // moves it there and back as the window changes shape (Canvas::fit_window).
  std::optional<UiPlacement> tall;
  UiPlacement placement() const {
    return {anchor_min, anchor_max, pivot, anchored_position(), size_delta};
  }
  void place(const UiPlacement& p) {
    anchor_min = p.anchor_min;
    anchor_max = p.anchor_max;
    pivot = p.pivot;
    set_anchored_position(p.position);
    size_delta = p.size_delta;
  }
  // Takes the tall placement (keeping the built one) or goes back to the built one.
  void place_for(bool tall_canvas) {
    if (!tall) return;
    if (tall_canvas && !wide_) {
      wide_ = placement();
      place(*tall);
    } else if (!tall_canvas && wide_) {
      place(*wide_);
      wide_.reset();
    }
  }

  // Anchors spread over the whole parent, the rectangle filling it.
  void stretch_full() {
    anchor_min = {0.0f, 0.0f};
    anchor_max = {1.0f, 1.0f};
    set_anchored_position({});
    size_delta = {};
  }

  // The rectangle in canvas units. On the canvas's own object: the canvas rectangle.
  Rect screen_rect(const Canvas& canvas) const;

 private:
  friend class Canvas;
  std::optional<UiPlacement> wide_;  // the built placement, while the tall one is taken
  bool shown_at_fit_ = false;        // the page was shown when the canvas last fitted it
};

// How much smaller the object is drawn than built: the product of UiRect::fit over it and its
// ancestors.
float fit_of(const GameObject& o);

// The rectangle inside `parent` for these anchors; the core of UiRect::screen_rect.
Rect anchored_rect(const Rect& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                   Vec2 anchored_position, Vec2 size_delta);

enum class TextAlign {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right,
};

// A label. What changes its drawing goes through setters, which bump revision() when the value
// really changes, so a front end can keep the drawn text until the revision moves.
class Text : public Component {
 public:
  TextAlign alignment = TextAlign::upper_left;

  const std::string& text() const { return text_; }
  int font_size() const { return font_size_; }
  Color color() const { return color_; }
  bool rich_text() const { return rich_text_; }
  std::uint64_t revision() const { return revision_; }

  void set_text(std::string_view text);
  void set_font_size(int size);
  void set_color(Color color);
  void set_rich_text(bool on);

  // The styled runs to draw: the parsed tags, or the text as one run when rich text is off.
  std::vector<TextRun> runs() const;
  // The characters shown, without tags.
  std::string plain_text() const;

 private:
  std::string text_;
  int font_size_ = 14;
  Color color_;
  bool rich_text_ = true;
  std::uint64_t revision_ = 0;
};

enum class ImageType { simple, sliced, filled };
enum class FillMethod { horizontal, vertical, radial };

class Image : public Component {
 public:
  std::string sprite;  // empty: a plain rectangle of `color`
  Color color;         // tint
  ImageType type = ImageType::simple;
  FillMethod fill_method = FillMethod::horizontal;
  float fill_amount = 1.0f;  // the shown part of a filled image, 0..1
  bool raycast_target = true;

  // Sets fill_amount clamped to 0..1 (not-a-number: 0).
  void set_fill(float amount);
};

// Fades and locks the object and everything below it; only enabled groups count.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks_raycasts = true;  // false: the pointer passes through the group's objects
};

// The product of the alphas of the object's and its ancestors' groups.
float effective_alpha(const GameObject& object);
// False when one of the object's or its ancestors' groups is not interactable.
bool groups_interactable(const GameObject& object);

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<BoundMethod> on_click;

  template <class T, class U>
  void bind(T& component, void (U::*method)(), std::string_view method_name) {
    on_click.emplace_back(component, method, method_name);
  }

  // Interactable, enabled, shown, and no group above it non-interactable.
  bool can_click() const;
  // Calls the bound methods (skipping those whose component is gone) when the button can be
  // clicked; returns whether it could.
  bool click();
};

// A page of the interface the front end treats as one. While a modal panel is shown it takes every
// click and key: nothing beneath it answers. Escape presses `close` when the panel has one (the
// panel's own way out, so whatever its game code does on closing still happens); a panel without
// one is never hidden by Escape, so nothing is lost that the player cannot bring back.
class Panel : public Component {
 public:
  bool modal = false;
  Ref<Button> close;
};

// What a widget does (and costs), shown beside the pointer while it rests on the widget.
class Tooltip : public Component {
 public:
  std::string text;
};

class Slider : public Component {
 public:
  float min_value = 0.0f;
  float max_value = 1.0f;
  bool whole_numbers = false;
  bool interactable = true;  // false: a bar that only shows a value
  std::vector<std::function<void(float)>> on_value_changed;

  // The value, within the current range.
  float value() const;
  // Clamps (and rounds ties to even, for whole numbers) the value; calls on_value_changed when it
  // changes. Not-a-number is ignored.
  void set_value(float v);
  void set_value_without_notify(float v);
  // The value as a fraction of the range; 0 for an empty range.
  float normalized() const;
  void set_normalized(float t);
  // Dragging: the value under `point` on a horizontal slider drawn in `rect`.
  void drag_to(const Rect& rect, Vec2 point);
  // One step by keys or a gamepad: a twentieth of the range, or 1 for whole numbers.
  void step(int direction);
  // Interactable, enabled, shown, and no group above it non-interactable.
  bool can_drag() const;

 private:
  float value_ = 0.0f;
};

enum class ContentType { standard, integer_number, decimal_number };

// A text box. Text set or typed is checked character by character against the content type;
// characters it does not allow are dropped, and the text is cut at character_limit characters
// (UTF-8 code points). Number fields also take full-width digits, '－' and '．' from an IME.
class InputField : public Component {
 public:
  ContentType content_type = ContentType::standard;
  int character_limit = 0;  // 0: no limit
  bool multi_line = false;  // standard fields only; otherwise line breaks are dropped
  bool interactable = true;
  std::string placeholder;
  bool focused = false;
  std::vector<std::function<void(const std::string&)>> on_value_changed;
  std::vector<std::function<void(const std::string&)>> on_end_edit;

  const std::string& text() const { return text_; }
  // Returns whether the text changed; on_value_changed is called when it did.
  bool set_text(std::string_view text);
  void set_text_without_notify(std::string_view text);
  // Typing at the end of the text, and deleting its last character.
  bool type_text(std::string_view typed) { return set_text(text_ + std::string(typed)); }
  bool backspace();

  void focus() { focused = interactable && is_active_and_enabled(); }
  // Ends editing: unfocuses and calls on_end_edit with the text.
  void end_edit();

  // `text` as this field would hold it.
  std::string validate(std::string_view text) const;

 private:
  std::string text_;
};

// A quantity typed by the player: a whole number from 0 to `max`, spaces around it allowed.
// On refusal returns none and sets `error` to a message for the developer log.
std::optional<long long> parse_quantity(std::string_view text, std::string& error,
                                        long long max = 999'999'999);

// Text drawn in the world (damage numbers, names over heads), at its object's position.
class WorldText : public Component {
 public:
  std::string text;
  Color color;
  float font_size = 0.5f;  // world units
  int sorting_order = 0;
  TextAlign alignment = TextAlign::middle_center;

  // Sets the colour from "#FF8000", "#F80", "#FF800080" or a name; false, colour kept, otherwise.
  bool set_color_html(std::string_view html);
};

// The stacking layer of `o` among its siblings: its UiRect's layer, 0 without one.
int stacking_layer(const GameObject& o);

// Calls f(child) for every live child of `o` in stacking order: by layer from the bottom, and in
// hierarchy order within a layer. Drawing, the hit test and the search for the topmost page all
// walk the interface through this. Allocates nothing.
template <class F>
void each_stacked_child(const GameObject& o, F&& f) {
  bool any = false;
  int done = 0;
  for (;;) {
    bool found = false;
    int next = 0;
    for (const ObjectRef& child : o.children())
      if (const GameObject* c = child.try_get()) {
        const int l = stacking_layer(*c);
        if ((!any || l > done) && (!found || l < next)) {
          next = l;
          found = true;
        }
      }
    if (!found) return;
    for (const ObjectRef& child : o.children())
      if (GameObject* c = child.try_get(); c && stacking_layer(*c) == next) f(*c);
    any = true;
    done = next;
  }
}

// The topmost shown raycast target under `canvas_point` (a Button, a Slider, or an Image with
// raycast_target), whatever it belongs to; null when the point is over nothing. With `within`
// only that object and what lies under it count.
const GameObject* topmost_at(const Canvas& canvas, Vec2 canvas_point,
                             const GameObject* within = nullptr);

// The button or draggable slider under `canvas_point`, or null. The pointer meets the topmost
// shown target on the canvas: a Button, a Slider, or an Image with raycast_target (as part of the
// nearest Button or Slider above it, if any). Groups that do not block raycasts let it through; a
// button that cannot be clicked still catches it, so nothing beneath fires. With `within` only
// that object and what lies under it count (a modal page).
GameObject* pick_button(Scene& scene, const Canvas& canvas, Vec2 canvas_point,
                        const GameObject* within = nullptr);

}  // namespace ck::engine
