/*
 * Feeds hand-made SDL events to an InputRouter and checks what comes of them: buttons pressed,
 * stick and key movement, text in a focused field, panels closed by Escape, and window actions
 * returned to the caller. InputTest loads the default scene, lets one frame show the start page,
 * and fits the view to the output. Events go through router.handle; movement reaches the scene's
 * input at router.apply, which therefore runs before the frame that should use it. Tests that need
 * the hero to walk press the start button first, because the start page stops the clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input.hpp"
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
  void SetUp() override {
    FrontendTest::SetUp();
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);  // the first frame shows the start page and holds the clock
    // Fits the canvas to the output; centre_of depends on it for its coordinates.
    follow_hero(scene, kW, kH);
    router.set_output(kW, kH);
  }

  // Centre of a widget in output pixels. It also works for a hidden widget, which one test uses to
  // click where nothing is shown.
  Vec2 centre_of(const char* name) {
    GameObject* o = scene.find(name);
    auto& canvas = *scene.find(scene_names::kCanvas)->get_component<engine::Canvas>();
    return canvas.canvas_to_window(
        o->get_component<engine::UiRect>()->screen_rect(canvas).center());
  }
  void mouse(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: motion and button events keep x and y in different places, so the type
    // decides which member is filled.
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
  void finger(Uint32 type, Vec2 p, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives touch positions as fractions of the window: x = 640 of 1280 becomes 0.5.
    e.tfinger.x = p.x / kW;
    e.tfinger.y = p.y / kH;
    router.handle(e, scene);
  }
  void key(Uint32 type, SDL_Scancode s) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = s;
    router.handle(e, scene);
  }
  void type_text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Cuts the text to the event's fixed buffer and keeps it terminated.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    router.handle(e, scene);
  }
  Vec2 hero() { return scene.find(scene_names::kHero)->position2(); }
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Applied before each frame, so that the frame moves the hero by the current input.
      router.apply(scene);
      scene.frame(1.0 / 60);
    }
  }

  engine::Scene scene;
  InputRouter router;
};

TEST_F(InputTest, ClickingTheStartButtonStartsTheRunWithMouseOrFinger) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "finger" : "mouse");
    // The first pass leaves the run started, so the second needs a fresh scene with its start
    // page.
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

TEST_F(InputTest, OnAHighDensityDisplayWindowPointsAreScaledToPixels) {
  // The output has twice the window's pixels each way; SDL reports the mouse in window points.
  follow_hero(scene, 2 * kW, 2 * kH);
  // The last argument is pixels per window point: centre_of returns pixels, so the event carries
  // half of them, and the router must double them again to hit the button.
  router.set_output(2 * kW, 2 * kH, 2.0f);
  Vec2 p = centre_of(scene_names::kStartButton);
  mouse(SDL_MOUSEBUTTONDOWN, p / 2.0f);
  EXPECT_EQ(scene.time_scale, 1.0f);
}

TEST_F(InputTest, AClickWhereAHiddenButtonLiesDoesNothing) {
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  ASSERT_FALSE(scene.find(scene_names::kGameOverPanel)->active_in_hierarchy());
  // The hidden game-over page's "restart" button would reload the scene.
  const std::uint32_t loads = scene.load_count();
  mouse(SDL_MOUSEBUTTONDOWN, centre_of(scene_names::kContinueButton));
  // A frame runs first so that a reload put off until the next frame would show as well.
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
  router.apply(scene);
  // The offset of three radii each way is cut to length 1, so each axis gets the square root of
  // 0.5, about 0.71. Screen y grows downwards, hence the negative y gives a positive vertical.
  EXPECT_NEAR(scene.input().horizontal(), std::sqrt(0.5f), 0.02f);
  EXPECT_NEAR(scene.input().vertical(), std::sqrt(0.5f), 0.02f);
  Vec2 before = hero();
  play(30);
  EXPECT_GT(hero().x, before.x + 0.3f);
  EXPECT_GT(hero().y, before.y + 0.3f);
  mouse(SDL_MOUSEBUTTONUP, stick.center);
  // The release changes the router; the scene's input follows at the next apply.
  router.apply(scene);
  EXPECT_EQ(scene.input().horizontal(), 0.0f);
  EXPECT_EQ(scene.input().vertical(), 0.0f);
}

TEST_F(InputTest, AFingerDragsTheStickToo) {
  StickLayout stick = stick_layout(kW, kH);
  finger(SDL_FINGERDOWN, stick.center, 3);
  // A drag of 0.3 radius reads as 0.5, so the value is not simply the offset divided by the
  // radius.
  finger(SDL_FINGERMOTION, stick.center + Vec2{-stick.radius * 0.3f, 0}, 3);
  EXPECT_NEAR(router.stick().x, -0.5f, 0.02f);
  // The stick belongs to the finger that pressed it; finger 4 must not take it over.
  finger(SDL_FINGERMOTION, stick.center + Vec2{stick.radius, 0}, 4);  // another finger
  EXPECT_NEAR(router.stick().x, -0.5f, 0.02f);
  finger(SDL_FINGERUP, stick.center, 3);
  EXPECT_EQ(router.stick().x, 0.0f);
}

TEST_F(InputTest, AGamepadsLeftStickDrivesTheSameValuesUnlessTheStickIsDragged) {
  auto axis = [&](SDL_GameControllerAxis a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = v;
    router.handle(e, scene);
  };
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pushed down: y is up in the game
  EXPECT_EQ(router.stick().x, 1.0f);
  EXPECT_EQ(router.stick().y, -1.0f);
  // About 9% of the full 32767, which must read as exactly 0.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // within the dead zone
  EXPECT_EQ(router.stick().x, 0.0f);
  StickLayout stick = stick_layout(kW, kH);
  mouse(SDL_MOUSEBUTTONDOWN, stick.center);
  // The gamepad's y is still -1 here. The dragged stick sits at its centre and hides it; after the
  // release below, the remembered axis value shows again.
  EXPECT_EQ(router.stick().y, 0.0f) << "the dragged stick wins";
  mouse(SDL_MOUSEBUTTONUP, stick.center);
  EXPECT_EQ(router.stick().y, -1.0f);
}

TEST_F(InputTest, WindowKeysAskTheWindowAndDoNotReachTheGame) {
  struct Case {
    SDL_Scancode key;
    Uint16 mod;
    Action want;
  };
  for (Case c : {Case{SDL_SCANCODE_F11, KMOD_NONE, Action::toggle_fullscreen},
                 Case{SDL_SCANCODE_RETURN, KMOD_LALT, Action::toggle_fullscreen},
                 Case{SDL_SCANCODE_RETURN, KMOD_NONE, Action::none},
                 Case{SDL_SCANCODE_F12, KMOD_NONE, Action::screenshot}}) {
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
    // Projects the movement on the expected direction: for A, a move of (-0.5, 0) times (-1, 0)
    // gives 0.5, so one positive bound serves four keys.
    EXPECT_GT(moved.x * c.direction.x + moved.y * c.direction.y, 0.2f);
    key(SDL_KEYUP, c.key);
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
  // Switches SDL's text input on or off to match whether a field has focus, so it is called after
  // each change of focus.
  router.sync_text_input(scene);
  EXPECT_FALSE(SDL_IsTextInputActive()) << "off while no field has focus";

  mouse(SDL_MOUSEBUTTONDOWN, centre_of("数量输入框"));
  ASSERT_TRUE(field.focused);
  router.sync_text_input(scene);
  EXPECT_TRUE(SDL_IsTextInputActive());
  key(SDL_KEYDOWN, SDL_SCANCODE_D);
  type_text("d");
  type_text("水晶");
  router.apply(scene);
  EXPECT_EQ(field.text(), "d水晶");
  // The key press belongs to the field, so D must not count as held and walk the hero.
  EXPECT_FALSE(scene.input().held(engine::Key::D));
  Vec2 before = hero();
  play(10);
  EXPECT_EQ(hero().x, before.x);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  // One backspace removes a whole character, here three UTF-8 bytes.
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

TEST_F(InputTest, EscapeClosesTheTopmostPanelButNotTheStartPage) {
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(scene.find(scene_names::kStartPanel)->active_in_hierarchy());
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  // The hero walks into the mage guild, then into the merchant: both their panels are open.
  GameObject* hero = scene.find(scene_names::kHero);
  for (const char* npc : {scene_names::kMageGuild, scene_names::kMerchant}) {
    hero->set_world_position(scene.find(npc)->position2());
    // A few frames let the scene notice where the hero now stands and open the panel.
    for (int i = 0; i < 3; ++i) scene.frame(1.0 / 60);
  }
  GameObject* crystal = scene.find(scene_names::kMageGuildPanel);
  GameObject* shop = scene.find(scene_names::kMerchantPanel);
  ASSERT_TRUE(crystal->active_in_hierarchy() && shop->active_in_hierarchy());
  key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  // Two booleans that differ mean that exactly one panel is still open; which one closes first is
  // left free.
  EXPECT_NE(crystal->active_in_hierarchy(), shop->active_in_hierarchy()) << "one at a time";
  // More presses than panels; the surplus must not reopen one.
  for (int i = 0; i < 10; ++i) key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(crystal->active_in_hierarchy() || shop->active_in_hierarchy());
}

}  // namespace
}  // namespace ck::frontend::testing
