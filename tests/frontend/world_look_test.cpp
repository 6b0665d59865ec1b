// The world as the window draws it: each place looks like itself, bosses stand out from the
// crowd, and damage numbers keep their colours and stay apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/ground.hpp"
#include "engine/presentation.hpp"
#include "engine/sprite.hpp"
#include "frontend/frontend_fixture.hpp"
#include "frontend/sprites.hpp"
#include "frontend/world_looks.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"
#include "scene/field_tables.hpp"
#include "scene/world_map.hpp"

namespace ck::frontend::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;

class WorldLookTest : public FrontendTest {
 protected:
  // The look of the middle of the screen, clear of the HUD: its mean colour and its grain (the
  // mean difference between neighbouring pixels).
  struct Look {
    double r = 0, g = 0, b = 0, grain = 0;
  };
  Look look_of_view() const {
    Look l;
    int n = 0;
    for (int y = 260; y < 560; y += 2)
      for (int x = 380; x < 900; x += 2) {
        const Rgb p = pixel(x, y), q = pixel(x + 1, y);
        l.r += p.r;
        l.g += p.g;
        l.b += p.b;
        l.grain += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        ++n;
      }
    l.r /= n;
    l.g /= n;
    l.b /= n;
    l.grain /= n;
    return l;
  }
  // The height in pixels of what sprite `name` at `scale` draws on an empty view.
  int drawn_height(const std::string& name, Vec2 scale) {
    engine::Scene scene;
    add_eye(scene, 8);
    ObjectRef body = scene.create("body", {0, 0, 0});
    auto& s = body->add_component<engine::SpriteRenderer>();
    s.sprite = name;
    s.color = {1, 1, 1, 1};
    body->transform.scale = scale;
    renderer_->body_effects = false;
    renderer_->draw(scene);
    int top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = kW / 2 - 300; x < kW / 2 + 300; ++x) {
        const Rgb p = pixel(x, y);
        if (p.r + p.g + p.b > 3 * 40) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    return bottom < top ? 0 : bottom - top + 1;
  }
};

// Standing in the middle of each place, the player sees a ground of its own: no two places look
// alike (in colour or in grain), and none is one flat colour.
TEST_F(WorldLookTest, EveryPlaceHasItsOwnTexturedGround) {
  engine::Scene scene(3);
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  CK_NEED_CJK_FONT(&scene);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  GameObject* hero = scene.find(scene_names::kHero);
  struct Seen {
    std::string where;
    Look look;
  };
  std::vector<Seen> seen;
  auto look_at = [&](const std::string& where, Vec2 at) {
    hero->set_world_position({at.x, at.y, 0});
    renderer_->draw(scene);
    seen.push_back({where, look_of_view()});
    EXPECT_GT(seen.back().look.grain, 1.0) << where << " is one flat colour";
  };
  for (const world::Zone& z : world::kZones) {
    // Away from the town's crystal and towers, and a lair's boss; the forest in each band.
    if (z.kind == world::ZoneKind::forest) {
      for (float y : {-110.0f, -60.0f, 5.0f, 75.0f})
        look_at(std::string(z.key) + " at y " + std::to_string(static_cast<int>(y)),
                {z.center.x - 60, y});
      continue;
    }
    look_at(z.key, z.center + Vec2{z.kind == world::ZoneKind::town ? 30.0f : 0.0f, -6});
  }
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const Look &a = seen[i].look, &b = seen[j].look;
      const double colour = std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
      EXPECT_TRUE(colour > 6 || std::fabs(a.grain - b.grain) > 2)
          << seen[i].where << " looks like " << seen[j].where;
    }
}

// A boss is at least half again as tall on screen as the largest monster of the field or the
// waves, so a player picks it out of the crowd at once.
TEST_F(WorldLookTest, BossesAreDrawnLargerThanFieldMonsters) {
  engine::Scene scene(3);
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  CK_NEED_CJK_FONT(&scene);
  struct Body {
    std::string sprite;
    Vec2 scale;
  };
  auto body_of = [&](const engine::Template& t) {
    ObjectRef o = scene.instantiate(t, {500, 500, 0});
    const auto* s = o->get_component<engine::SpriteRenderer>();
    Body b{s ? s->sprite : "", o->transform.scale};
    scene.destroy(o);
    return b;
  };
  std::vector<Body> monsters, bosses;
  for (const engine::Template& t : default_templates().wave_monsters)
    monsters.push_back(body_of(t));
  for (const engine::Template& t : default_templates().wave_bosses) bosses.push_back(body_of(t));
  for (const auto& row : forest::kFieldKinds)
    monsters.push_back({row.icon, {row.scale, row.scale}});
  for (const auto& row : forest::kFieldBosses) bosses.push_back({row.icon, {row.scale, row.scale}});
  int largest = 0;
  std::string which;
  for (const Body& m : monsters) {
    ASSERT_FALSE(m.sprite.empty());
    const int h = drawn_height(m.sprite, m.scale);
    if (h > largest) {
      largest = h;
      which = m.sprite;
    }
  }
  ASSERT_GT(largest, 10);
  for (const Body& b : bosses) {
    ASSERT_FALSE(b.sprite.empty());
    EXPECT_GE(drawn_height(b.sprite, b.scale), largest * 3 / 2)
        << b.sprite << " against " << which << " (" << largest << " pixels)";
  }
}

// Six hits on one monster in one moment: the numbers stack upward instead of merging into one
// smudge, and each keeps its colour, white for a hit and #FF690D after a critical one.
TEST_F(WorldLookTest, DamageNumbersInABurstKeepTheirColoursAndStayApart) {
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  const engine::Camera& camera = *add_eye(scene, 6).camera;
  for (int i = 0; i < 6; ++i) {
    ObjectRef n = scene.create("Damage_Font", {0.05f * static_cast<float>(i), 0, 0});
    auto& text = n->add_component<engine::WorldText>();
    text.text = std::to_string(1000 + 111 * i);
    text.font_size = 0.5f;
    ASSERT_TRUE(text.set_color_html(i % 2 ? "#FF690D" : "#FFFFFF"));
  }
  renderer_->draw(scene);
  auto rows_with = [&](auto pred) {
    int top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (pred(pixel(x, y))) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          break;
        }
    return bottom - top;
  };
  auto orange = [](Rgb p) {
    return std::abs(p.r - 255) < 12 && std::abs(p.g - 105) < 14 && std::abs(p.b - 13) < 14;
  };
  auto white = [](Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; };
  EXPECT_GT(count({0, 0, kW, kH}, orange), 150);
  EXPECT_GT(count({0, 0, kW, kH}, white), 150);
  // One number is about 0.5 × 1.4 units high; six stacked reach well past two of them.
  const int one = static_cast<int>(camera.pixels_per_unit() * 0.5f * Renderer::kNumberScale);
  EXPECT_GT(rows_with([&](Rgb p) { return orange(p) || white(p); }), 2 * one);
}

// The followed body faces the way it walks, and keeps facing so while it stands.
TEST_F(WorldLookTest, TheHeroFacesTheWayHeWalks) {
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  auto& shown = add_eye(scene, 5);
  const engine::Camera& camera = *shown.camera;
  // The bow: its arc on its right (+x) as drawn.
  ObjectRef hero = scene.create("hero", {0, 0, 0});
  auto& s = hero->add_component<engine::SpriteRenderer>();
  s.sprite = "bow";
  s.color = {0.2f, 1, 0.2f, 1};
  hero->transform.scale = {2, 2};
  shown.follow = hero;
  auto arc_on_right = [&] {
    const Vec2 mid = camera.world_to_screen(hero->position2());
    const float reach = camera.pixels_per_unit() * 0.83f * 2 / 2;
    return pixel(static_cast<int>(mid.x + reach), static_cast<int>(mid.y)).g > 150 &&
           pixel(static_cast<int>(mid.x - reach), static_cast<int>(mid.y)).g < 150;
  };
  renderer_->draw(scene);
  EXPECT_TRUE(arc_on_right());
  hero->set_world_position({-1, 0, 0});
  renderer_->draw(scene);
  EXPECT_FALSE(arc_on_right()) << "walking left, he faces left";
  renderer_->draw(scene);
  EXPECT_FALSE(arc_on_right()) << "standing, he keeps facing left";
  hero->set_world_position({2, 0, 0});
  renderer_->draw(scene);
  EXPECT_TRUE(arc_on_right());
}

// A ground look the front end does not know, or none, still draws: the base colour with a light
// grain, and a plain fill.
TEST(WorldLooks, AnUnknownLookFallsBackToItsBaseColour) {
  const Color base{0.4f, 0.2f, 0.1f, 1};
  SDL_Surface* s = make_ground_tile("ground_nowhere", base, 32);
  ASSERT_NE(s, nullptr);
  double r = 0, g = 0, b = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t p = static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
      r += (p >> 16) & 0xFF;
      g += (p >> 8) & 0xFF;
      b += p & 0xFF;
    }
  SDL_FreeSurface(s);
  EXPECT_NEAR(r / 1024, 0.4 * 255, 15);
  EXPECT_NEAR(g / 1024, 0.2 * 255, 10);
  EXPECT_NEAR(b / 1024, 0.1 * 255, 8);
  EXPECT_FALSE(known_ground_look("ground_nowhere"));
  EXPECT_TRUE(known_ground_look("ground_forest_3"));
  int kind = -1, size = -1;
  EXPECT_TRUE(training_look("ground_training_coins_2", &kind, &size));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(size, 2);
  EXPECT_FALSE(training_look("ground_training_coins_4", nullptr, nullptr));
}

// The tiles wrap: the left column continues the right one and the top the bottom, so a tiled
// ground shows no seams.
TEST(WorldLooks, TilesWrapAtTheirEdges) {
  for (const char* look : {"ground_town", "ground_forest_1", "ground_ruins", "ground_purgatory",
                           "ground_abyss", "ground_training_skill_3"}) {
    SDL_Surface* s = make_ground_tile(look, {0.3f, 0.3f, 0.3f, 1}, 96);
    ASSERT_NE(s, nullptr);
    auto at = [&](int x, int y) {
      return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
    };
    auto diff = [](std::uint32_t a, std::uint32_t b) {
      int d = 0;
      for (int shift : {0, 8, 16})
        d +=
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
      return d;
    };
    // Across the seam (the last column against the first, the last row against the first),
    // neighbours differ no more than the most different neighbouring columns or rows inside.
    auto columns = [&](int a, int b) {
      int d = 0;
      for (int i = 0; i < 96; ++i) d += diff(at(a, i), at(b, i));
      return d;
    };
    auto rows = [&](int a, int b) {
      int d = 0;
      for (int i = 0; i < 96; ++i) d += diff(at(i, a), at(i, b));
      return d;
    };
    int inside_columns = 0, inside_rows = 0;
    for (int k = 0; k + 1 < 96; ++k) {
      inside_columns = std::max(inside_columns, columns(k, k + 1));
      inside_rows = std::max(inside_rows, rows(k, k + 1));
    }
    const int seam_column = columns(95, 0), seam_row = rows(95, 0);
    SDL_FreeSurface(s);
    // (A crack may run along the seam as it may along any column: a little room.)
    EXPECT_LE(seam_column, inside_columns * 6 / 5) << look;
    EXPECT_LE(seam_row, inside_rows * 6 / 5) << look;
  }
}

// Without the game-icons set the world's pictures are drawn in code: the trees on the thickets,
// the hero and the floor signs still show, and the shadow is soft (darkest at its middle).
TEST(WorldLooks, WithoutTheIconsEveryPictureStillDraws) {
  const std::filesystem::path before = icon_dir();
  set_icon_dir({});
  for (const char* name : {"deco_tree", "deco_oak", "hero", "floor_sign_2_3", "shadow"}) {
    SDL_Surface* s = draw_sprite_surface(name, 32, 32);
    ASSERT_NE(s, nullptr) << name;
    int covered = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] > 0) ++covered;
    EXPECT_GT(covered, 60) << name;
    if (std::string(name) == "shadow") {
      const auto* p = static_cast<const std::uint8_t*>(s->pixels);
      EXPECT_GT(p[16 * s->pitch + 16 * 4 + 3], p[16 * s->pitch + 2 * 4 + 3]);
    }
    SDL_FreeSurface(s);
  }
  set_icon_dir(before);
}

// A packed picture blends as SDL's own blit does (within two steps of a channel): where it lies
// whole, where the view's edges cut it on every side, mirrored, and with its clear and opaque
// pixels exact.
TEST(PackedPictures, BlendAsSdlsBlitWhereverTheyAreCut) {
  constexpr int kW = 40, kH = 30;
  // A picture of 11 × 9: clear corners, an opaque core, every alpha between on its rim.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 11, 9, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(picture, nullptr);
  auto* pp = static_cast<std::uint32_t*>(picture->pixels);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 11; ++x) {
      const int edge = std::min({x, y, 10 - x, 8 - y});
      const std::uint32_t a = edge == 0 ? (x + y) % 3 ? 0u : 90u : edge == 1 ? 37u * x % 256 : 255u;
      pp[y * picture->pitch / 4 + x] =
          a << 24 | (20u * x) << 16 | (25u * y) << 8 | static_cast<std::uint32_t>(200 - 9 * x);
    }
  SDL_Surface* mirrored = SDL_CreateRGBSurfaceWithFormat(0, 11, 9, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 11; ++x)
      static_cast<std::uint32_t*>(mirrored->pixels)[y * mirrored->pitch / 4 + x] =
          pp[y * picture->pitch / 4 + 10 - x];
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceBlendMode(mirrored, SDL_BLENDMODE_BLEND);
  auto ground = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
            0xFF000000u | (7u * x) << 16 | (8u * y) << 8 | 0x40u;
    return s;
  };
  for (const bool mirror : {false, true}) {
    const PackedPicture packed = pack_picture(picture, mirror);
    for (const SDL_Point at : {SDL_Point{14, 10}, SDL_Point{-4, 3}, SDL_Point{33, 25},
                               SDL_Point{5, -6}, SDL_Point{-12, -12}, SDL_Point{36, -2}}) {
      SDL_Surface* ours = ground();
      SDL_Surface* sdls = ground();
      blit_packed(packed, ours, at.x, at.y);
      SDL_Rect dst{at.x, at.y, 11, 9};
      SDL_BlitSurface(mirror ? mirrored : picture, nullptr, sdls, &dst);
      int worst = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const std::uint32_t a = static_cast<std::uint32_t*>(ours->pixels)[y * kW + x],
                              b = static_cast<std::uint32_t*>(sdls->pixels)[y * kW + x];
          for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
        }
      EXPECT_LE(worst, 2) << "at " << at.x << "," << at.y << (mirror ? ", mirrored" : "");
      // The opaque core's middle is the picture's own colour; a clear corner left the ground.
      const int cx = (mirror ? 10 - 5 : 5) + at.x, cy = 4 + at.y;
      if (cx >= 0 && cy >= 0 && cx < kW && cy < kH) {
        EXPECT_EQ(static_cast<std::uint32_t*>(ours->pixels)[cy * kW + cx],
                  0xFF000000u | 100u << 16 | 100u << 8 | 155u);
      }
      SDL_FreeSurface(ours);
      SDL_FreeSurface(sdls);
    }
  }
  EXPECT_EQ(pack_picture(nullptr).w, 0);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(mirrored);
}

// A monster turns to the way it walks (the rat's head leads), keeps its facing when it stops,
// and hops only while it walks.
TEST_F(WorldLookTest, AMonsterFacesTheWayItWalksAndHopsOnlyWhileItWalks) {
  if (!has_icon("monster_m1")) GTEST_SKIP() << "the rat is drawn from its icon";
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  const engine::Camera& camera = *add_eye(scene, 4).camera;
  ObjectRef rat = scene.create("monster", {0, 0, 0});
  auto& s = rat->add_component<engine::SpriteRenderer>();
  s.sprite = "monster_m1";
  s.color = {0.2f, 1, 0.2f, 1};
  // Where the top of its green lies across (the rat's head), against where it stands, and how
  // high it reaches.
  struct Seen {
    float lean;
    int top;
  };
  auto seen = [&] {
    renderer_->draw(scene);
    const Vec2 mid = camera.world_to_screen(rat->position2());
    auto green = [](Rgb p) { return p.g > 150 && p.r < 120; };
    int top = kH;
    for (int y = 0; y < kH && top == kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (green(pixel(x, y))) top = y;
    double sum = 0;
    int n = 0;
    for (int y = top; y < std::min(kH, top + 20); ++y)
      for (int x = 0; x < kW; ++x)
        if (green(pixel(x, y))) {
          sum += x - mid.x;
          ++n;
        }
    return Seen{n ? static_cast<float>(sum / n) : 0.0f, top};
  };
  auto walk = [&](float dx) {
    scene.frame(1.0 / 30);
    rat->transform.position.x += dx;
    return seen();
  };
  const float as_drawn = seen().lean;
  ASSERT_GT(std::fabs(as_drawn), 5.0f) << "the rat's head is to one side";
  const Seen left = walk(-0.2f);
  EXPECT_LT(left.lean * as_drawn, 0) << "walking left, it is mirrored";
  EXPECT_LT(walk(0).lean * as_drawn, 0) << "stopped, it keeps facing left";
  EXPECT_GT(walk(0.2f).lean * as_drawn, 0) << "walking right, it turns back";
  // Its top bobs while it walks and stays put once it has stood a moment.
  int low = kH, high = 0;
  for (int i = 0; i < 12; ++i) {
    const int top = walk(0.1f).top;
    low = std::min(low, top);
    high = std::max(high, top);
  }
  EXPECT_GT(high - low, 2) << "a walk's hop";
  for (int i = 0; i < 10; ++i) walk(0);
  const int standing = walk(0).top;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(walk(0).top, standing);
}

// The followed body's own hurts and heals rise over it in colours of their own (not the white or
// orange of the damage it deals); blows that come close together make one number, and a trickle
// of regeneration shows nothing.
TEST_F(WorldLookTest, TheHerosOwnHurtsAndHealsShowInTheirOwnColours) {
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  auto& shown = add_eye(scene, 5);
  ObjectRef hero = scene.create("hero", {0, 0, 0});
  shown.follow = hero;
  ObjectRef bar_object = scene.create("health");
  auto& bar = bar_object->add_component<engine::Slider>();
  bar.max_value = 1000;
  bar.set_value(1000);
  shown.health = engine::ref_of(bar);
  auto near_colour = [](Color c) {
    return [c](Rgb p) {
      return std::abs(p.r - c.r * 255) < 20 && std::abs(p.g - c.g * 255) < 20 &&
             std::abs(p.b - c.b * 255) < 20;
    };
  };
  const auto hurt = near_colour(Renderer::kHurtColour), heal = near_colour(Renderer::kHealColour);
  auto white = [](Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; };
  auto orange = near_colour({1, 105.0f / 255, 13.0f / 255, 1});
  const SDL_Rect all{0, 0, kW, kH};
  auto step = [&](float value) {
    scene.frame(0.1);
    bar.set_value(value);
    renderer_->draw(scene);
  };
  step(1000);
  EXPECT_EQ(count(all, hurt), 0);
  // Regeneration: a point a tenth of a second, under a fiftieth of the most in its second.
  for (int i = 1; i <= 5; ++i) step(1000 - 40 + static_cast<float>(i));
  EXPECT_GT(count(all, hurt), 60) << "the fall of 40 is shown";
  EXPECT_EQ(count(all, heal), 0) << "five points of regeneration are not";
  // Two blows a tenth of a second apart make one number: as many pixels as one blow of both.
  auto clear = [&] {
    for (int i = 0; i < 20; ++i) step(bar.value());
    return count(all, hurt) == 0;
  };
  ASSERT_TRUE(clear());
  step(bar.value());
  step(bar.value() - 200);
  const int one_blow = count(all, hurt);
  ASSERT_TRUE(clear());
  step(bar.value() - 100);
  step(bar.value() - 100);
  EXPECT_NEAR(count(all, hurt), one_blow, one_blow / 20) << "-200, not two -100 over each other";
  // A potion: its heal rises in green.
  step(bar.value() + 300);
  EXPECT_GT(count(all, heal), 60);
  EXPECT_EQ(count(all, white), 0);
  EXPECT_EQ(count(all, orange), 0);
}

// Walking into a place shows its name in a banner; a fallen hero carried into one does not, since
// his death banner holds that spot.
TEST_F(WorldLookTest, APlaceIsAnnouncedOnArrivalButNotToAFallenHero) {
  engine::Scene scene;
  CK_NEED_CJK_FONT(nullptr);
  auto& shown = add_eye(scene, 5);
  for (float x : {0.0f, 100.0f}) {
    ObjectRef place = scene.create(x == 0 ? "here" : "there", {x, 0, 0});
    auto& ground = place->add_component<engine::Ground>();
    ground.half_extents = {40, 40};
    ground.title = x == 0 ? "城镇" : "炼狱";
  }
  ObjectRef hero = scene.create("hero", {0, 0, 0});
  shown.follow = hero;
  ObjectRef bar_object = scene.create("health");
  auto& bar = bar_object->add_component<engine::Slider>();
  bar.max_value = 100;
  bar.set_value(100);
  shown.health = engine::ref_of(bar);
  // The banner's gold rules, across the upper middle of the screen.
  auto banner = [&] {
    renderer_->draw(scene);
    const SDL_Rect band{kW / 4, kH / 5, kW / 2, kH / 5};
    return count(band, [](Rgb p) { return p.r > 200 && p.g > 150 && p.g < 225 && p.b < 130; });
  };
  EXPECT_EQ(banner(), 0) << "the first place seen is not announced";
  hero->set_world_position({100, 0, 0});
  EXPECT_GT(banner(), 100) << "arriving in 炼狱";
  for (int i = 0; i < 200; ++i) renderer_->draw(scene);
  bar.set_value(0);
  hero->set_world_position({0, 0, 0});
  EXPECT_EQ(banner(), 0) << "carried home fallen";
}

}  // namespace
}  // namespace ck::frontend::testing
