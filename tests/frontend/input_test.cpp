/*
 * Feeds hand-made SDL events to an InputRouter and checks what they do to the default scene.
 * Clicks, typed text, sliders and zoom take effect inside handle(), while held keys and the stick
 * wait in the router until apply() passes them to the scene's input for the next frame. Press
 * positions come from the canvas layout turned into output pixels, so follow_hero and set_output
 * must be given the same output size. The start page stops the clock, which is why most tests
 * press the start button first and read time_scale to see whether a press worked.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/presentation.hpp"
#include "engine/ui.hpp"
#include "frontend/frontend_fixture.hpp"
#include "frontend/input_router.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend::testing {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;

// The default scene, fitted to a 1280×720 output, with a router for its events.
class InputTest : public FrontendTest {
 protected:
  // The output size goes both to follow_hero, which fits the scene to it, and to the router. If
  // the two differed, a position worked out from the canvas would miss its button.
  void SetUp() override {
    FrontendTest::SetUp();
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);  // the first frame shows the start page and holds the clock
    follow_hero(scene, kW, kH);
    router.set_output(kW, kH);
  }

  // Gives output pixels, not window points. It works for a hidden object too, which lets a test
  // press where an inactive button lies. The object must exist and have a UiRect, as neither is
  // checked.
  Vec2 centre_of(const char* name) {
    GameObject* o = scene.find(name);
    auto& canvas = *scene.find(scene_names::kCanvas)->get_component<engine::Canvas>();
    return canvas.canvas_to_window(
        o->get_component<engine::UiRect>()->screen_rect(canvas).center());
  }
  // SDL_Event is a union, so motion and button events must each be filled through their own
  // member. Fractions of a pixel are cut off, and press and release are both for the left button.
  void mouse(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(p.x);
      e.motion.y = static_cast<int>(p.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(p.x);
      e.button.y = static_cast<int>(p.y);
    }
    router.handle(e, scene);
  }
  // SDL gives touch positions as fractions of the window: x = 640 becomes 640 / 1280 = 0.5. The
  // division uses the fixture's size, so this helper fits a 1280×720 output. A press and its
  // release need the same id to count as one finger.
  void finger(Uint32 type, Vec2 p, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = p.x / kW;
    e.tfinger.y = p.y / kH;
    router.handle(e, scene);
  }
  // Modifier and repeat stay zero from the initialiser, so each call is a fresh, unmodified press
  // or release. A key-down without a matching key-up leaves the key held, and some tests rely on
  // that.
  void key(Uint32 type, SDL_Scancode s) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = s;
    router.handle(e, scene);
  }
  // The event holds its UTF-8 text in a small fixed array, so snprintf cuts what does not fit and
  // still ends it with a zero.
  void type_text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    router.handle(e, scene);
  }
  Vec2 hero() { return scene.find(scene_names::kHero)->position2(); }
  // apply() comes first so that each frame plays with the router's current keys and stick. Thirty
  // frames are half a second; while the clock is held they pass without moving the hero.
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      router.apply(scene);
      scene.frame(1.0 / 60);
    }
  }

  // One router serves the whole test, even where the scene is loaded again. Its output size then
  // still holds, while follow_hero has to be called anew for the new scene.
  engine::Scene scene;
  InputRouter router;
};

TEST_F(InputTest, ClickingTheStartButtonStartsTheRunWithMouseOrFinger) {
  // The first pass leaves the run started, so each pass loads the scene again to get the start
  // page and the stopped clock back.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "finger" : "mouse");
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    follow_hero(scene, kW, kH);
    ASSERT_EQ(scene.time_scale, 0.0f) << "the start page holds the clock";
    Vec2 p = centre_of(scene_names::kStartButton);
    if (touch) {
      finger(SDL_FINGERDOWN, p);
      finger(SDL_FINGERUP, p);
    } else {
      mouse(SDL_MOUSEBUTTONDOWN, p);
      mouse(SDL_MOUSEBUTTONUP, p);
    }
    EXPECT_EQ(scene.time_scale, 1.0f);
    EXPECT_FALSE(scene.find(scene_names::kStartPanel)->active_in_hierarchy());
  }
}

TEST_F(InputTest, AFingerTakesAButtonWithinItsReachPastTheEdgeAndAMouseDoesNot) {
  struct Case {
    const char* what;
    bool touch;
    float reach, below;  // the router's reach and the press's distance under the edge, in pixels
    bool starts;
  } cases[] = {
      {"a finger just under the button", true, 8, 6, true},
      {"a finger out of reach", true, 8, 20, false},
      {"a finger where there is no reach", true, 0, 6, false},
      {"the mouse just under the button", false, 8, 6, false},
  };
  // With a reach of 8, a press 6 below the edge still counts and one 20 below does not. The last
  // case repeats the first one's numbers with the mouse, so the pointer's kind alone makes the
  // difference.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    follow_hero(scene, kW, kH);
    router.finger_reach_points = c.reach;
    auto& canvas = *scene.find(scene_names::kCanvas)->get_component<engine::Canvas>();
    const engine::Rect r =
        scene.find(scene_names::kStartButton)->get_component<engine::UiRect>()->screen_rect(canvas);
    // Canvas y grows upward and window y downward, so adding to the converted bottom edge moves
    // the press out of the button, not into it. The x stays at the centre, so the distance under
    // the edge is the whole distance to the button.
    const Vec2 p{canvas.canvas_to_window(r.center()).x,
                 canvas.canvas_to_window(r.min).y + c.below};  // min.y is the bottom edge
    if (c.touch) {
      finger(SDL_FINGERDOWN, p);
      finger(SDL_FINGERUP, p);
    } else {
      mouse(SDL_MOUSEBUTTONDOWN, p);
      mouse(SDL_MOUSEBUTTONUP, p);
    }
    EXPECT_EQ(scene.time_scale, c.starts ? 1.0f : 0.0f);
  }
}

TEST_F(InputTest, OnAHighDensityDisplayWindowPointsAreScaledToPixels) {
  // The output has twice the window's pixels each way; SDL reports the mouse in window points.
  follow_hero(scene, 2 * kW, 2 * kH);
  // The last argument is the number of output pixels to a window point. A button centred at x =
  // 1280 in the doubled output is clicked at x = 640 in the event, and the router has to multiply
  // that by 2 to find it.
  router.set_output(2 * kW, 2 * kH, 2.0f);
  Vec2 p = centre_of(scene_names::kStartButton);
  mouse(SDL_MOUSEBUTTONDOWN, p / 2.0f);
  mouse(SDL_MOUSEBUTTONUP, p / 2.0f);
  EXPECT_EQ(scene.time_scale, 1.0f);
}

TEST_F(InputTest, AClickWhereAHiddenButtonLiesDoesNothing) {
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  ASSERT_FALSE(scene.find(scene_names::kGameOverPanel)->active_in_hierarchy());
  // The hidden game-over page's "restart" button would reload the scene.
  const std::uint32_t loads = scene.load_count();
  mouse(SDL_MOUSEBUTTONDOWN, centre_of(scene_names::kContinueButton));
  scene.frame(1.0 / 60);
  EXPECT_EQ(scene.load_count(), loads);
  EXPECT_FALSE(scene.find(scene_names::kGameOverPanel)->active_in_hierarchy());
  EXPECT_EQ(scene.time_scale, 1.0f);
}

TEST_F(InputTest, DraggingTheStickGivesTheValuesTheHeroWalksBy) {
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  StickLayout stick = stick_layout(kW, kH);
  mouse(SDL_MOUSEBUTTONDOWN, stick.center);
  EXPECT_EQ(router.stick().x, 0.0f);
  // Far to the upper right: the values saturate along the diagonal.
  mouse(SDL_MOUSEMOTION, stick.center + Vec2{stick.radius * 3, -stick.radius * 3});
  // The scene's input takes the router's values here, so reading it straight after the event would
  // still show the old ones. Window y grows downward, so the drag by a negative y gives a positive
  // vertical value. The pair is held to length 1, which on the diagonal is √0.5, about 0.71, for
  // each axis.
  router.apply(scene);
  EXPECT_NEAR(scene.input().horizontal(), std::sqrt(0.5f), 0.02f);
  EXPECT_NEAR(scene.input().vertical(), std::sqrt(0.5f), 0.02f);
  Vec2 before = hero();
  play(30);
  EXPECT_GT(hero().x, before.x + 0.3f);
  EXPECT_GT(hero().y, before.y + 0.3f);
  // Letting go returns the stick to zero, but the scene's input keeps the old direction until the
  // next apply().
  mouse(SDL_MOUSEBUTTONUP, stick.center);
  router.apply(scene);
  EXPECT_EQ(scene.input().horizontal(), 0.0f);
  EXPECT_EQ(scene.input().vertical(), 0.0f);
}

TEST_F(InputTest, AFingerDragsTheStickToo) {
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  StickLayout stick = stick_layout(kW, kH);
  finger(SDL_FINGERDOWN, stick.center, 3);
  finger(SDL_FINGERMOTION, stick.center + Vec2{-stick.radius * 0.3f, 0}, 3);
  // Three tenths of the radius already gives half of the full value, so the value does not simply
  // equal the distance divided by the radius.
  EXPECT_NEAR(router.stick().x, -0.5f, 0.02f);
  // The stick belongs to the finger that pressed it. Finger 4 moves without having pressed, and
  // must not pull the stick to the right.
  finger(SDL_FINGERMOTION, stick.center + Vec2{stick.radius, 0}, 4);  // another finger
  EXPECT_NEAR(router.stick().x, -0.5f, 0.02f);
  finger(SDL_FINGERUP, stick.center, 3);
  EXPECT_EQ(router.stick().x, 0.0f);
}

TEST_F(InputTest, AGamepadsLeftStickDrivesTheSameValuesUnlessTheStickIsDragged) {
  // An axis event carries one axis, so the router must remember the other one between events.
  auto axis = [&](SDL_GameControllerAxis a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = v;
    router.handle(e, scene);
  };
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pushed down: y is up in the game
  // 32767 is the largest axis value and maps to exactly 1. Both axes may be full at once here,
  // unlike the dragged stick, whose values are held to length 1.
  EXPECT_EQ(router.stick().x, 1.0f);
  EXPECT_EQ(router.stick().y, -1.0f);
  // 3000 of 32767 is about 0.09 of the way, small enough to count as rest. The vertical axis was
  // not touched and stays at -1 for the checks below.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // within the dead zone
  EXPECT_EQ(router.stick().x, 0.0f);
  StickLayout stick = stick_layout(kW, kH);
  mouse(SDL_MOUSEBUTTONDOWN, stick.center);
  EXPECT_EQ(router.stick().y, 0.0f) << "the dragged stick wins";
  mouse(SDL_MOUSEBUTTONUP, stick.center);
  // The pad sent nothing new since the drag began; its remembered value comes back once the mouse
  // lets go.
  EXPECT_EQ(router.stick().y, -1.0f);
}

TEST_F(InputTest, WindowKeysAskTheWindowAndDoNotReachTheGame) {
  struct Case {
    SDL_Scancode key;
    Uint16 mod;
    Action want;
  };
  // Return appears with and without Alt, because the plain key belongs to the game's pages and
  // must not switch the window to full screen.
  for (Case c : {Case{SDL_SCANCODE_F11, KMOD_NONE, Action::toggle_fullscreen},
                 Case{SDL_SCANCODE_RETURN, KMOD_LALT, Action::toggle_fullscreen},
                 Case{SDL_SCANCODE_RETURN, KMOD_NONE, Action::none},
                 Case{SDL_SCANCODE_F12, KMOD_NONE, Action::screenshot}}) {
    // Built by hand because key() sets no modifier and drops the result of handle(), and that
    // result is how the window learns what it is asked to do.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = c.key;
    e.key.keysym.mod = c.mod;
    EXPECT_EQ(router.handle(e, scene), c.want) << SDL_GetScancodeName(c.key) << " " << c.mod;
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(router.handle(quit, scene), Action::quit);
}

TEST_F(InputTest, HeldKeysMoveTheHero) {
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  struct Case {
    SDL_Scancode key;
    Vec2 direction;
  };
  for (Case c : {Case{SDL_SCANCODE_D, {1, 0}}, Case{SDL_SCANCODE_A, {-1, 0}},
                 Case{SDL_SCANCODE_W, {0, 1}}, Case{SDL_SCANCODE_S, {0, -1}}}) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    key(SDL_KEYDOWN, c.key);
    Vec2 before = hero();
    play(20);
    Vec2 moved = hero() - before;
    // Projecting the movement onto the expected direction lets one check serve four keys: for A,
    // moving by (-0.5, 0) against (-1, 0) gives 0.5. Walking the wrong way gives a negative number
    // and fails.
    EXPECT_GT(moved.x * c.direction.x + moved.y * c.direction.y, 0.2f);
    key(SDL_KEYUP, c.key);
    // The release must reach the scene before the new starting point is taken, otherwise the last
    // steps of the walk would count as movement after the key was let go.
    router.apply(scene);
    before = hero();
    play(5);
    EXPECT_LT(std::fabs(hero().x - before.x) + std::fabs(hero().y - before.y), 0.05f);
  }
}

TEST_F(InputTest, TextTypedIntoAFocusedFieldLandsThereAndNotInTheMovement) {
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  ObjectRef box = scene.create("数量输入框", {0, 300, 0}, scene.find(scene_names::kCanvas)->ref());
  box->add_component<engine::UiRect>().size_delta = {400, 80};
  auto& field = box->add_component<engine::InputField>();
  // Focus alone does not switch SDL's text input; this call brings it in line with the focused
  // field, so each change of focus below is followed by it before SDL is asked.
  router.sync_text_input(scene);
  EXPECT_FALSE(SDL_IsTextInputActive()) << "off while no field has focus";

  mouse(SDL_MOUSEBUTTONDOWN, centre_of("数量输入框"));
  ASSERT_TRUE(field.focused);
  router.sync_text_input(scene);
  EXPECT_TRUE(SDL_IsTextInputActive());
  // A typed letter arrives from SDL as a key-down and as a separate text event. The field must
  // take the text once, and the key-down must neither add a second d nor make the hero walk.
  key(SDL_KEYDOWN, SDL_SCANCODE_D);
  type_text("d");
  type_text("水晶");
  router.apply(scene);
  EXPECT_EQ(field.text(), "d水晶");
  EXPECT_FALSE(scene.input().held(engine::Key::D));
  Vec2 before = hero();
  play(10);
  EXPECT_EQ(hero().x, before.x);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  // One backspace takes away a whole character: 晶 is three bytes in UTF-8, and removing one byte
  // would leave broken text.
  EXPECT_EQ(field.text(), "d水");
  // An input method's composition is shown, not typed, until it is committed.
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "shui");
  router.handle(editing, scene);
  EXPECT_EQ(router.composition(), "shui");
  EXPECT_EQ(field.text(), "d水");
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  EXPECT_EQ(field.text(), "d水") << "backspace edits the composition";
  type_text("晶");
  // The committed text replaces the composition, so after this backspace works on the field again.
  EXPECT_EQ(router.composition(), "");
  EXPECT_EQ(field.text(), "d水晶");
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  EXPECT_EQ(field.text(), "d水");

  // A press elsewhere ends the editing; typing goes nowhere then.
  mouse(SDL_MOUSEBUTTONDOWN, {640, 700});
  EXPECT_FALSE(field.focused);
  router.sync_text_input(scene);
  EXPECT_FALSE(SDL_IsTextInputActive());
  type_text("x");
  EXPECT_EQ(field.text(), "d水");
}

TEST_F(InputTest, EscapeNeverHidesAPanelThatCannotBeReopenedAndPausesInstead) {
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(scene.find(scene_names::kStartPanel)->active_in_hierarchy());
  EXPECT_TRUE(scene.find(scene_names::kPauseMenu)->active_in_hierarchy())
      << "over the start page Escape opens the pause menu";
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(scene.find(scene_names::kPauseMenu)->active_in_hierarchy());
  // Two pages hold the clock here, so closing the pause menu must not start it while the start
  // page is still up.
  EXPECT_EQ(scene.time_scale, 0.0f) << "the start page keeps the game paused";

  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  ASSERT_TRUE(click_button(scene, scene_names::kHeroDetailsButton));
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(scene.find(scene_names::kHeroDetailsPanel)->active_in_hierarchy());
  EXPECT_EQ(scene.time_scale, 1.0f);

  // The hero walks into the mage guild, then into the merchant: both their panels are open.
  GameObject* hero = scene.find(scene_names::kHero);
  // The hero is set down right on the NPC, and the frames give the scene time to notice the
  // contact and open the panel. The clock must be running for that, so the start button has been
  // pressed before.
  auto walk_into = [&](const char* npc) {
    hero->set_world_position(scene.find(npc)->position2());
    for (int i = 0; i < 3; ++i) scene.frame(1.0 / 60);
  };
  walk_into(scene_names::kMageGuild);
  walk_into(scene_names::kMerchant);
  GameObject* guild = scene.find(scene_names::kMageGuildPanel);
  GameObject* shop = scene.find(scene_names::kMerchantPanel);
  ASSERT_TRUE(guild->active_in_hierarchy() && shop->active_in_hierarchy());
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  // Comparing the two flags for inequality means exactly one panel is still open, without fixing
  // which of them closes first. From here the presses go: one panel, the other panel, pause menu
  // open, pause menu closed.
  EXPECT_NE(guild->active_in_hierarchy(), shop->active_in_hierarchy()) << "one at a time";
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(guild->active_in_hierarchy() || shop->active_in_hierarchy());
  EXPECT_FALSE(scene.find(scene_names::kPauseMenu)->active_in_hierarchy());
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(scene.find(scene_names::kPauseMenu)->active_in_hierarchy()) << "then it pauses";
  EXPECT_EQ(scene.time_scale, 0.0f);
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(scene.time_scale, 1.0f);

  // Every NPC panel comes back when the hero walks into its NPC again: the shop, the crystal's
  // numbers and the defence array stay within reach.
  hero->set_world_position(Vec2{0, 4});  // between the NPCs
  // The hero has to leave the NPCs first, since a panel opens on walking in; these frames let the
  // contact end before the next visit.
  for (int i = 0; i < 3; ++i) scene.frame(1.0 / 60);
  walk_into(scene_names::kMageGuild);
  EXPECT_TRUE(guild->active_in_hierarchy());
  for (const char* on_guild : {scene_names::kCrystalUpgradeButton, scene_names::kDefenceButton})
    EXPECT_TRUE(scene.find(on_guild)->active_in_hierarchy()) << on_guild;
  walk_into(scene_names::kMerchant);
  EXPECT_TRUE(shop->active_in_hierarchy());
  EXPECT_TRUE(scene.find(scene_names::kBuyPotionButtons[0])->active_in_hierarchy());
}

TEST_F(InputTest, AModalPageTakesEveryClickAndKey) {
  // Under the start page: the shop (its panel shown), the details button and the hero's keys do
  // nothing.
  scene.find(scene_names::kMerchantPanel)->set_active(true);
  // Read before the clicks, so that a purchase made through the start page would show as a
  // difference.
  const float coins = ThingsManager::instance->coin;
  for (const char* under : {scene_names::kBuyPotionButtons[0], scene_names::kHeroDetailsButton}) {
    mouse(SDL_MOUSEBUTTONDOWN, centre_of(under));
    mouse(SDL_MOUSEBUTTONUP, centre_of(under));
  }
  EXPECT_EQ(ThingsManager::instance->coin, coins);
  EXPECT_FALSE(scene.find(scene_names::kHeroDetailsPanel)->active_in_hierarchy());
  EXPECT_TRUE(scene.find(scene_names::kToastArea)->children().empty()) << "no refusal toast";

  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  mouse(SDL_MOUSEBUTTONDOWN, centre_of(scene_names::kPauseButton));
  mouse(SDL_MOUSEBUTTONUP, centre_of(scene_names::kPauseButton));
  ASSERT_TRUE(scene.find(scene_names::kPauseMenu)->active_in_hierarchy());
  // No key-up follows in this test. The router goes on remembering D during the pause, which is
  // what the last check needs.
  key(SDL_KEYDOWN, SDL_SCANCODE_D);
  router.apply(scene);
  EXPECT_FALSE(scene.input().held(engine::Key::D)) << "the hero stands under the pause menu";
  const std::uint64_t steps = scene.step_count();
  // Frames still run during the pause, half a second of them; what must stand still is the count
  // of fixed steps.
  play(30);
  EXPECT_EQ(scene.step_count(), steps) << "no fixed steps while paused";
  mouse(SDL_MOUSEBUTTONDOWN, centre_of(scene_names::kResumeButton));
  mouse(SDL_MOUSEBUTTONUP, centre_of(scene_names::kResumeButton));
  EXPECT_EQ(scene.time_scale, 1.0f);
  // The scene was last told that D is not held. Closing the menu does not change that by itself;
  // the next apply() does.
  router.apply(scene);
  EXPECT_TRUE(scene.input().held(engine::Key::D)) << "the key still held walks again";
}

TEST_F(InputTest, AButtonFiresOnReleaseOverItAndNotWhenThePointerSlidesOff) {
  const Vec2 start = centre_of(scene_names::kStartButton);
  mouse(SDL_MOUSEBUTTONDOWN, start);
  EXPECT_EQ(scene.time_scale, 0.0f) << "nothing on the press";
  EXPECT_EQ(router.highlight().pressed.try_get(), scene.find(scene_names::kStartButton));
  mouse(SDL_MOUSEMOTION, start + Vec2{0, -200});
  // The button is left before the release, 200 pixels above its centre. That cancels the press and
  // clears the highlight, so a later release cannot fire it.
  mouse(SDL_MOUSEBUTTONUP, start + Vec2{0, -200});
  EXPECT_EQ(scene.time_scale, 0.0f) << "released elsewhere: cancelled";
  EXPECT_EQ(router.highlight().pressed.try_get(), nullptr);
  mouse(SDL_MOUSEMOTION, start);
  EXPECT_EQ(router.highlight().hovered.try_get(), scene.find(scene_names::kStartButton));
  // A finger completes a press here although the mouse was cancelled before, so no trace of the
  // cancelled press may remain in the router.
  finger(SDL_FINGERDOWN, start);
  finger(SDL_FINGERUP, start);
  EXPECT_EQ(scene.time_scale, 1.0f);
}

TEST_F(InputTest, KeysAndAGamepadMoveAFocusThroughTheTopmostPage) {
  // On the start page: its two buttons, in order; Enter presses the focused one.
  key(SDL_KEYDOWN, SDL_SCANCODE_TAB);
  EXPECT_EQ(router.highlight().focused.try_get(), scene.find(scene_names::kNextPageButton));
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
  EXPECT_EQ(router.highlight().focused.try_get(), scene.find(scene_names::kStartButton));
  key(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
  EXPECT_EQ(router.highlight().focused.try_get(), scene.find(scene_names::kNextPageButton))
      << "round again";
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
  // The focus stands on the next-page button, the first of two, so going up wraps round to the
  // start button. Enter then presses it and starts the run; pad and keys therefore share one
  // focus.
  router.handle(pad, scene);
  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  EXPECT_EQ(scene.time_scale, 1.0f);
  EXPECT_FALSE(scene.find(scene_names::kStartPanel)->active_in_hierarchy());
}

TEST_F(InputTest, ASliderIsDraggedByMouseAndSteppedByKeys) {
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  ASSERT_TRUE(click_button(scene, scene_names::kPauseButton));
  ASSERT_TRUE(click_button(scene, scene_names::kOpenSettingsButton));
  follow_hero(scene, kW, kH);
  auto* shown = engine::presentation_of(scene);
  GameObject* slider = scene.find(scene_names::kMusicVolumeSlider);
  auto& canvas = *scene.find(scene_names::kCanvas)->get_component<engine::Canvas>();
  engine::Rect r = slider->get_component<engine::UiRect>()->screen_rect(canvas);
  // Gives the window position at fraction t along the bar, at half its height. A value above 1
  // lies beyond the right end.
  auto at = [&](float t) {
    return canvas.canvas_to_window({r.min.x + (r.max.x - r.min.x) * t, r.center().y});
  };
  mouse(SDL_MOUSEBUTTONDOWN, at(0.25f));
  EXPECT_EQ(shown->settings.music_volume, 25);
  EXPECT_TRUE(router.dragging_slider());
  mouse(SDL_MOUSEMOTION, at(0.9f) + Vec2{0, 80});  // off the bar, still held
  EXPECT_EQ(shown->settings.music_volume, 90);
  mouse(SDL_MOUSEMOTION, at(1.5f));
  // Half a bar past the end still gives 100, so the value is clamped instead of running on to 150.
  EXPECT_EQ(shown->settings.music_volume, 100);
  mouse(SDL_MOUSEBUTTONUP, at(1.5f));
  EXPECT_FALSE(router.dragging_slider());
  mouse(SDL_MOUSEMOTION, at(0.1f));
  EXPECT_EQ(shown->settings.music_volume, 100) << "let go: it no longer follows";

  // Focus the slider (the page's first widget) and step it.
  key(SDL_KEYDOWN, SDL_SCANCODE_TAB);
  ASSERT_EQ(router.highlight().focused.try_get(), slider);
  // Each press takes off one: from 100 over 99 to 98.
  key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  EXPECT_EQ(shown->settings.music_volume, 98);
}

TEST_F(InputTest, TheWheelAndTheKeysZoomWithinBounds) {
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  // A reference, so each check below reads the present setting without looking it up again.
  auto& zoom = engine::presentation_of(scene)->settings.zoom;
  auto wheel = [&](int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    router.handle(e, scene);
  };
  wheel(1);
  EXPECT_EQ(zoom, 110);
  key(SDL_KEYDOWN, SDL_SCANCODE_MINUS);
  EXPECT_EQ(zoom, 100);
  for (int i = 0; i < 40; ++i) key(SDL_KEYDOWN, SDL_SCANCODE_EQUALS);
  EXPECT_EQ(zoom, engine::PlayerSettings::kMaxZoom);
  // Forty notches of ten would take off 400 in all, more than the zoom can hold, so the lower
  // bound has to stop it.
  for (int i = 0; i < 40; ++i) wheel(-1);
  EXPECT_EQ(zoom, engine::PlayerSettings::kMinZoom);
}

}  // namespace
}  // namespace ck::frontend::testing

namespace ck::frontend::testing {
namespace {

TEST_F(InputTest, ShortcutKeysPressTheirButtonsUnlessAModalPageIsUp) {
  // Q drinks a red crystal, as its button does (at full health too); under the start page and
  // the pause menu it does nothing.
  const float reds = ThingsManager::instance->初级红水晶;
  key(SDL_KEYDOWN, SDL_SCANCODE_Q);
  key(SDL_KEYUP, SDL_SCANCODE_Q);
  EXPECT_EQ(ThingsManager::instance->初级红水晶, reds) << "the start page is up";
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  key(SDL_KEYDOWN, SDL_SCANCODE_Q);
  key(SDL_KEYUP, SDL_SCANCODE_Q);
  EXPECT_EQ(ThingsManager::instance->初级红水晶, reds - 1);
  ASSERT_TRUE(click_button(scene, scene_names::kPauseButton));
  const float blues = ThingsManager::instance->初级蓝水晶;
  key(SDL_KEYDOWN, SDL_SCANCODE_E);
  EXPECT_EQ(ThingsManager::instance->初级蓝水晶, blues) << "paused";
  ASSERT_TRUE(click_button(scene, scene_names::kResumeButton));
  // E was not released after the refused press. This key-down is still marked as no repeat, so it
  // counts as a new press and drinks.
  key(SDL_KEYDOWN, SDL_SCANCODE_E);
  EXPECT_EQ(ThingsManager::instance->初级蓝水晶, blues - 1);
  // A skill's key does nothing while its button is hidden (not bought yet): not even a refusal.
  play(200);  // the drinking toasts go
  // Counted after the older toasts have gone; one fading during the next frame could otherwise
  // hide a new one.
  const std::size_t toasts = scene.find(scene_names::kToastArea)->children().size();
  key(SDL_KEYDOWN, SDL_SCANCODE_1);
  scene.frame(1.0 / 60);
  EXPECT_EQ(scene.find(scene_names::kToastArea)->children().size(), toasts);
  // Each shortcut shows on its button.
  for (const char* b : {scene_names::kDrinkPotionButtons[0], scene_names::kDrinkPotionButtons[3],
                        scene_names::kSkillButtons[0]}) {
    // The caption may stand anywhere among the button's children, so all of them are looked at.
    bool labelled = false;
    for (const engine::ObjectRef& c : scene.find(b)->children())
      labelled |= c->name == scene_names::kShortcutCaption;
    EXPECT_TRUE(labelled) << b;
  }
}

}  // namespace
}  // namespace ck::frontend::testing

namespace ck::frontend::testing {
namespace {

TEST_F(InputTest, RestingThePointerOnAHudButtonShowsWhatItDoesBesideThePointer) {
  // Opens the fonts and creates the renderer as well, so it must come before renderer_ is used;
  // without a font the test ends here as skipped.
  CK_NEED_CJK_FONT(&scene);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  scene.frame(1.0 / 60);
  const Vec2 at = centre_of(scene_names::kPauseButton);
  auto tooltip_box = [&] {
    // Below and right of the pointer, or above it near the window's edge: count its dark fill.
    SDL_Rect around{static_cast<int>(at.x) - 400, static_cast<int>(at.y) - 120, 800, 260};
    // Counts nearly black pixels that are at least as blue as red. count() clips the rectangle to
    // the surface, so a pointer near the edge is no problem.
    return count(around, [](Rgb p) { return p.r + p.g + p.b < 50 && p.b >= p.r; });
  };
  renderer_->highlight = router.highlight();
  renderer_->draw(scene);
  const int before = tooltip_box();
  mouse(SDL_MOUSEMOTION, at);
  ASSERT_EQ(router.highlight().hovered.try_get(), scene.find(scene_names::kPauseButton));
  // The renderer draws the highlight it was handed, so the router's new state must be copied over
  // after the mouse has moved, or the second picture would equal the first.
  renderer_->highlight = router.highlight();
  renderer_->draw(scene);
  // The page has dark pixels of its own, so the gain over the first picture is measured. 2000
  // pixels are a box of only 50 by 40.
  EXPECT_GT(tooltip_box(), before + 2000) << "a tooltip box appeared";
  if (HasFailure()) IMG_SavePNG(surface_, "/tmp/tooltip_test.png");
  // The pause button's words; a skill's, with its costs as they stand.
  EXPECT_NE(
      scene.find(scene_names::kPauseButton)->get_component<engine::Tooltip>()->text.find("暂停"),
      std::string::npos);
  const std::string& skill =
      scene.find(scene_names::kSkillButtons[0])->get_component<engine::Tooltip>()->text;
  EXPECT_NE(skill.find("冷却"), std::string::npos) << skill;
}

}  // namespace
}  // namespace ck::frontend::testing

namespace ck::frontend::testing {
namespace {

TEST_F(InputTest, AKeyChosenOnTheSettingsPageTakesOverTheActionAndShowsWhereTheKeyIsNamed) {
  using engine::KeyAction;
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  ASSERT_TRUE(click_button(scene, scene_names::kPauseButton));
  ASSERT_TRUE(click_button(scene, scene_names::kOpenSettingsButton));
  scene.frame(1.0 / 60);
  // The caption is the text on the button's first child, so the button must have one. The scene
  // refreshes it during a frame, which is why a frame is played before it is read.
  auto caption = [&](const std::string& name) {
    return scene.find(name)->children().front()->get_component<engine::Text>()->text();
  };
  const std::string red = scene_names::key_button(KeyAction::health_potion);
  EXPECT_EQ(caption(red), "红水晶：Q");
  ASSERT_TRUE(click_button(scene, red.c_str()));
  scene.frame(1.0 / 60);
  EXPECT_EQ(caption(red), "红水晶：请按键…");
  key(SDL_KEYDOWN, SDL_SCANCODE_F2);  // not a key one can choose: still waiting
  key(SDL_KEYDOWN, SDL_SCANCODE_R);
  key(SDL_KEYUP, SDL_SCANCODE_R);
  scene.frame(1.0 / 60);
  engine::PlayerSettings& settings = engine::presentation_of(scene)->settings;
  EXPECT_EQ(settings.key(KeyAction::health_potion), 'R');
  EXPECT_EQ(caption(red), "红水晶：R");
  EXPECT_TRUE(scene.find(scene_names::kSettingsPage)->active_in_hierarchy())
      << "the key did not reach the page's other shortcuts";
  // Walking up on I; Escape while waiting keeps the old key and leaves the page open.
  ASSERT_TRUE(click_button(scene, scene_names::key_button(KeyAction::up).c_str()));
  key(SDL_KEYDOWN, SDL_SCANCODE_I);
  ASSERT_TRUE(click_button(scene, scene_names::key_button(KeyAction::down).c_str()));
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  // Escape ends the waiting without becoming the new key, and it is used up by that: the page it
  // would otherwise close stays open.
  EXPECT_EQ(settings.key(KeyAction::down), 'S');
  EXPECT_TRUE(scene.find(scene_names::kSettingsPage)->active_in_hierarchy());
  scene.frame(1.0 / 60);
  const std::string& controls = scene.find("操作说明文字")->get_component<engine::Text>()->text();
  EXPECT_NE(controls.find("移动：I A S D"), std::string::npos) << controls;
  EXPECT_NE(controls.find("R 喝红水晶"), std::string::npos) << controls;
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  // Two presses are needed to get from the settings page back into the game, as the settings were
  // opened from the pause menu.
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(scene.find(scene_names::kPauseMenu)->active_in_hierarchy());

  // In the game: R drinks, Q no longer does; I walks up, W no longer does.
  const float reds = ThingsManager::instance->初级红水晶;
  // Both halves matter: the new key has to work and the old one has to stop, or one action would
  // answer to two keys.
  key(SDL_KEYDOWN, SDL_SCANCODE_Q);
  key(SDL_KEYUP, SDL_SCANCODE_Q);
  EXPECT_EQ(ThingsManager::instance->初级红水晶, reds);
  key(SDL_KEYDOWN, SDL_SCANCODE_R);
  key(SDL_KEYUP, SDL_SCANCODE_R);
  EXPECT_EQ(ThingsManager::instance->初级红水晶, reds - 1);
  key(SDL_KEYDOWN, SDL_SCANCODE_W);
  router.apply(scene);
  EXPECT_FALSE(scene.input().held(engine::Key::W));
  key(SDL_KEYUP, SDL_SCANCODE_W);
  key(SDL_KEYDOWN, SDL_SCANCODE_I);
  router.apply(scene);
  EXPECT_TRUE(scene.input().held(engine::Key::W)) << "the game reads the way up";
  key(SDL_KEYUP, SDL_SCANCODE_I);
  router.apply(scene);
  EXPECT_FALSE(scene.input().held(engine::Key::W));
  // The HUD's shortcut caption on the red crystal's button follows.
  scene.frame(1.0 / 60);
  // Stays empty when the button has no such caption, and the comparison then fails instead of
  // reading a missing object.
  std::string shortcut;
  for (const engine::ObjectRef& c : scene.find(scene_names::kDrinkPotionButtons[0])->children())
    if (c->name == scene_names::kShortcutCaption)
      shortcut = c->get_component<engine::Text>()->text();
  EXPECT_EQ(shortcut, "R");
}

}  // namespace
}  // namespace ck::frontend::testing

namespace ck::frontend::testing {
namespace {

// On a phone held upright (390 x 844 CSS px at 3 pixels each), the mage guild's panel is larger
// than the screen at a finger's sizes: a finger drags it, a tap upgrades the crystal, and a drag
// upgrades nothing.
class PhonePageTest : public InputTest {
 protected:
  // In output pixels: 390 × 3 = 1170 and 844 × 3 = 2532.
  static constexpr int kPw = 1170, kPh = 2532;
  static constexpr const char* kPage = scene_names::kMageGuildPanel;
  // The base fixture comes first, then the start button is pressed while the output is still
  // 1280×720. After that the router and follow_hero get the phone's size and the same 3 pixels to
  // a point. The coins are set high so that an upgrade cannot be refused for want of money, which
  // would look like a tap that missed.
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    router.finger_reach_points = 8.0f;
    router.set_output(kPw, kPh, 3.0f);
    scene.find(kPage)->set_active(true);
    follow_hero(scene, kPw, kPh, 3.0f, true);
    ThingsManager::instance->coin = 1e7f;
  }
  engine::Canvas& canvas() {
    return *scene.find(scene_names::kCanvas)->get_component<engine::Canvas>();
  }
  // The result is in canvas units with y upward, not in pixels. A point must go through
  // canvas_to_window before it is touched, and a distance in pixels must be divided by the
  // canvas's scale.
  engine::Rect on_screen(const char* name) {
    return scene.find(name)->get_component<engine::UiRect>()->screen_rect(canvas());
  }
  // Stands in for finger(), which divides by the 1280×720 size: here x = 585 gives 585 / 1170 =
  // 0.5. One fixed id makes all touches the same finger.
  void touch(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = p.x / kPw;
    e.tfinger.y = p.y / kPh;
    router.handle(e, scene);
  }
  // Presses at `from`, moves to `to` in ten steps, and lets go there.
  void swipe(Vec2 from, Vec2 to) {
    // Small steps imitate a real drag, which arrives as many motions: from x = 100 to 1100 the
    // finger moves 100 pixels at a time.
    touch(SDL_FINGERDOWN, from);
    for (int i = 1; i <= 10; ++i)
      touch(SDL_FINGERMOTION, from + (to - from) * (static_cast<float>(i) / 10.0f));
    touch(SDL_FINGERUP, to);
  }
  float coins() { return ThingsManager::instance->coin; }
};

TEST_F(PhonePageTest, AFingerDragsAPageLargerThanTheScreenAndATapStillPressesAButton) {
  const char* buy = scene_names::kCrystalUpgradeButton;
  const engine::Rect page = on_screen(kPage);
  ASSERT_GT(page.max.x - page.min.x, canvas().size().x) << "the page is wider than the screen";
  // Dragged right past its edge, the page stops with its left edge at the screen's, its left
  // column (the crystal's buttons) on the screen.
  const float y = canvas().canvas_to_window(on_screen(buy).center()).y;
  swipe({100, y}, {1100, y});
  // Two swipes of 1000 pixels pull further than the page can go, so the check below sees where it
  // stops and not where the finger happened to end.
  swipe({100, y}, {1100, y});
  EXPECT_NEAR(on_screen(kPage).min.x, 0.0f, 0.5f);
  // Read after the page has moved, since the button moved with it.
  const Vec2 at = canvas().canvas_to_window(on_screen(buy).center());
  ASSERT_GT(at.x, 0.0f);
  // A tap (a finger that moves less than its width) upgrades.
  const float had = coins();
  // Nine pixels are 3 points at 3 pixels each, little enough to remain a tap; the swipe of 300
  // pixels below is 100 points and becomes a drag.
  swipe(at, at + Vec2{9, 0});
  const float paid = coins();
  EXPECT_LT(paid, had) << "a tap did not upgrade";
  // A drag that starts on the button moves the page with the finger, and upgrades nothing.
  const engine::Rect before = on_screen(buy);
  swipe(at, at - Vec2{300, 0});
  EXPECT_EQ(coins(), paid) << "a drag upgraded";
  // The finger's 300 pixels are turned into canvas units before comparing: at a scale of 2 they
  // would be 150. Equality shows that the page follows the finger without lag or a lost first
  // stretch.
  EXPECT_NEAR(on_screen(buy).min.x, before.min.x - 300 / canvas().scale(), 0.5f);
  // Dragged the other way past its edge, the page stops with its right edge at the screen's.
  swipe({1100, y}, {100, y});
  swipe({1100, y}, {100, y});
  swipe({1100, y}, {100, y});
  EXPECT_NEAR(on_screen(kPage).max.x, canvas().size().x, 0.5f);
  // A drag on the world beside the page does not move it.
  const float y_beside = canvas().canvas_to_window({0, on_screen(kPage).min.y}).y + 100;
  // The start lies 100 pixels below the page's bottom edge, as window y grows downward. Where a
  // drag begins decides what it moves.
  swipe({600, y_beside}, {100, y_beside});
  EXPECT_NEAR(on_screen(kPage).max.x, canvas().size().x, 0.5f);
}

TEST_F(PhonePageTest, TheWheelOverAPageScrollsItAndElsewhereZooms) {
  auto& zoom = engine::presentation_of(scene)->settings.zoom;
  // The position is given by a motion event first, because the wheel event itself is filled with
  // the notches and no place.
  auto wheel_at = [&](Vec2 p, int x, int y) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = static_cast<int>(p.x / 3);  // the mouse is in window points
    m.motion.y = static_cast<int>(p.y / 3);
    router.handle(m, scene);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    router.handle(e, scene);
  };
  const engine::Rect page = on_screen(kPage);
  const Vec2 over = canvas().canvas_to_window(page.center());
  wheel_at(over, 1, 0);  // to the right: the page moves left
  EXPECT_LT(on_screen(kPage).min.x, page.min.x - 1);
  EXPECT_EQ(zoom, 100) << "the wheel over a page zoomed the world";
  // Halfway across the 1170 pixels and 60 points from the top, where the world shows above the
  // page. The same wheel that scrolled the page now zooms from 100 to 110.
  wheel_at({585, 60 * 3}, 0, 1);  // over the world above the page
  EXPECT_EQ(zoom, 110);
}

}  // namespace
}  // namespace ck::frontend::testing
