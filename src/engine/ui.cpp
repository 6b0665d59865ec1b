/*
 * Computes where widgets lie on a canvas, which one the pointer meets, and how buttons, sliders
 * and input fields change and report their values. Rectangles are not stored: each query climbs
 * from a widget through its parents to the canvas, so a moved ancestor takes effect at the next
 * query. Fitting to a window settles scale and size first, then the tall or built placements, then
 * each page's fit and scroll, since each step measures with the results of the one before. The
 * setters that notify store the new value first, tell the scene's input tap when one is set and no
 * frame is running, and then run their callbacks.
 */
#include "engine/ui.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/journal.hpp"

namespace ck::engine {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The rectangle a UiRect on `object` is anchored in.
Rect parent_rect(const GameObject& object, const Canvas& canvas) {
  // Parents without a UiRect are passed over, so a plain grouping object does not affect the
  // layout. This and UiRect::screen_rect call each other, one level up each time, until the canvas
  // ends the climb.
  for (const GameObject* o = object.parent().try_get(); o; o = o->parent().try_get()) {
    if (o->get_component<Canvas>()) break;
    if (const UiRect* r = o->get_component<UiRect>()) return r->screen_rect(canvas);
  }
  return canvas.rect();
}

// A disabled group counts as no group at all, for alpha, locking and raycasts alike.
const CanvasGroup* group_of(const GameObject& o) {
  const CanvasGroup* g = o.get_component<CanvasGroup>();
  return g && g->enabled() ? g : nullptr;
}

// Judges by the lead byte alone: the bytes after it are not checked, and the caller must cut the
// length to what is left of the text.
std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // a stray byte counts as one character
}

// Full-width digits, minus and full stop as typed through an IME, as ASCII; 0 otherwise.
char ascii_from_full_width(std::string_view ch) {
  // U+FF0D '－', U+FF0E '．', U+FF10..U+FF19 '０'..'９' are EF BC 8D / 8E / 90..99.
  if (ch.size() != 3 || static_cast<unsigned char>(ch[0]) != 0xEF ||
      static_cast<unsigned char>(ch[1]) != 0xBC)
    return 0;
  // The third byte picks the character: for '５' (EF BC 95) it is 0x95, and 0x95 - 0x90 = 5 gives
  // '5'.
  auto last = static_cast<unsigned char>(ch[2]);
  if (last == 0x8D) return '-';
  if (last == 0x8E) return '.';
  if (last >= 0x90 && last <= 0x99) return static_cast<char>('0' + (last - 0x90));
  return 0;
}

struct Hit {
  const GameObject* object = nullptr;
};

// Visits parents before children and siblings from the bottom up, and each hit overwrites the
// last, so what remains is the topmost. An inactive object or a group that lets raycasts through
// drops its whole subtree, but a child outside its parent's rectangle can still be hit.
void pick_in(const GameObject& o, const Canvas& canvas, Vec2 p, Hit& top) {
  if (!o.active_in_hierarchy()) return;
  if (const CanvasGroup* g = group_of(o); g && !g->blocks_raycasts) return;
  if (const UiRect* rect = o.get_component<UiRect>(); rect && rect->enabled()) {
    const Button* b = o.get_component<Button>();
    const Slider* s = o.get_component<Slider>();
    const Image* img = o.get_component<Image>();
    // A slider that only shows a value is no target by itself, whereas a button that is not
    // interactable still is.
    bool target = (b && b->enabled()) || (s && s->enabled() && s->interactable) ||
                  (img && img->enabled() && img->raycast_target);
    if (target && rect->screen_rect(canvas).contains(p)) top.object = &o;
  }
  each_stacked_child(o, [&](const GameObject& c) { pick_in(c, canvas, p, top); });
}

}  // namespace

// ---- Canvas ------------------------------------------------------------------------------------

float Canvas::scale_for(int window_w, int window_h) const {
  if (window_w <= 0 || window_h <= 0 || reference_resolution.x <= 0.0f ||
      reference_resolution.y <= 0.0f)
    return 1.0f;
  // Blending logarithms makes doubling one side weigh as much as halving the other. A 3840x1080
  // window on a 1920x1080 reference has log_w = 1 and log_h = 0; a match of 0.5 gives 2^0.5, about
  // 1.41.
  float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
  float log_w = std::log2(static_cast<float>(window_w) / reference_resolution.x);
  float log_h = std::log2(static_cast<float>(window_h) / reference_resolution.y);
  return std::exp2(log_w + (log_h - log_w) * m);
}

float Canvas::scale_with(float ui, float floor, int window_w, int window_h) const {
  const float fit = scale_for(window_w, window_h);
  if (window_w <= 0 || window_h <= 0 || !(ui > 0.0f)) return fit;
  // The floor is applied before the cap below, so the cap wins. With the default sizes, an 800x600
  // window fits at about 0.48; a floor of 1 raises that to 1, and the 1000-unit minimum width
  // brings it down to 0.8.
  float s = std::max(fit * ui, floor);
  const Vec2 least = window_h > window_w ? min_size_tall : min_size;
  if (least.x > 0.0f && least.y > 0.0f)
    s = std::min(s, std::min(static_cast<float>(window_w) / least.x,
                             static_cast<float>(window_h) / least.y));
  return s > 0.0f ? s : fit;
}

void Canvas::fit_window(int window_w, int window_h) {
  scale_ = scale_with(ui_scale, min_scale, window_w, window_h);
  if (window_w > 0 && window_h > 0)
    size_ = Vec2{static_cast<float>(window_w), static_cast<float>(window_h)} / scale_;
  else
    size_ = reference_resolution;
  // Must be set before the pages are fitted: until then size() and scale() ignore the values just
  // computed.
  fitted_ = true;
  const bool tall = window_h > window_w;
  // Placements move before pages are measured, because a page's anchors and size may differ
  // between the two shapes.
  if (tall != tall_) arrange(tall);
  fit_pages();
}

// Inactive objects are walked too, so a hidden page already has the right placement when it is
// shown.
void Canvas::arrange(bool tall) {
  tall_ = tall;
  auto walk = [tall](auto& self, GameObject& o) -> void {
    if (UiRect* r = o.get_component<UiRect>()) r->place_for(tall);
    for (const ObjectRef& c : o.children())
      if (GameObject* child = c.try_get()) self(self, *child);
  };
  walk(walk, game_object());
}

void Canvas::fit_pages() {
  const Rect all = rect();
  const bool floors = readable_text_pixels > 0.0f || finger_pixels > 0.0f;
  for (const ObjectRef& child : game_object().children()) {
    GameObject* page = child.try_get();
    UiRect* r = page ? page->get_component<UiRect>() : nullptr;
    if (!r || !page->get_component<Panel>()) continue;
    // Fit and scroll are both cleared so that the page is measured as built; otherwise each
    // fitting would shrink the result of the previous one.
    r->fit = 1.0f;
    const Vec2 scrolled = r->scroll;
    r->scroll = {};
    // The page as built, and the point it shrinks towards (where its anchors are).
    const Rect built = r->screen_rect(*this);
    const Vec2 lo = all.min + mul(r->anchor_min, all.max - all.min);
    const Vec2 hi = all.min + mul(r->anchor_max, all.max - all.min);
    const Vec2 at = (lo + hi) * 0.5f;
    float k = 1.0f;
    // Space is what the canvas has between the anchor point and one edge, need is what the page
    // takes there, and the tightest side decides. A page 1250 wide centred on a 1000-wide canvas
    // needs 625 of 500, so k = 0.8. A side that does not extend past the anchor sets no limit.
    auto room = [&k](float space, float need) {
      if (need > 0.0f && space < need) k = std::min(k, std::max(space, 0.0f) / need);
    };
    room(at.x - all.min.x, at.x - built.min.x);
    room(all.max.x - at.x, built.max.x - at.x);
    room(at.y - all.min.y, at.y - built.min.y);
    room(all.max.y - at.y, built.max.y - at.y);
    const bool shown = page->active_in_hierarchy();
    // Has to run while the page's fit is still 1, as readable_fit measures buttons through
    // screen_rect. The result may exceed 1, which enlarges the page.
    if (floors && shown) k = std::max(k, readable_fit(*page));
    // The lower bound also covers an anchor point on or outside the canvas edge, where k can come
    // out as 0.
    r->fit = std::max(k, 0.05f);
    // Shown anew, a page too large for the canvas starts at its top edge, where it is built
    // across (its middle, for a centred page: where its headings and main buttons are).
    const Rect reach = scroll_reach(*page);
    // With y up, reach.min.y is the downward shift that brings an overhanging top edge to the
    // canvas's top. A page that was already shown keeps its old scroll, clamped below because the
    // new fit may have shortened its reach.
    const Vec2 start = shown && !r->shown_at_fit_ ? Vec2{0.0f, reach.min.y} : scrolled;
    r->scroll = {std::clamp(start.x, reach.min.x, reach.max.x),
                 std::clamp(start.y, reach.min.y, reach.max.y)};
    r->shown_at_fit_ = shown;
    keep_way_out_shown(*page);
  }
}

void Canvas::keep_way_out_shown(GameObject& page) {
  const Panel* panel = page.get_component<Panel>();
  Button* close = panel ? panel->close.try_get() : nullptr;
  UiRect* r = close ? close->game_object().get_component<UiRect>() : nullptr;
  if (!r) return;
  // Clearing the button's own shift first gives its place as the page's scroll alone leaves it, so
  // repeated calls do not add up.
  r->scroll = {};
  const Rect all = rect(), at = r->screen_rect(*this);
  // Returns the shift that brings the span min..max inside lo..hi, or 0 if it is inside already. A
  // button at 730..770 on a canvas 750 high gives -20. If the span is too long for both ends, the
  // lower edge is the one aligned.
  auto into = [](float lo, float hi, float min, float max) {
    if (min < lo) return lo - min;
    if (max > hi) return hi - max;
    return 0.0f;
  };
  r->scroll = {into(all.min.x, all.max.x, at.min.x, at.max.x),
               into(all.min.y, all.max.y, at.min.y, at.max.y)};
}

float Canvas::readable_fit(const GameObject& page) const {
  const float s = scale();
  float need = 0.0f;
  auto walk = [&](auto& self, const GameObject& o) -> void {
    // A hidden child is skipped with everything below it, so its small print does not enlarge the
    // page.
    if (!o.active_self()) return;
    if (const Text* t = o.get_component<Text>(); t && t->enabled() && t->font_size() > 0 &&
                                                 readable_text_pixels > 0.0f && !t->text().empty())
      need = std::max(need, readable_text_pixels / (static_cast<float>(t->font_size()) * s));
    if (const Button* b = o.get_component<Button>(); b && b->enabled() && finger_pixels > 0.0f)
      if (const UiRect* r = o.get_component<UiRect>()) {
        const Rect at = r->screen_rect(*this);
        // The shorter side counts, since both must reach the floor: with finger_pixels 44, a side
        // of 40 units and scale 0.5, the need is 44 / 20 = 2.2.
        const float side = std::min(at.max.x - at.min.x, at.max.y - at.min.y);
        if (side > 0.0f) need = std::max(need, finger_pixels / (side * s));
      }
    for (const ObjectRef& c : o.children())
      if (const GameObject* child = c.try_get()) self(self, *child);
  };
  walk(walk, page);
  return need;
}

Rect Canvas::scroll_reach(const GameObject& page) const {
  const UiRect* r = page.get_component<UiRect>();
  if (!r) return {};
  // The page where it lies unscrolled (a page is a child of the canvas: its fit is its own).
  const Rect all = rect();
  // The current scroll is left out on purpose: the reach is measured from the unscrolled place, as
  // UiRect::scroll is.
  const Rect at = anchored_rect(all, r->anchor_min, r->anchor_max, r->pivot,
                                r->anchored_position() * r->fit, r->size_delta * r->fit);
  // On a canvas 750 high, a page from -125 to 875 gets a vertical reach of -125..125. On an axis
  // where the page lies inside the canvas both limits are 0.
  return {{std::min(0.0f, all.max.x - at.max.x), std::min(0.0f, all.max.y - at.max.y)},
          {std::max(0.0f, all.min.x - at.min.x), std::max(0.0f, all.min.y - at.min.y)}};
}

bool Canvas::scroll_page(GameObject& page, Vec2 by) {
  UiRect* r = page.get_component<UiRect>();
  if (!r) return false;
  const Rect reach = scroll_reach(page);
  const Vec2 next{std::clamp(r->scroll.x + by.x, reach.min.x, reach.max.x),
                  std::clamp(r->scroll.y + by.y, reach.min.y, reach.max.y)};
  if (next.x == r->scroll.x && next.y == r->scroll.y) return false;
  r->scroll = next;
  // The close button moves with the page, so its correction is worked out anew after every scroll.
  keep_way_out_shown(page);
  return true;
}

GameObject* Canvas::scrollable_page_at(Vec2 canvas_point, const GameObject* within) const {
  // The topmost shown page under the point; it scrolls when it is larger than the canvas.
  GameObject* top = nullptr;
  // Pages come from the bottom up, so the last match is the topmost.
  each_stacked_child(game_object(), [&](GameObject& page) {
    if (within && &page != within) return;
    const UiRect* r = page.get_component<UiRect>();
    if (!r || !page.get_component<Panel>() || !page.active_in_hierarchy()) return;
    if (r->screen_rect(*this).contains(canvas_point)) top = &page;
  });
  if (!top) return nullptr;
  // Only the topmost page is asked: if it has no reach the answer is null, even with a scrollable
  // page beneath it.
  const Rect reach = scroll_reach(*top);
  const bool larger =
      reach.min.x < 0.0f || reach.min.y < 0.0f || reach.max.x > 0.0f || reach.max.y > 0.0f;
  return larger ? top : nullptr;
}

Vec2 Canvas::window_to_canvas(Vec2 pixel) const {
  float s = scale();
  // Flips y: at scale 2 on a canvas 500 units high, pixel y 200 becomes 500 - 100 = 400, and
  // canvas_to_window turns 400 back into 200.
  return {pixel.x / s, size().y - pixel.y / s};
}

Vec2 Canvas::canvas_to_window(Vec2 point) const {
  float s = scale();
  return {point.x * s, (size().y - point.y) * s};
}

// ---- UiRect ------------------------------------------------------------------------------------

Rect anchored_rect(const Rect& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                   Vec2 anchored_position, Vec2 size_delta) {
  Vec2 span = parent.max - parent.min;
  Vec2 lo = parent.min + mul(anchor_min, span);
  Vec2 hi = parent.min + mul(anchor_max, span);
  Vec2 one_minus_pivot{1.0f - pivot.x, 1.0f - pivot.y};
  // For anchors 0 and 1 on a parent 1000 wide, a size_delta of -20 with pivot 0.5 gives 10..990, a
  // margin of 10 on each side.
  return Rect{lo + anchored_position - mul(size_delta, pivot),
              hi + anchored_position + mul(size_delta, one_minus_pivot)};
}

float fit_of(const GameObject& o) {
  float k = 1.0f;
  for (const GameObject* at = &o; at; at = at->parent().try_get()) {
    if (at->get_component<Canvas>()) break;
    if (const UiRect* r = at->get_component<UiRect>()) k *= r->fit;
  }
  return k;
}

Rect UiRect::screen_rect(const Canvas& canvas) const {
  if (game_object().get_component<Canvas>()) return canvas.rect();
  // The position and size are in built units, so they need the fits of all ancestors up to the
  // canvas. Scroll is already in canvas units and is added unscaled; an ancestor's scroll arrives
  // through the parent rectangle.
  const float k = fit_of(game_object());
  return anchored_rect(parent_rect(game_object(), canvas), anchor_min, anchor_max, pivot,
                       anchored_position() * k + scroll, size_delta * k);
}

// ---- Text --------------------------------------------------------------------------------------

void Text::set_text(std::string_view text) {
  if (text_ == text) return;
  text_.assign(text);
  ++revision_;
}

void Text::set_font_size(int size) {
  if (font_size_ == size) return;
  font_size_ = size;
  ++revision_;
}

void Text::set_color(Color color) {
  if (color_ == color) return;
  color_ = color;
  ++revision_;
}

void Text::set_rich_text(bool on) {
  if (rich_text_ == on) return;
  rich_text_ = on;
  ++revision_;
}

std::vector<TextRun> Text::runs() const {
  if (rich_text_) return parse_rich_text(text_, color_);
  if (text_.empty()) return {};
  TextRun run;
  run.text = text_;
  run.color = color_;
  return {run};
}

std::string Text::plain_text() const {
  return rich_text_ ? strip_rich_text(text_) : text_;
}

// ---- Image, groups -----------------------------------------------------------------------------

void Image::set_fill(float amount) {
  // Not-a-number is caught first because std::clamp would hand it back unchanged.
  fill_amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

float effective_alpha(const GameObject& object) {
  float alpha = 1.0f;
  // Each alpha is clamped before multiplying, so a group at 2 cannot cancel a parent's 0.5.
  for (const GameObject* o = &object; o; o = o->parent().try_get())
    if (const CanvasGroup* g = group_of(*o)) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  return alpha;
}

bool groups_interactable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent().try_get())
    if (const CanvasGroup* g = group_of(*o); g && !g->interactable) return false;
  return true;
}

// ---- Button ------------------------------------------------------------------------------------

bool Button::can_click() const {
  return interactable && is_active_and_enabled() && groups_interactable(game_object());
}

bool Button::click() {
  if (!can_click()) return false;
  // The tap hears of the click before the bound methods run, so whatever they trigger comes after
  // it.
  if (InputTap* tap = scene().input_tap(); tap && !scene().in_frame()) tap->clicked(game_object());
  // By index: a called method may bind more (they wait for the next click).
  std::size_t n = on_click.size();
  for (std::size_t i = 0; i < n && i < on_click.size(); ++i) on_click[i].call();
  return true;
}

// ---- Slider ------------------------------------------------------------------------------------

float Slider::value() const {
  // The bounds may be given in either order; std::clamp needs them sorted.
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  // Rounds first and clamps second, so the range wins: with whole numbers and a maximum of 2.5,
  // 2.7 rounds to 3 and ends at 2.5.
  return std::clamp(whole_numbers ? round_even(value_) : value_, lo, hi);
}

void Slider::set_value_without_notify(float v) {
  if (std::isnan(v)) return;
  value_ = v;
  // Stores the rounded and clamped result, not the raw input. If the range changes later, value()
  // clamps again on reading and leaves value_ alone.
  value_ = value();
}

void Slider::set_value(float v) {
  // The same value again, already within the range (health bars are set every step): nothing
  // moves and nothing is told.
  if (v == value_ && std::signbit(v) == std::signbit(value_) && value() == value_) return;
  // Compares what readers see, not what is stored: with 80 stored and the maximum since cut to 50,
  // setting 50 updates value_ but notifies no one.
  float before = value();
  set_value_without_notify(v);
  float after = value();
  if (after == before) return;
  if (InputTap* tap = scene().input_tap(); tap && !scene().in_frame())
    tap->slid(game_object(), after);
  std::size_t n = on_value_changed.size();
  for (std::size_t i = 0; i < n && i < on_value_changed.size(); ++i) on_value_changed[i](after);
}

float Slider::normalized() const {
  float range = max_value - min_value;
  // Also works for a reversed range: from 10 down to 0, the value 7 gives (7 - 10) / -10 = 0.3.
  return range == 0.0f ? 0.0f : (value() - min_value) / range;
}

void Slider::set_normalized(float t) {
  if (std::isnan(t)) return;
  set_value(min_value + (max_value - min_value) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::drag_to(const Rect& rect, Vec2 point) {
  const float width = rect.max.x - rect.min.x;
  // A point beyond either end is clamped to that end by set_normalized; a rectangle without width
  // is ignored, which avoids dividing by zero.
  if (width > 0.0f) set_normalized((point.x - rect.min.x) / width);
}

void Slider::step(int direction) {
  const float range = std::fabs(max_value - min_value);
  const float by = whole_numbers ? 1.0f : range / 20.0f;
  // The sign makes a positive direction lead towards max_value even when that is the smaller
  // bound.
  set_value(value() + (max_value >= min_value ? 1.0f : -1.0f) * by * static_cast<float>(direction));
}

bool Slider::can_drag() const {
  return interactable && is_active_and_enabled() && groups_interactable(game_object());
}

// ---- InputField --------------------------------------------------------------------------------

std::string InputField::validate(std::string_view in) const {
  std::string out;
  std::size_t count = 0;
  bool has_point = false;
  for (std::size_t i = 0; i < in.size();) {
    // A multi-byte character cut off at the end of the input is limited to the bytes that are
    // there.
    std::size_t len = std::min(utf8_length(static_cast<unsigned char>(in[i])), in.size() - i);
    std::string_view ch = in.substr(i, len);
    i += len;
    // Only kept characters count towards the limit: an integer field limited to 3 turns "a1b2c34"
    // into "123".
    if (character_limit > 0 && count >= static_cast<std::size_t>(character_limit)) break;
    if (content_type == ContentType::standard) {
      auto c = static_cast<unsigned char>(ch[0]);
      bool line_break = c == '\n' || c == '\r';
      if ((c < 0x20 && !(line_break && multi_line) && c != '\t') || c == 0x7F) continue;
      out.append(ch);
      ++count;
      continue;
    }
    char c = ch.size() == 1 ? ch[0] : ascii_from_full_width(ch);
    // A minus is kept only as the first character and a point only once: "1-2.5.1" becomes "12.51"
    // in a decimal field and "1251" in an integer one. The 0 for an unrecognised character fails
    // all three tests.
    bool ok = (c >= '0' && c <= '9') || (c == '-' && out.empty()) ||
              (c == '.' && content_type == ContentType::decimal_number && !has_point);
    if (!ok) continue;
    if (c == '.') has_point = true;
    out += c;
    ++count;
  }
  return out;
}

void InputField::set_text_without_notify(std::string_view text) {
  text_ = validate(text);
}

bool InputField::set_text(std::string_view text) {
  std::string next = validate(text);
  // Compares after validation, so typing a character the field drops is no change and calls
  // nothing.
  if (next == text_) return false;
  text_ = std::move(next);
  if (InputTap* tap = scene().input_tap(); tap && !scene().in_frame())
    tap->typed(game_object(), text_);
  std::size_t n = on_value_changed.size();
  // Each callback gets the text as it stands at that moment, so if one sets it again, those after
  // it see the newer text.
  for (std::size_t i = 0; i < n && i < on_value_changed.size(); ++i) on_value_changed[i](text_);
  return true;
}

bool InputField::backspace() {
  if (text_.empty()) return false;
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  // The cut has moved back over continuation bytes to the lead byte: "aé" is 61 C3 A9, so it goes
  // from 2 to 1 and leaves "a".
  return set_text(std::string_view(text_).substr(0, cut));
}

void InputField::end_edit() {
  // Cleared before the callbacks, so one that calls focus() again keeps the focus.
  focused = false;
  std::size_t n = on_end_edit.size();
  for (std::size_t i = 0; i < n && i < on_end_edit.size(); ++i) on_end_edit[i](text_);
}

std::optional<long long> parse_quantity(std::string_view text, std::string& error, long long max) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text.empty()) {
    error = "quantity is empty";
    return std::nullopt;
  }
  bool negative = text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  bool all_digits = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
  if (!all_digits) {
    error = "quantity is not a whole number: \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  long long value = 0;
  bool overflow = false;
  for (char c : digits) {
    int d = c - '0';
    // Tests before multiplying, since signed overflow is undefined. With 922337203685477580 so
    // far, a next digit 7 just fits the largest long long and 8 does not.
    if (value > (std::numeric_limits<long long>::max() - d) / 10) {
      overflow = true;
      break;
    }
    value = value * 10 + d;
  }
  // Checked before the size, so a huge negative number is reported as negative; "-0" passes as 0.
  if (negative && (overflow || value != 0)) {
    error = "quantity is negative: " + std::string(text);
    return std::nullopt;
  }
  if (overflow || value > max) {
    error =
        "quantity is too large: " + std::string(text) + " (at most " + std::to_string(max) + ")";
    return std::nullopt;
  }
  error.clear();
  return value;
}

// ---- WorldText, picking ------------------------------------------------------------------------

bool WorldText::set_color_html(std::string_view html) {
  std::optional<Color> c = parse_html_color(html);
  if (!c) return false;
  color = *c;
  return true;
}

int stacking_layer(const GameObject& o) {
  const UiRect* r = o.get_component<UiRect>();
  return r ? r->layer : 0;
}

const GameObject* topmost_at(const Canvas& canvas, Vec2 canvas_point, const GameObject* within) {
  Hit top;
  // The search starts at `within` itself, so raycast settings of groups above it are not
  // consulted.
  pick_in(within ? *within : canvas.game_object(), canvas, canvas_point, top);
  return top.object;
}

GameObject* pick_button(Scene& scene, const Canvas& canvas, Vec2 canvas_point,
                        const GameObject* within) {
  assert(&canvas.scene() == &scene && "the canvas belongs to another scene");
  (void)scene;
  Hit top{topmost_at(canvas, canvas_point, within)};
  if (!top.object) return nullptr;
  // The target is a button or slider, or part of the nearest one above it on the canvas.
  for (const GameObject* o = top.object; o; o = o->parent().try_get()) {
    // The first enabled button met on the way up decides, even if the answer is null: a locked
    // button does not pass the click to one above it. A slider that only shows a value is passed
    // over, so a bar inside a button presses that button.
    if (const Button* b = o->get_component<Button>(); b && b->enabled())
      return b->can_click() ? &b->game_object() : nullptr;
    if (const Slider* s = o->get_component<Slider>(); s && s->enabled() && s->interactable)
      return s->can_drag() ? &s->game_object() : nullptr;
    // Stops only after the canvas's own object has been tested.
    if (o == &canvas.game_object()) break;
  }
  return nullptr;
}

}  // namespace ck::engine
