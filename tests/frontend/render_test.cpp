/*
 * Draws small scenes and checks the pixels that come out: world sprites, grounds, damage numbers,
 * interface widgets, edge markers and the shapes of the sprite drawings. The usual path of a world
 * test is to build a scene, draw it, turn a world point into a screen point with the scene's own
 * camera, and read or count pixels there. Interface tests find a widget's pixels through its
 * rectangle on the canvas. Pixels belong to the latest draw, so comparing two pictures means
 * copying the first before drawing the second. The shape tests need no scene and compare alpha
 * masks alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/camera.hpp"
#include "engine/ground.hpp"
#include "engine/presentation.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "frontend/frontend_fixture.hpp"
#include "frontend/sprites.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;

// Rounds each channel to the nearest of 0 to 255, so 0.5 becomes 127.5 and then 128. The alpha of
// the colour is dropped and 255 put in its place, so the result predicts a pixel only where the
// colour is drawn opaque.
Rgb rgb(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// The results of both lookups are dereferenced unchecked, so the scene must already hold the
// camera object with its component, as the default scene does once loaded.
engine::Camera& camera_of(engine::Scene& scene) {
  return *scene.find(scene_names::kCamera)->get_component<engine::Camera>();
}

// A camera of a small test scene, handed to the front end through the scene's presentation.
engine::Camera& present_camera(ObjectRef cam, float size) {
  // The camera is added before the presentation because the presentation stores a reference to it.
  // A size of 5 gives a view 10 units high.
  auto& camera = cam->add_component<engine::Camera>();
  camera.size = size;
  cam->add_component<engine::Presentation>().camera = engine::ref_of(camera);
  return camera;
}

// Adds nothing of its own: the renderer, the pixel readers and the SDL handles the tests use come
// from the base fixture, and this class only gives the suite its name.
class RenderTest : public FrontendTest {};

TEST_F(RenderTest, TheCrystalAndEachMonsterShowTheirColourWhereTheyStand) {
  engine::Scene scene;
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  CK_NEED_CJK_FONT(&scene);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  Vec2 hero = scene.find(scene_names::kHero)->position2();
  const auto& t = default_templates();
  // The first and the thirtieth template stand five units to either side of the hero, so neither
  // covers the other.
  ObjectRef weak = scene.instantiate(t.wave_monsters[0], {hero.x + 5, hero.y + 2, 0});
  ObjectRef strong = scene.instantiate(t.wave_monsters[29], {hero.x - 5, hero.y + 2, 0});
  // No frame runs between placing the monsters and drawing them, so they are still exactly where
  // they were put and the positions read below match the picture.
  renderer_->draw(scene);

  engine::Camera& cam = camera_of(scene);
  EXPECT_EQ(cam.center().x, hero.x) << "the camera follows the hero";
  GameObject* crystal = scene.find(scene_names::kCrystal);
  Rgb c = pixel(cam.world_to_screen(crystal->position2()));
  Rgb want = rgb(crystal->get_component<engine::SpriteRenderer>()->color);
  EXPECT_TRUE(near(c, want.r, want.g, want.b)) << c.r << "," << c.g << "," << c.b;
  // Near the middle of each monster (an icon may leave its very centre open).
  for (ObjectRef m : {weak, strong}) {
    // Both the place and the expected tint are read from the live object, so the check holds
    // whatever colour the template carries.
    Vec2 at = cam.world_to_screen(m->position2());
    Rgb tint = rgb(m->get_component<engine::SpriteRenderer>()->color);
    // The box runs from 6 pixels before the centre to 6 after it, 13 by 13 or 169 pixels, of which
    // more than 20 must have the tint. Counting tolerates holes in an icon, which a single probe
    // would not.
    EXPECT_GT(count({static_cast<int>(at.x) - 6, static_cast<int>(at.y) - 6, 13, 13},
                    [&](Rgb p) { return near(p, tint.r, tint.g, tint.b); }),
              20)
        << m->name;
  }
  // A health bar floats over each monster: green for full health.
  Vec2 over = cam.world_to_screen(weak->position2() + Vec2{0, 0.75f});
  // The box is 30 by 12 pixels, centred 0.75 units above the monster. The green test is loose,
  // since only the hue matters here and not the exact shade.
  int green = count({static_cast<int>(over.x) - 15, static_cast<int>(over.y) - 6, 30, 12},
                    [](Rgb p) { return p.g > 180 && p.r < 100; });
  EXPECT_GT(green, 20);
}

TEST_F(RenderTest, MirrorAndDrawOrderFollowTheSprites) {
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  ObjectRef cam = scene.create("Main Camera");
  present_camera(cam, 5);
  // Every sprite here is scaled to 4 units, so offsets within a drawing are four times those of an
  // unscaled one. The scale is set on the transform and not on the sprite, which lets a caller
  // replace it afterwards.
  auto add = [&](const char* name, Vec2 at, Color c, int order, const char* sprite = "wall") {
    ObjectRef o = scene.create(name, {at.x, at.y, 0});
    auto& s = o->add_component<engine::SpriteRenderer>();
    s.sprite = sprite;
    s.color = c;
    s.sorting_order = order;
    o->transform.scale = {4, 4};
    return o;
  };
  // Created first but sorted on top.
  add("top", {0, 0}, {1, 0, 0, 1}, 5);
  // Drawn in order of creation, this blue wall would cover the red one. The probe at the origin
  // must find red, which proves that the sorting order decides.
  add("under", {0, 0}, {0, 0, 1, 1}, 1);
  // The bow's arc is on its right; mirrored, on its left.
  ObjectRef mirrored = add("mirrored", {0, -3}, {0, 1, 0, 1}, 0, "bow");
  mirrored->transform.mirrored = true;
  // The second way to mirror: a negative x scale must give the same picture as the mirrored flag
  // on the bow at y = -3.
  ObjectRef flipped = add("flipped", {0, 3}, {0, 1, 0, 1}, 0, "bow");
  flipped->transform.scale = {-4, 4};
  renderer_->draw(scene);
  engine::Camera& c = *cam->get_component<engine::Camera>();
  EXPECT_TRUE(near(pixel(c.world_to_screen({0, 0})), 255, 0, 0));
  // One loop checks both bows, at y = -3 and y = 3. The probes lie 1.66 units from the centre,
  // which at scale 4 is 0.415 of the unscaled drawing: green must be on the left, where the
  // mirrored arc is, and missing on the right.
  for (float y : {-3.0f, 3.0f}) {
    EXPECT_GT(pixel(c.world_to_screen({-1.66f, y})).g, 150) << y;
    EXPECT_LT(pixel(c.world_to_screen({1.66f, y})).g, 100) << y;
  }
}

TEST_F(RenderTest, EachZoneDrawsItsGroundUnderTheSprites) {
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  ObjectRef cam = scene.create("Main Camera");
  engine::Camera& c = present_camera(cam, 5);
  // The colour parameter hides the camera of the same name inside this lambda.
  auto ground = [&](const char* name, Vec2 at, Vec2 half, Color c) {
    ObjectRef o = scene.create(name, {at.x, at.y, 0});
    auto& g = o->add_component<engine::Ground>();
    // Half extents reach out from the centre both ways: 3 around x = -4 covers -7 to -1, and
    // around x = 4 covers 1 to 7. That leaves a strip from -1 to 1 with no ground.
    g.half_extents = half;
    g.color = c;
    return o;
  };
  ground("west", {-4, 0}, {3, 3}, {1, 0, 0, 1});
  ground("east", {4, 0}, {3, 3}, {0, 0, 1, 1});
  // Deactivated before the draw. It would fill x from -2 to 2 and y from -5 to -4 with green, so
  // the probe at (0, -4.5) would see it if inactive objects were drawn.
  ObjectRef hidden = ground("hidden", {0, -4.5f}, {2, 0.5f}, {0, 1, 0, 1});
  hidden->set_active(false);
  ObjectRef block = scene.create("block", {4, 0, 0});
  auto& sprite = block->add_component<engine::SpriteRenderer>();
  sprite.sprite = "wall";
  sprite.color = {1, 1, 1, 1};
  renderer_->draw(scene);
  EXPECT_TRUE(near(pixel(c.world_to_screen({-4, 2})), 255, 0, 0));
  // Off centre on purpose: this point is inside the east zone but 1.5 units to the side of the
  // white block, so the ground shows.
  EXPECT_TRUE(near(pixel(c.world_to_screen({5.5f, -2})), 0, 0, 255));
  EXPECT_TRUE(near(pixel(c.world_to_screen({4, 0})), 255, 255, 255));  // a sprite on top
  const Rgb background = pixel(c.world_to_screen({0, 4}));             // between the zones
  // The first point is in the middle of the hidden ground, the second in the strip between the
  // zones. Both must equal the background with a tolerance of 0, so even a faint trace of a ground
  // fails.
  for (Vec2 p : {Vec2{0, -4.5f}, Vec2{0, 0}}) {
    const Rgb q = pixel(c.world_to_screen(p));
    EXPECT_TRUE(near(q, background.r, background.g, background.b, 0)) << p.x << "," << p.y;
  }
  EXPECT_LT(background.r + background.g + background.b, 60);
}

TEST_F(RenderTest, ChildrenAreDrawnAtTheirWorldPoseUnderTurnedAndMirroredParents) {
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  ObjectRef cam = scene.create("Main Camera");
  present_camera(cam, 5);
  // Bows one unit and a half along their parent's x axis; a bow's arc is on its right.
  auto bow_under = [&](Vec2 parent_at, float rotation, bool mirrored) {
    ObjectRef parent = scene.create("hand", {parent_at.x, parent_at.y, 0});
    parent->transform.rotation = rotation;
    parent->transform.mirrored = mirrored;
    // The position is local to the parent. Turned by 90 degrees, (1.5, 0) becomes (0, 1.5), and
    // the parent at (-1.5, -1) puts the bow at (-1.5, 0.5). Under the mirrored parent it becomes
    // (-1.5, 0), and 3 - 1.5 gives x = 1.5.
    ObjectRef bow = scene.create("bow", {1.5f, 0, 0}, parent);
    auto& s = bow->add_component<engine::SpriteRenderer>();
    s.sprite = "bow";
    s.color = {0, 1, 0, 1};
    bow->transform.scale = {2, 2};
    return bow;
  };
  bow_under({-1.5f, -1}, 90, false);  // drawn at (-1.5, 0.5), its arc above it
  bow_under({3, -2}, 0, true);        // drawn at (1.5, -2), its arc on its left
  renderer_->draw(scene);
  engine::Camera& c = *cam->get_component<engine::Camera>();
  // The probes below sit 0.83 units from a bow's centre. At scale 2 that is 0.415 of the drawing,
  // the same spot on the arc that the mirror test reads at scale 4.
  auto green = [&](Vec2 at) { return pixel(c.world_to_screen(at)).g > 150; };
  EXPECT_TRUE(green({-1.5f, 0.5f + 0.83f}));
  EXPECT_FALSE(green({-1.5f, 0.5f - 0.83f}));
  EXPECT_FALSE(green({0.83f, -1}));  // where a bow moved but not turned would show its arc
  EXPECT_TRUE(green({1.5f - 0.83f, -2}));
  EXPECT_FALSE(green({1.5f + 0.83f, -2}));
}

TEST_F(RenderTest, DamageNumbersAreDrawnAtTheirWorldPointInTheirColour) {
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  ObjectRef cam = scene.create("Main Camera");
  present_camera(cam, 5);
  ObjectRef number = scene.create("Damage_Font", {2, 1, 0});
  auto& text = number->add_component<engine::WorldText>();
  text.text = "888";
  text.font_size = 1.0f;
  // The colour is 255, 128, 0. Parsing can fail, and the test stops here if it does, since the
  // counts below would then look for a colour that was never set.
  ASSERT_TRUE(text.set_color_html("#FF8000"));
  renderer_->draw(scene);
  engine::Camera& c = *cam->get_component<engine::Camera>();
  Vec2 at = c.world_to_screen({2, 1});
  // The bounds leave room around 255, 128, 0 for blending at the edges of the glyphs while still
  // excluding white, red and yellow.
  auto orange = [](Rgb p) { return p.r > 230 && p.g > 100 && p.g < 150 && p.b < 30; };
  // The number is drawn larger than its world size, by the renderer's own factor.
  const int ppu = static_cast<int>(c.pixels_per_unit() * Renderer::kNumberScale);
  // Twice as wide as high, because three digits sit side by side. The box is centred on the
  // number, so it reaches one enlarged unit left and right and half of one up and down.
  SDL_Rect around{static_cast<int>(at.x) - ppu, static_cast<int>(at.y) - ppu / 2, 2 * ppu, ppu};
  EXPECT_GT(count(around, orange), 100);
  // Counting the whole picture and getting the same total proves that no orange fell outside the
  // box.
  EXPECT_EQ(count({0, 0, kW, kH}, orange), count(around, orange)) << "only there";
}

TEST(Sprites, EveryMonsterTypeHasItsOwnShape) {
  // Holds one alpha mask per distinct shape. A set drops duplicates, so two monsters of the same
  // outline would leave fewer than 30 entries.
  std::set<std::vector<std::uint8_t>> masks;
  for (int n = 1; n <= 30; ++n) {
    SDL_Surface* s = draw_sprite_surface("monster_m" + std::to_string(n), 48);
    ASSERT_NE(s, nullptr);
    // Only the fourth byte of each four-byte pixel is kept, which discards colour. Rows are
    // stepped by the pitch and not by width times 4, because SDL may pad them.
    std::vector<std::uint8_t> alpha;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        alpha.push_back(static_cast<std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
    // The caller owns the surface, so it is freed as soon as the mask has been copied out.
    SDL_FreeSurface(s);
    masks.insert(alpha);
  }
  EXPECT_EQ(masks.size(), 30u) << "colour must not be the only cue";
}

// The forest's and lairs' bosses, pickups and skill objects are told apart by shape too, and none
// falls back to the plain disc of an unknown name.
TEST(Sprites, TheFieldBossesPickupsAndSkillsHaveTheirOwnShapes) {
  // The unknown name stands last so that the fallback shape takes part in the comparison. A listed
  // name without a drawing of its own would already have put the plain disc in the map, and the
  // last entry would then collide with it.
  const std::string names[] = {
      "boss_四眼孔雀",       "boss_远古魔像",          "boss_荒野死神",       "boss_千年青龙",
      "boss_独眼恶魔",       "boss_恶魔之门",          "boss_圣骑士",         "boss_巨龙",
      "pickup_魔矿石",       "pickup_普通星石",        "pickup_稀有星石",     "pickup_史诗星石",
      "pickup_传说星石",     "pickup_神话星石",        "pickup_星之痕",       "skill_fireball",
      "skill_laser",         "skill_blue_ground_fire", "skill_ghost_descent", "skill_ghost_gust",
      "skill_peacock_burst", "an unknown name"};
  std::map<std::vector<std::uint8_t>, std::string> masks;
  for (const std::string& name : names) {
    SDL_Surface* s = draw_sprite_surface(name, 48);
    ASSERT_NE(s, nullptr) << name;
    std::vector<std::uint8_t> alpha;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        alpha.push_back(static_cast<std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
    SDL_FreeSurface(s);
    // A failed insertion leaves the earlier entry in place, so its value names the sprite that
    // already has this shape.
    const auto [it, fresh] = masks.emplace(alpha, name);
    EXPECT_TRUE(fresh) << name << " looks like " << it->second;
  }
}

// A canvas of its own: one label or panel at a known place.
struct Ui {
  // The scene owns the objects and the canvas is a reference into it, so a widget is valid only
  // while this struct lives.
  engine::Scene scene;
  ObjectRef canvas;
  Ui() {
    canvas = scene.create(scene_names::kCanvas);
    // The presentation is how other code finds the canvas: pixels_of looks it up there and would
    // have nothing to dereference without this link.
    canvas->add_component<engine::Presentation>().canvas =
        engine::ref_of(canvas->add_component<engine::Canvas>());
    canvas->add_component<engine::UiRect>();
  }
  ObjectRef widget(const char* name, ObjectRef parent, Vec2 at, Vec2 size) {
    // An empty parent means the canvas itself, so a test passes {} for a top-level widget.
    ObjectRef o = scene.create(name, {}, parent ? parent : canvas);
    auto& r = o->add_component<engine::UiRect>();
    r.set_anchored_position(at);
    r.size_delta = size;
    return o;
  }
  // Returns the text component and not the object, so a test can change the text later and still
  // reach the object through the component.
  engine::Text& label(ObjectRef parent, Vec2 at, Vec2 size, const std::string& text, int font) {
    ObjectRef o = widget("label", parent, at, size);
    auto& t = o->add_component<engine::Text>();
    t.set_font_size(font);
    t.alignment = engine::TextAlign::middle_center;
    t.set_text(text);
    return t;
  }
};

// The output rectangle of a widget; the canvas is 1920×1080 drawn at 1280×720.
SDL_Rect pixels_of(GameObject& o) {
  auto& canvas = *engine::presentation_of(o.scene())->canvas;
  // Fits the canvas to the window before anything is measured, so the scale read below is current.
  // It is 1280 / 1920, or 2/3, which turns a 600 by 120 label into about 400 by 80 pixels.
  canvas.fit_window(1280, 720);
  engine::Rect r = o.get_component<engine::UiRect>()->screen_rect(canvas);
  // The canvas has y pointing up and the window has it pointing down, so the top left corner takes
  // the smallest x but the largest y.
  Vec2 tl = canvas.canvas_to_window({r.min.x, r.max.y});
  float s = canvas.scale();
  return {static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>((r.max.x - r.min.x) * s),
          static_cast<int>((r.max.y - r.min.y) * s)};
}

// Counts a pixel as text when every channel is above half. It suits light text on a dark ground,
// and strongly coloured text would not pass.
bool ink(Rgb p) {
  return p.r > 128 && p.g > 128 && p.b > 128;
}

TEST_F(RenderTest, AChineseLabelPutsInkInItsRectangleAndIsRenderedOnce) {
  Ui ui;
  CK_NEED_CJK_FONT(&ui.scene);
  engine::Text& text = ui.label({}, {0, 0}, {600, 120}, "水晶守望", 60);
  renderer_->draw(ui.scene);
  SDL_Rect r = pixels_of(text.game_object());
  int inside = count(r, ink);
  EXPECT_GT(inside, 300);
  EXPECT_EQ(count({0, 0, kW, kH}, ink), inside) << "no ink outside the label";
  // The counter is read after the first draw, so the checks below are about the difference: none
  // for a second draw of the same text, one after the text changes.
  std::uint64_t rendered = renderer_->texts_rendered();
  renderer_->draw(ui.scene);
  EXPECT_EQ(renderer_->texts_rendered(), rendered) << "an unchanged label is cached";
  text.set_text("主水晶");
  renderer_->draw(ui.scene);
  EXPECT_EQ(renderer_->texts_rendered(), rendered + 1);
}

TEST_F(RenderTest, RichTextSegmentsTakeTheirColours) {
  Ui ui;
  CK_NEED_CJK_FONT(&ui.scene);
  engine::Text& text = ui.label(
      {}, {0, 0}, {800, 120}, "<color=#FF0000>红色文字</color><color=#00FF00>绿色文字</color>", 60);
  renderer_->draw(ui.scene);
  SDL_Rect r = pixels_of(text.game_object());
  // Each colour has four characters and the line is centred, so the change of colour falls in the
  // middle of the rectangle. That is why each half may hold none of the other's colour.
  SDL_Rect left{r.x, r.y, r.w / 2, r.h}, right{r.x + r.w / 2, r.y, r.w / 2, r.h};
  auto red = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
  auto green = [](Rgb p) { return p.g > 200 && p.r < 60 && p.b < 60; };
  EXPECT_GT(count(left, red), 100);
  EXPECT_GT(count(right, green), 100);
  EXPECT_EQ(count(left, green), 0);
  EXPECT_EQ(count(right, red), 0);
}

TEST_F(RenderTest, AHiddenPanelDrawsNothingAndAFadedOneLess) {
  Ui ui;
  CK_NEED_CJK_FONT(&ui.scene);
  ObjectRef panel = ui.widget("面板", {}, {0, 0}, {600, 400});
  auto& image = panel->add_component<engine::Image>();
  image.sprite = "panel";
  image.color = {1, 0, 1, 1};
  // The label is a child of the panel, so hiding the panel has to remove its text as well.
  ui.label(panel, {0, 0}, {500, 100}, "面板文字", 40);
  auto magenta = [](Rgb p) { return p.r > 200 && p.b > 200 && p.g < 40; };
  renderer_->draw(ui.scene);
  // At 2/3 scale the panel is about 400 by 266 pixels, some 106,000 in all, so 10,000 leaves
  // plenty of room for the label and the border.
  EXPECT_GT(count({0, 0, kW, kH}, magenta), 10000);

  auto& group = panel->add_component<engine::CanvasGroup>();
  group.alpha = 0.5f;
  renderer_->draw(ui.scene);
  // Probes 10 pixels in from the corner. At half alpha the red of 255 falls to about 128 and the
  // background adds a little. The expected 134 with a margin of 12 accepts 122 to 146.
  Rgb half = pixel(pixels_of(*panel).x + 10, pixels_of(*panel).y + 10);
  EXPECT_NEAR(half.r, 128 + 12 / 2, 12);

  panel->set_active(false);
  renderer_->draw(ui.scene);
  // The corner of the window lies outside the panel and gives the colour to compare with. The
  // tolerance of 0 means that nothing of the panel or its label may remain.
  Rgb background = pixel(0, 0);
  SDL_Rect r = pixels_of(*panel);
  EXPECT_EQ(count(r, [&](Rgb p) { return !near(p, background.r, background.g, background.b, 0); }),
            0);
}

TEST_F(RenderTest, FilledImagesShowTheirShare) {
  Ui ui;
  CK_NEED_CJK_FONT(nullptr);
  ObjectRef bar = ui.widget("血量", {}, {0, 0}, {600, 60});
  auto& image = bar->add_component<engine::Image>();
  image.color = {1, 0, 0, 1};
  image.type = engine::ImageType::filled;
  image.set_fill(0.25f);
  renderer_->draw(ui.scene);
  SDL_Rect r = pixels_of(*bar);
  int red = count(r, [](Rgb p) { return p.r > 200 && p.g < 30; });
  // The bar is about 400 by 40 pixels, so a quarter is near 4,000 of 16,000. The margin of 0.02
  // allows about 320 pixels either way for rounding at the edges.
  EXPECT_NEAR(static_cast<double>(red) / (r.w * r.h), 0.25, 0.02);
}

TEST_F(RenderTest, AMonsterApproachingOutOfViewGetsAMarkerAtTheEdgePointingAtIt) {
  engine::Scene scene;
  ObjectRef cam = scene.create("eye", {0, 0, -10});
  engine::Camera& camera = present_camera(cam, 5);  // 10 units high, about 17.8 wide
  // Only objects with this tag may get a marker. The object tagged otherwise lies as far out as
  // the one that is marked, so the tag alone tells them apart.
  scene.find_component<engine::Presentation>()->marked_tag = "Enemy";
  auto monster = [&](Vec2 at, const char* tag) {
    ObjectRef m = scene.create("monster", {at.x, at.y, 0});
    m->tag = tag;
    m->add_component<engine::SpriteRenderer>().sprite = "monster_m1";
  };
  // Half the view is about 8.9 units wide, so this one is some 5 units beyond the right edge.
  monster({14, 0}, "Enemy");   // off to the right
  monster({-14, 0}, "Tower");  // off to the left, not a monster
  monster({2, 1}, "Enemy");    // in view
  monster({200, 0}, "Enemy");  // far away: no warning yet
  CK_NEED_CJK_FONT(&scene);
  renderer_->draw(scene);
  (void)camera;
  // Stops the test unless there is exactly one marker, which also keeps the index below in range.
  ASSERT_EQ(renderer_->edge_markers().size(), 1u);
  const Vec2 at = renderer_->edge_markers()[0];
  // The marker sits 22 pixels inside the right edge. The monster is level with the camera, so the
  // marker is at half the height.
  EXPECT_NEAR(at.x, kW - 22, 1);
  EXPECT_NEAR(at.y, kH / 2, 1);
  // The arrow's red, its tip toward the monster.
  EXPECT_TRUE(near(pixel(static_cast<int>(at.x) + 6, static_cast<int>(at.y)), 235, 70, 60, 30));
}

// Given the surface it draws into, the renderer blits the world into it itself; the picture is
// the one the renderer draws, but for the soft edges of faded pixels, which SDL's blitters round
// differently (by a level or two). Grounds and a crowd that overlaps itself and the edges of the
// view: tinted, faded, clear, turned, mirrored and scaled monsters, their bars at every share,
// numbers.
TEST_F(RenderTest, BlittingTheWorldDirectlyDrawsWhatTheRendererDraws) {
  engine::Scene scene;
  ObjectRef cam = scene.create("eye", {0, 0, -10});
  present_camera(cam, 5);  // 10 units high, about 17.8 wide
  // Grounds: one past the left edge, one inside the view, one faded.
  for (auto [at, half, colour] :
       {std::tuple{Vec2{-8, 0}, Vec2{4.3f, 7}, Color{0.2f, 0.3f, 0.2f, 1}},
        std::tuple{Vec2{3.1f, 1.7f}, Vec2{2.2f, 1.3f}, Color{0.4f, 0.3f, 0.2f, 1}},
        std::tuple{Vec2{5, -3}, Vec2{2, 2}, Color{0.1f, 0.1f, 0.6f, 0.5f}}}) {
    ObjectRef o = scene.create("ground", {at.x, at.y, 0});
    auto& g = o->add_component<engine::Ground>();
    g.half_extents = half;
    g.color = colour;
  }
  // Numbers the monsters across all rows. Each feature depends on a different remainder, so they
  // combine in many ways. Number 315, for one, divides by 7, 9 and 5 and is turned, flipped and
  // scaled at once.
  int i = 0;
  // The grid runs past the view, which ends at 5 units up and down and about 8.9 to the sides, so
  // some sprites are cut by each edge. Its steps of under one unit make neighbours overlap.
  for (float y = -6.3f; y < 6.5f; y += 0.8f)
    for (float x = -9.7f; x < 10; x += 0.9f, ++i) {
      ObjectRef m = scene.create("monster", {x, y, 0});
      auto& s = m->add_component<engine::SpriteRenderer>();
      s.sprite = "monster_m" + std::to_string(1 + i % 30);
      // Divisibility by 11 is tested first, so number 44, which also divides by 4, is fully clear
      // and not half faded.
      const float alpha = i % 11 == 0 ? 0.0f : i % 4 == 0 ? 0.5f : 1.0f;
      s.color = {0.2f + 0.025f * static_cast<float>(i % 30), 0.8f, 0.35f, alpha};
      // Three layers in turn, so neighbours that overlap are not drawn simply in the order they
      // were created.
      s.sorting_order = i % 3;
      if (i % 7 == 0) m->transform.rotation = 30;
      if (i % 9 == 0) s.flip_x = true;
      if (i % 5 == 0) m->transform.scale = {1.4f, 1.4f};
      ObjectRef bar = scene.create("血条", {}, m);
      // Steps through thirteen shares from 0/12, an empty bar, to 12/12, a full one.
      bar->add_component<engine::Slider>().set_value_without_notify(static_cast<float>(i % 13) /
                                                                    12.0f);
      if (i % 6 == 0) {
        ObjectRef number = scene.create("number", {x + 0.3f, y + 0.5f, 0});
        auto& text = number->add_component<engine::WorldText>();
        text.text = std::to_string(7 * i);
        // Multiples of 12 get the faded orange and the other multiples of 6 opaque white: number 6
        // shows 42 in white, number 12 shows 84 in orange.
        text.color = i % 12 ? Color{1, 1, 1, 1} : Color{1, 0.5f, 0, 0.6f};
        text.font_size = 0.6f;
      }
    }
  CK_NEED_CJK_FONT(&scene);
  // The shadows darken the surface's pixels in place, which the renderer cannot do exactly: the
  // two paths are compared without the body effects.
  renderer_->body_effects = false;
  renderer_->draw(scene);
  // Copies the whole picture row by row, because the second draw replaces what pixel reads.
  std::vector<Rgb> direct;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) direct.push_back(pixel(x, y));
  // Guards the comparison itself: two empty pictures would also be equal.
  EXPECT_GT(count({0, 0, kW, kH}, [](Rgb p) { return p.g > 180 && p.r < 100 && p.b < 100; }), 1000)
      << "full bars in green";

  // This renderer is given no surface to draw into, so it takes the other path. Its body effects
  // must be off as well, or the two pictures would differ by the shadows.
  Renderer through_renderer(sdl_, *fonts_);
  through_renderer.body_effects = false;
  through_renderer.draw(scene);
  int differ = 0;
  std::string first;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The copy was filled row by row, so the pixel at (x, y) is at y * kW + x.
      const Rgb a = direct[static_cast<std::size_t>(y * kW + x)], b = pixel(x, y);
      if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 2) continue;
      // Counts every difference but describes only the first five, which keeps a failure message
      // readable when the whole picture is off.
      if (differ++ < 5)
        first += " (" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(a.r) +
                 "," + std::to_string(a.g) + "," + std::to_string(a.b) + " against " +
                 std::to_string(b.r) + "," + std::to_string(b.g) + "," + std::to_string(b.b);
    }
  EXPECT_EQ(differ, 0) << first;
}

TEST_F(RenderTest, DamageNumbersHaveADarkOutline) {
  engine::Scene scene;
  ObjectRef cam = scene.create("eye", {0, 0, -10});
  present_camera(cam, 5);
  ObjectRef number = scene.create("number", {0, 0, 0});
  auto& text = number->add_component<engine::WorldText>();
  text.text = "888";
  text.font_size = 1.5f;
  text.set_color_html("#FF8000");  // a critical hit
  CK_NEED_CJK_FONT(&scene);
  renderer_->draw(scene);
  // Camera and number are both at the origin, so the number is in the middle of the picture, and
  // this box of 160 by 120 pixels is centred there.
  SDL_Rect around{kW / 2 - 80, kH / 2 - 60, 160, 120};
  EXPECT_GT(count(around, [](Rgb p) { return near(p, 255, 128, 0, 30); }), 50);
  EXPECT_GT(count(around, [](Rgb p) { return p.r < 30 && p.g < 30 && p.b < 30; }), 50)
      << "the ink round the orange";
}

}  // namespace
}  // namespace ck::frontend::testing
