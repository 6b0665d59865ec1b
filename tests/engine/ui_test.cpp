#include "engine/ui.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ck::engine {
namespace {

// Uses EXPECT rather than ASSERT, so one run reports every edge that is off. `what` names the
// table row in the failure message.
void expect_rect(const Rect& r, Vec2 min, Vec2 max, const std::string& what = "") {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

// Counts into an int outside itself, so a test can still read the count after it is freed.
struct Counter : Component {
  // Has to be set before hit() runs, because hit() dereferences it unchecked. The int must outlive
  // the last click.
  int* hits = nullptr;
  void hit() { ++*hits; }
};

// A canvas and helpers to place elements on it by their lower-left corner.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() {
    root = scene.create("canvas");
    canvas = &root->add_component<Canvas>();
  }

  // With both anchors and the pivot at zero, the anchored position is the offset from the parent's
  // lower-left corner to the element's own, and size_delta is the whole size. An element at {10,
  // 10} sized {20, 20} therefore covers 10 to 30 on both axes of its parent.
  ObjectRef element(const char* name, ObjectRef parent, Vec2 corner, Vec2 size) {
    ObjectRef o = scene.create(name, {}, parent);
    UiRect& r = o->add_component<UiRect>();
    r.anchor_min = r.anchor_max = r.pivot = {0.0f, 0.0f};
    r.set_anchored_position(corner);
    r.size_delta = size;
    return o;
  }
  ObjectRef button(const char* name, ObjectRef parent, Vec2 corner, Vec2 size) {
    ObjectRef o = element(name, parent, corner, size);
    o->add_component<Button>();
    return o;
  }
  GameObject* pick(Vec2 p) { return pick_button(scene, *canvas, p); }

  Scene scene;
  ObjectRef root;
  Canvas* canvas = nullptr;
};

// ---- rectangles and the canvas -----------------------------------------------------------------

TEST(AnchoredRect, PointAnchorsAndStretching) {
  const Rect screen{{0, 0}, {1920, 1080}};
  struct Case {
    const char* what;
    Rect parent;
    Vec2 anchor_min, anchor_max, pivot, position, size_delta;
    Vec2 min, max;
  };
  // The size is the span between the anchors plus size_delta, and the position offsets the pivot
  // from its place in that span. For the top-right case the anchor is (1920, 1080), the pivot
  // lands on (1910, 1070), and taking off 200 by 100 gives the lower-left corner (1710, 970). For
  // the shrunk and moved case the width is 1920 - 100 = 1820, starting at x = 10 and so ending at
  // 1830.
  const Case cases[] = {
      {"centred",
       screen,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       {910, 515},
       {1010, 565}},
      {"top-right corner, pivot at its corner",
       screen,
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {200, 100},
       {1710, 970},
       {1910, 1070}},
      {"lower-left, moved",
       screen,
       {0, 0},
       {0, 0},
       {0, 0},
       {20, 30},
       {100, 40},
       {20, 30},
       {120, 70}},
      {"stretched with insets",
       screen,
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -20},
       {20, 10},
       {1900, 1070}},
      {"a bar across the top",
       screen,
       {0, 1},
       {1, 1},
       {.5f, 1},
       {0, -5},
       {0, 60},
       {0, 1015},
       {1920, 1075}},
      {"stretched, pivot at the left, shrunk and moved",
       screen,
       {0, 0},
       {1, 1},
       {0, 0},
       {10, 0},
       {-100, 0},
       {10, 0},
       {1830, 1080}},
      {"inside a parent away from the origin",
       Rect{{100, 200}, {300, 400}},
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {20, 20},
       {190, 290},
       {210, 310}},
      {"half the parent's width",
       Rect{{100, 200}, {300, 400}},
       {0, 0},
       {.5f, 1},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {100, 200},
       {200, 400}},
  };
  for (const Case& c : cases)
    expect_rect(
        anchored_rect(c.parent, c.anchor_min, c.anchor_max, c.pivot, c.position, c.size_delta),
        c.min, c.max, c.what);
}

// No scene frame runs between the changes and the checks, so screen_rect has to give the right
// answer straight after a field is set or the window is fitted.
TEST_F(CanvasTest, RectsFollowTheirUiRectParentsAndTheWindowShape) {
  ObjectRef panel = scene.create("panel", {}, root);
  UiRect& p = panel->add_component<UiRect>();
  p.stretch_full();
  p.size_delta = {-200, -200};  // 100 in from every side
  // An object without a UiRect in between does not change the parent rectangle.
  ObjectRef holder = scene.create("holder", {}, panel);
  ObjectRef icon = scene.create("icon", {}, holder);
  UiRect& i = icon->add_component<UiRect>();
  i.anchor_min = i.anchor_max = i.pivot = {0, 1};  // top-left of the panel
  // The panel's top-left is (100, 980), so the icon's top-left is (110, 970), and 64 units right
  // and down give the corners (110, 906) and (174, 970).
  i.set_anchored_position({10, -10});
  i.size_delta = {64, 64};

  expect_rect(p.screen_rect(*canvas), {100, 100}, {1820, 980});
  expect_rect(i.screen_rect(*canvas), {110, 906}, {174, 970});
  // A window twice as wide, keeping the reference height: the canvas widens, the panel
  // stretches with it, the icon stays at the panel's top-left.
  canvas->match_width_or_height = 1.0f;
  // Matching height alone gives a scale of 1080 / 1080 = 1, hence a canvas of 3840 by 1080.
  // Matching width would give a scale of 2 and a canvas of 1920 by 540, so the match has to be set
  // before the window is fitted.
  canvas->fit_window(3840, 1080);
  expect_rect(p.screen_rect(*canvas), {100, 100}, {3740, 980});
  expect_rect(i.screen_rect(*canvas), {110, 906}, {174, 970});
  // A UiRect on the canvas object itself is the canvas.
  expect_rect(root->add_component<UiRect>().screen_rect(*canvas), {0, 0}, {3840, 1080});
}

TEST(Canvas, ScaleMatchesWidthHeightOrABlend) {
  struct Case {
    int w, h;
    float match, scale;
  };
  // Match 0 takes width / 1920, match 1 takes height / 1080, and values between blend the two as
  // powers. For 3840x1080 the ratios are 2 and 1, so a match of 0.5 gives the square root of 2,
  // about 1.414, and not the plain average 1.5. A window with a zero or negative side gives a
  // scale of 1.
  const Case cases[] = {
      {1920, 1080, 0.5f, 1.0f}, {1280, 720, 0.0f, 2.0f / 3.0f}, {1280, 720, 1.0f, 2.0f / 3.0f},
      {3840, 1080, 0.0f, 2.0f}, {3840, 1080, 1.0f, 1.0f},       {3840, 1080, 0.5f, std::sqrt(2.0f)},
      {0, 0, 0.5f, 1.0f},       {-5, 720, 0.5f, 1.0f},
  };
  Scene scene;
  Canvas& canvas = scene.create("canvas")->add_component<Canvas>();
  for (const Case& c : cases) {
    canvas.match_width_or_height = c.match;
    EXPECT_NEAR(canvas.scale_for(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h << " " << c.match;
  }
}

TEST(Canvas, WindowPixelsMapToCanvasUnitsWithYUp) {
  Scene scene;
  Canvas& canvas = scene.create("canvas")->add_component<Canvas>();
  // The scale here is 2/3, so a window pixel is 1.5 canvas units. Window y runs downwards, which
  // is why pixel (0, 0) maps to y = 1080 and the window's middle (640, 360) to (960, 540).
  canvas.fit_window(1280, 720);
  EXPECT_EQ(canvas.size(), (Vec2{1920, 1080}));
  Vec2 top_left = canvas.window_to_canvas({0, 0});
  EXPECT_NEAR(top_left.x, 0.0f, 1e-3f);
  EXPECT_NEAR(top_left.y, 1080.0f, 1e-3f);
  Vec2 mid = canvas.window_to_canvas({640, 360});
  EXPECT_NEAR(mid.x, 960.0f, 1e-3f);
  EXPECT_NEAR(mid.y, 540.0f, 1e-3f);
  // Going there and back catches a flip or a scale applied in one direction but not in the other:
  // (100, 50) becomes (150, 1005) and must return to (100, 50).
  Vec2 back = canvas.canvas_to_window(canvas.window_to_canvas({100, 50}));
  EXPECT_NEAR(back.x, 100.0f, 1e-3f);
  EXPECT_NEAR(back.y, 50.0f, 1e-3f);
}

// ---- labels ------------------------------------------------------------------------------------

TEST(Text, RevisionMovesOnlyOnRealChanges) {
  Scene scene;
  Text& t = scene.create("label")->add_component<Text>();
  // Later checks are relative to this value, so the test does not depend on where the count
  // starts.
  std::uint64_t r0 = t.revision();
  t.set_text("金币 <color=yellow>10</color>");
  t.set_text("金币 <color=yellow>10</color>");  // the same text every frame: one change
  EXPECT_EQ(t.revision(), r0 + 1);
  t.set_color(Color{1, 0, 0, 1});
  // Setting the size it already has must not count. The colour and the new size do, which brings
  // the total to three.
  t.set_font_size(t.font_size());
  t.set_font_size(30);
  EXPECT_EQ(t.revision(), r0 + 3);
  EXPECT_EQ(t.text(), "金币 <color=yellow>10</color>");
  EXPECT_EQ(t.plain_text(), "金币 10");
  // One run is the text before the tag and the other is the tagged "10". The first has to pick up
  // the colour set after the text was parsed for the first time.
  ASSERT_EQ(t.runs().size(), 2u);
  EXPECT_EQ(t.runs()[0].color, (Color{1, 0, 0, 1}));  // the label's colour outside tags
  // Changes how the same string is shown, so it counts as a real change although text() stays as
  // it was.
  t.set_rich_text(false);
  ASSERT_EQ(t.runs().size(), 1u);
  EXPECT_EQ(t.runs()[0].text, t.text());  // tags shown as written
  EXPECT_EQ(t.revision(), r0 + 4);
}

TEST(WorldText, TakesItsColourFromHtml) {
  Scene scene;
  WorldText& t = scene.create("damage")->add_component<WorldText>();
  EXPECT_TRUE(t.set_color_html("#FF8000"));
  EXPECT_EQ(t.color, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
  // The two literals join into one string. A refused string returns false and leaves the last
  // accepted colour in place, which the final check confirms after both refusals.
  EXPECT_FALSE(
      t.set_color_html("#FF80"
                       "0"));  // five digits
  EXPECT_FALSE(t.set_color_html("not a colour"));
  EXPECT_EQ(t.color, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
}

// ---- buttons -----------------------------------------------------------------------------------

// A button inside a group object on a canvas, bound to a counter elsewhere.
struct ButtonRig {
  // The counter sits on an object outside the canvas, so hiding or locking something around the
  // button cannot affect the target itself. It keeps a pointer to this rig's `hits`, so a rig must
  // not be copied or moved.
  ButtonRig() {
    canvas = scene.create("canvas");
    canvas->add_component<Canvas>();
    group = scene.create("group", {}, canvas);
    object = scene.create("button", {}, group);
    object->add_component<UiRect>();
    button = &object->add_component<Button>();
    Counter& c = scene.create("target")->add_component<Counter>();
    c.hits = &hits;
    button->bind(c, &Counter::hit, "hit");
  }
  // Declared before the references and the button pointer, so it is destroyed after them.
  Scene scene;
  ObjectRef canvas, group, object;
  Button* button = nullptr;
  int hits = 0;
};

TEST(Button, ClickFiresOnlyWhenShownInteractableAndNotLockedByAGroup) {
  struct Case {
    const char* what;
    std::function<void(ButtonRig&)> change;
    bool fires;
  };
  // Each row makes one kind of change to a working rig. A lock counts wherever it sits, on the
  // button itself, its parent or the canvas, but a disabled CanvasGroup locks nothing even with
  // `interactable` false. Alpha plays no part in whether a click fires.
  const Case cases[] = {
      {"as built", [](ButtonRig&) {}, true},
      {"not interactable", [](ButtonRig& r) { r.button->interactable = false; }, false},
      {"component disabled", [](ButtonRig& r) { r.button->set_enabled(false); }, false},
      {"object hidden", [](ButtonRig& r) { r.object->set_active(false); }, false},
      {"parent hidden", [](ButtonRig& r) { r.group->set_active(false); }, false},
      {"parent group not interactable",
       [](ButtonRig& r) { r.group->add_component<CanvasGroup>().interactable = false; }, false},
      {"canvas group not interactable",
       [](ButtonRig& r) { r.canvas->add_component<CanvasGroup>().interactable = false; }, false},
      {"own group not interactable",
       [](ButtonRig& r) { r.object->add_component<CanvasGroup>().interactable = false; }, false},
      {"locking group disabled",
       [](ButtonRig& r) {
         CanvasGroup& g = r.group->add_component<CanvasGroup>();
         g.interactable = false;
         g.set_enabled(false);
       },
       true},
      {"group faded out but interactable",
       [](ButtonRig& r) { r.group->add_component<CanvasGroup>().alpha = 0.0f; }, true},
  };
  for (const Case& c : cases) {
    // A fresh rig for each row keeps one row's change from leaking into the next and starts `hits`
    // at zero.
    ButtonRig rig;
    c.change(rig);
    EXPECT_EQ(rig.button->click(), c.fires) << c.what;
    // Checks that the returned value agrees with what really happened to the bound component.
    EXPECT_EQ(rig.hits, c.fires ? 1 : 0) << c.what;
  }
}

TEST(Button, SkipsABoundComponentThatIsGone) {
  ButtonRig rig;
  int gone_hits = 0;
  Counter& gone = rig.scene.create("gone")->add_component<Counter>();
  gone.hits = &gone_hits;
  // Second binding on this button: index 0 is the rig's own counter and index 1 is this one.
  rig.button->bind(gone, &Counter::hit, "hit");
  EXPECT_TRUE(rig.button->click());
  EXPECT_EQ(gone_hits, 1);
  // After the next frame `gone` is a dangling reference, so from there on the test reads
  // `gone_hits` and the binding, not the component.
  rig.scene.destroy(gone.object_ref());
  rig.scene.frame(0.02);  // the component's memory is released
  EXPECT_FALSE(rig.button->on_click[1].alive());
  EXPECT_TRUE(rig.button->click());
  EXPECT_EQ(gone_hits, 1);
  EXPECT_EQ(rig.hits, 2);  // the live binding still fires
  // The name can still be read once the target is gone, so it cannot depend on the component's
  // memory.
  EXPECT_EQ(rig.button->on_click[1].name(), "hit");
}

// ---- slider, input field -----------------------------------------------------------------------

TEST(Slider, ClampsAndNotifiesOnlyOnChange) {
  Scene scene;
  Slider& s = scene.create("volume")->add_component<Slider>();
  s.min_value = 10.0f;
  s.max_value = 20.0f;
  EXPECT_EQ(s.value(), 10.0f);  // an unset value sits in the range
  std::vector<float> seen;
  s.on_value_changed.push_back([&](float v) { seen.push_back(v); });
  // 25 is clamped to 20 and reported as 20. The repeated 20 and the NaN are both dropped without a
  // call, so 15 is the second and last value seen here.
  s.set_value(25.0f);
  s.set_value(20.0f);  // already there
  s.set_value(std::nanf(""));
  s.set_value(15.0f);
  EXPECT_EQ(seen, (std::vector<float>{20.0f, 15.0f}));
  EXPECT_FLOAT_EQ(s.normalized(), 0.5f);
  // 10 + 0.25 * (20 - 10) = 12.5, and this is the third notification.
  s.set_normalized(0.25f);
  EXPECT_FLOAT_EQ(s.value(), 12.5f);
  // Rounding shows up when the value is read, without a call to set_value. Neither this nor the
  // quiet set below notifies, so the count stays at three.
  s.whole_numbers = true;
  EXPECT_EQ(s.value(), 12.0f);  // ties to even
  s.set_value_without_notify(3.0f);
  EXPECT_EQ(s.value(), 10.0f);
  EXPECT_EQ(seen.size(), 3u);
  // With equal ends the usual formula would divide zero by zero, so the result is fixed at 0
  // instead of NaN.
  s.max_value = s.min_value;
  EXPECT_EQ(s.normalized(), 0.0f);  // an empty range
}

// Setting the value it already holds after the range shrank below it keeps the clamped value:
// widening the range again does not bring back the old one.
TEST(Slider, TheSameValueAfterTheRangeShrankIsClamped) {
  Scene scene;
  Slider& s = scene.create("bar")->add_component<Slider>();
  s.max_value = 20.0f;
  s.set_value(15.0f);
  s.max_value = 12.0f;
  s.set_value(15.0f);
  s.max_value = 20.0f;
  EXPECT_EQ(s.value(), 12.0f);
}

TEST(InputField, KeepsOnlyWhatTheContentTypeAllows) {
  struct Case {
    ContentType type;
    int limit;
    const char* in;
    const char* out;
  };
  // Characters that do not fit are dropped one by one and the rest close up, so "1.5" as an
  // integer becomes "15" and "1.2.3" as a decimal keeps its first point and becomes "1.23". A
  // minus survives at the front alone, and once. Full-width digits and points turn into ASCII. The
  // limit counts characters, not bytes, and 0 means no limit.
  const Case cases[] = {
      {ContentType::standard, 0, "abc 生命值", "abc 生命值"},
      {ContentType::standard, 0, "one\ntwo\x01", "onetwo"},
      {ContentType::standard, 3, "生命值很高", "生命值"},
      {ContentType::integer_number, 0, "12a3", "123"},
      {ContentType::integer_number, 0, "-5", "-5"},
      {ContentType::integer_number, 0, "5-", "5"},
      {ContentType::integer_number, 0, "--5", "-5"},
      {ContentType::integer_number, 0, "1.5", "15"},
      {ContentType::integer_number, 0, "１２个", "12"},  // full-width digits from an IME
      {ContentType::integer_number, 3, "12345", "123"},
      {ContentType::decimal_number, 0, "1.2.3", "1.23"},
      {ContentType::decimal_number, 0, "-0.5", "-0.5"},
      {ContentType::decimal_number, 0, "３．５", "3.5"},
      {ContentType::decimal_number, 0, "abc", ""},
  };
  Scene scene;
  InputField& f = scene.create("field")->add_component<InputField>();
  for (const Case& c : cases) {
    f.content_type = c.type;
    f.character_limit = c.limit;
    // Replaces the whole content, so one field can serve all rows. The type and the limit are set
    // first because they decide what is kept.
    f.set_text(c.in);
    EXPECT_EQ(f.text(), c.out) << c.in;
  }
}

TEST(InputField, TypingDeletingAndEndingTheEdit) {
  Scene scene;
  InputField& f = scene.create("field")->add_component<InputField>();
  f.content_type = ContentType::integer_number;
  std::vector<std::string> changes, ends;
  f.on_value_changed.push_back([&](const std::string& t) { changes.push_back(t); });
  f.on_end_edit.push_back([&](const std::string& t) { ends.push_back(t); });
  f.focus();
  EXPECT_TRUE(f.focused);
  // The content goes "4", "42", then back to "4", with one change call for each step and none for
  // the refused "x". Ending the edit reports the final text once.
  EXPECT_TRUE(f.type_text("4"));
  EXPECT_FALSE(f.type_text("x"));  // refused: nothing changes, nothing is called
  EXPECT_TRUE(f.type_text("2"));
  EXPECT_TRUE(f.backspace());
  f.end_edit();
  EXPECT_EQ(changes, (std::vector<std::string>{"4", "42", "4"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"4"}));
  EXPECT_FALSE(f.focused);

  f.content_type = ContentType::standard;
  f.set_text("金币");
  // The field lost focus above, so this also shows that backspace works without it.
  EXPECT_TRUE(f.backspace());
  EXPECT_EQ(f.text(), "金");  // a whole character goes, not a byte
  f.interactable = false;
  f.focus();
  EXPECT_FALSE(f.focused);
}

TEST(ParseQuantity, AcceptsWholeNumbersAndExplainsRefusals) {
  struct Case {
    const char* in;
    long long max;
    std::optional<long long> value;
    const char* error_has;
  };
  // The maximum is inclusive: 100 passes and 101 does not. Spaces around the number and leading
  // zeros are accepted, but full-width digits are refused here, unlike in InputField. The very
  // long numbers do not fit a long long and must still be reported by their sign, as too large or
  // negative.
  const Case cases[] = {
      {"12", 100, 12, ""},
      {" 7 ", 100, 7, ""},
      {"007", 100, 7, ""},
      {"0", 100, 0, ""},
      {"100", 100, 100, ""},
      {"", 100, std::nullopt, "empty"},
      {"   ", 100, std::nullopt, "empty"},
      {"abc", 100, std::nullopt, "not a whole number"},
      {"1.5", 100, std::nullopt, "not a whole number"},
      {"+3", 100, std::nullopt, "not a whole number"},
      {"１２", 100, std::nullopt, "not a whole number"},
      {"-", 100, std::nullopt, "not a whole number"},
      {"-3", 100, std::nullopt, "negative"},
      {"101", 100, std::nullopt, "too large"},
      {"99999999999999999999999", 100, std::nullopt, "too large"},
      {"-99999999999999999999999", 100, std::nullopt, "negative"},
  };
  for (const Case& c : cases) {
    // Starts non-empty so that a success has to clear the message, not merely leave it alone.
    std::string error = "stale";
    EXPECT_EQ(parse_quantity(c.in, error, c.max), c.value) << c.in;
    if (c.value) {
      EXPECT_TRUE(error.empty()) << c.in;
    } else {
      EXPECT_NE(error.find(c.error_has), std::string::npos) << c.in << ": " << error;
    }
  }
}

// ---- groups and picking ------------------------------------------------------------------------

TEST_F(CanvasTest, EffectiveAlphaMultipliesEnabledGroupsUpTheTree) {
  ObjectRef outer = element("outer", root, {0, 0}, {10, 10});
  ObjectRef inner = element("inner", outer, {0, 0}, {10, 10});
  ObjectRef leaf = element("leaf", inner, {0, 0}, {10, 10});
  EXPECT_EQ(effective_alpha(*leaf), 1.0f);
  outer->add_component<CanvasGroup>().alpha = 0.5f;
  CanvasGroup& g = inner->add_component<CanvasGroup>();
  g.alpha = 0.4f;
  // 0.5 * 0.4 = 0.2. The leaf has no group of its own, and the outer element is not affected by
  // the group below it. Once disabled, the inner group counts as 1 and the leaf goes back to 0.5.
  EXPECT_FLOAT_EQ(effective_alpha(*leaf), 0.2f);
  EXPECT_FLOAT_EQ(effective_alpha(*outer), 0.5f);
  g.set_enabled(false);
  EXPECT_FLOAT_EQ(effective_alpha(*leaf), 0.5f);
}

TEST_F(CanvasTest, PickTakesTheTopmostButtonInHierarchyOrder) {
  ObjectRef left = scene.create("left", {}, root);
  ObjectRef right = scene.create("right", {}, root);
  ObjectRef b = button("b", right, {50, 0}, {100, 100});
  // Created last but a child of the earlier sibling: drawn before `b`, so beneath it.
  ObjectRef a = button("a", left, {0, 0}, {100, 100});
  // `a` covers x from 0 to 100 and `b` from 50 to 150, so this point lies in both. The order of
  // their parents decides, not the order of creation.
  EXPECT_EQ(pick({75, 50}), b.get());
  EXPECT_EQ(pick({25, 50}), a.get());
  // This point is on the top edge of `b` and is also the upper-right corner of `a`, so both
  // contain it and `b` wins as the topmost.
  EXPECT_EQ(pick({100, 100}), b.get());  // edges count
  EXPECT_EQ(pick({175, 50}), nullptr);
  // An icon on a button is part of it.
  ObjectRef icon = element("icon", a, {10, 10}, {20, 20});
  icon->add_component<Image>();
  EXPECT_EQ(pick({15, 15}), a.get());
  // Hidden or disabled buttons are not there.
  b->set_active(false);
  EXPECT_EQ(pick({75, 50}), a.get());
}

TEST_F(CanvasTest, WhatLiesAboveAButtonDecidesWhetherItIsReached) {
  ObjectRef under = button("under", root, {0, 0}, {100, 100});
  // Created after `under` with the same parent, so it is drawn over it.
  ObjectRef over = element("panel", root, {0, 0}, {200, 200});
  Image& panel = over->add_component<Image>();
  EXPECT_EQ(pick({50, 50}), nullptr);  // a panel drawn over it catches the pointer
  panel.raycast_target = false;
  EXPECT_EQ(pick({50, 50}), under.get());
  // Switched back on so that the next check depends on the group's blocks_raycasts alone.
  panel.raycast_target = true;
  CanvasGroup& g = over->add_component<CanvasGroup>();
  g.blocks_raycasts = false;
  EXPECT_EQ(pick({50, 50}), under.get());

  ObjectRef top = button("top", root, {0, 0}, {100, 100});
  EXPECT_EQ(pick({50, 50}), top.get());
  top->get_component<Button>()->interactable = false;
  EXPECT_EQ(pick({50, 50}), nullptr);  // it still catches the pointer: nothing beneath fires
  // Now the pointer passes through `top` as well as the panel, whose group still lets it by, and
  // reaches `under`. Locking `under` through its own group then leaves nothing to pick.
  top->add_component<CanvasGroup>().blocks_raycasts = false;
  EXPECT_EQ(pick({50, 50}), under.get());
  under->add_component<CanvasGroup>().interactable = false;
  EXPECT_EQ(pick({50, 50}), nullptr);
}

}  // namespace
}  // namespace ck::engine

namespace ck::engine {
namespace {

// A page of 1000 x 500 units centred on a canvas of 500 x 1000 units (a window of 500 x 1000 pixels
// at one pixel a unit), with a label of `font` units and a button of 100 x `button_h` units.
class PageFitTest : public ::testing::Test {
 protected:
  PageFitTest() {
    root = scene.create("canvas");
    canvas = &root->add_component<Canvas>();
    canvas->reference_resolution = {500, 1000};
    canvas->match_width_or_height = 0.0f;  // a unit a pixel in any window 500 pixels wide
    canvas->min_size = canvas->min_size_tall = {};
    page = scene.create("page", {}, root);
    auto& r = page->add_component<UiRect>();
    r.size_delta = {1000, 500};
    page->add_component<Panel>();
    ObjectRef l = scene.create("label", {}, page);
    l->add_component<UiRect>().size_delta = {200, 40};
    text = &l->add_component<Text>();
    text->set_text("字");
    text->set_font_size(20);
    ObjectRef b = scene.create("button", {}, page);
    b->add_component<UiRect>().size_delta = {100, 50};
    b->add_component<Button>();
  }
  UiRect& rect() { return *page->get_component<UiRect>(); }
  Rect shown() { return rect().screen_rect(*canvas); }

  Scene scene;
  ObjectRef root, page;
  Canvas* canvas = nullptr;
  Text* text = nullptr;
};

TEST_F(PageFitTest, WithoutAFloorAPageShrinksWholeAndDoesNotScroll) {
  canvas->fit_window(500, 1000);
  EXPECT_NEAR(rect().fit, 0.5f, 1e-5f);
  expect_rect(shown(), {0, 375}, {500, 625});
  EXPECT_EQ(canvas->scrollable_page_at({250, 500}), nullptr);
  EXPECT_FALSE(canvas->scroll_page(*page, {100, 0}));
}

TEST_F(PageFitTest, TheReadableFloorStopsTheShrinkingAndThePageScrollsWithinItsReach) {
  struct Case {
    const char* what;
    float text_px, finger_px, fit;
  };
  // The floor is whichever of the text and the button asks more; a page may grow past its build.
  for (const Case& c :
       {Case{"the text decides", 16, 30, 0.8f}, Case{"the button decides", 10, 40, 0.8f},
        Case{"grown past its build", 10, 60, 1.2f},
        Case{"the fit is already enough", 5, 10, 0.5f}}) {
    SCOPED_TRACE(c.what);
    canvas->readable_text_pixels = c.text_px;
    canvas->finger_pixels = c.finger_px;
    page->set_active(false);
    canvas->fit_window(500, 1000);
    page->set_active(true);
    canvas->fit_window(500, 1000);
    EXPECT_NEAR(rect().fit, c.fit, 1e-5f);
    const float w = 1000 * c.fit;
    if (w <= 500) {
      EXPECT_EQ(canvas->scrollable_page_at({250, 500}), nullptr);
      continue;
    }
    // Shown anew: as built across (the page fits in height: no vertical way).
    expect_rect(shown(), {250 - w / 2, 500 - 250 * c.fit}, {250 + w / 2, 500 + 250 * c.fit});
    ASSERT_EQ(canvas->scrollable_page_at({250, 500}), &*page);
    EXPECT_EQ(canvas->scrollable_page_at({250, 900}), nullptr) << "beside the page";
    // As far as its right edge, and no further; no way up or down.
    EXPECT_TRUE(canvas->scroll_page(*page, {-10000, 300}));
    expect_rect(shown(), {500 - w, 500 - 250 * c.fit}, {500, 500 + 250 * c.fit});
    EXPECT_FALSE(canvas->scroll_page(*page, {-1, 0}));
    // The scroll lasts from one fit to the next while the page stays shown.
    canvas->fit_window(500, 1000);
    EXPECT_NEAR(shown().max.x, 500.0f, 1e-3f);
  }
}

TEST_F(PageFitTest, ThePagesWayOutStaysInTheWindowHoweverFarThePageIsScrolled) {
  // A close button in the page's top right corner, 100 x 50, 10 in from the edges.
  ObjectRef c = scene.create("close", {}, page);
  auto& cr = c->add_component<UiRect>();
  cr.anchor_min = cr.anchor_max = cr.pivot = {1, 1};
  cr.set_anchored_position({-10, -10});
  cr.size_delta = {100, 50};
  page->get_component<Panel>()->close = engine::ref_of(c->add_component<Button>());
  canvas->finger_pixels = 50;  // fit 1: the page is 1000 wide in a window of 500
  canvas->fit_window(500, 1000);
  auto close = [&] { return cr.screen_rect(*canvas); };
  // Shown as built across, the corner is off the window: the button comes in at its edge.
  expect_rect(close(), {400, 690}, {500, 740});
  EXPECT_GT(shown().max.x, 500.0f);
  // Dragged to its right edge, the button is back where it was built.
  canvas->scroll_page(*page, {-10000, 0});
  expect_rect(close(), {390, 690}, {490, 740});
  // Dragged to its left edge, it stays at the window's, and still takes the pointer there.
  canvas->scroll_page(*page, {10000, 0});
  expect_rect(close(), {400, 690}, {500, 740});
  EXPECT_EQ(pick_button(scene, *canvas, {450, 715}), &*c);
  canvas->fit_window(500, 1000);
  expect_rect(close(), {400, 690}, {500, 740});
}

TEST_F(PageFitTest, APageTallerThanTheWindowStartsAtItsTopAndAModalPageOnlyScrollsItself) {
  rect().size_delta = {400, 3000};
  canvas->readable_text_pixels = 20;  // fit 1: 3000 units tall in a window of 1000
  canvas->fit_window(500, 1000);
  expect_rect(shown(), {50, -2000}, {450, 1000});
  EXPECT_TRUE(canvas->scroll_page(*page, {0, 500}));
  expect_rect(shown(), {50, -1500}, {450, 1500});
  // A taller window: the reach shrinks with it, and the page comes back within it (its bottom
  // edge no higher than the window's).
  canvas->fit_window(500, 2600);
  expect_rect(shown(), {50, -400}, {450, 2600});
  ObjectRef other = scene.create("other", {}, root);
  EXPECT_EQ(canvas->scrollable_page_at({250, 400}, &*other), nullptr);
  EXPECT_EQ(canvas->scrollable_page_at({250, 400}, &*page), &*page);
}

}  // namespace
}  // namespace ck::engine
