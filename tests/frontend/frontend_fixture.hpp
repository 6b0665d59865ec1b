// Renders on SDL's dummy video driver with the software renderer into a surface: exact pixels,
// no display needed.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/camera.hpp"
#include "engine/math.hpp"
#include "engine/presentation.hpp"
#include "engine/scene.hpp"
#include "frontend/fonts.hpp"
#include "frontend/renderer.hpp"

namespace ck::frontend::testing {

struct Rgb {
  int r, g, b, a;
};

class FrontendTest : public ::testing::Test {
 protected:
  static constexpr int kW = 1280;
  static constexpr int kH = 720;

  void SetUp() override {
    // Set before SDL_Init, which reads them to pick a driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // The format fixes the bit positions that pixel() decodes: alpha on top, then red, green,
    // blue.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
  }

  // Runs even after a failed SetUp, hence the null checks. The renderer goes first because it was
  // built on fonts_, sdl_ and surface_, and the fonts are closed before TTF_Quit shuts the library
  // down.
  void TearDown() override {
    renderer_.reset();
    fonts_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
    SDL_Quit();
  }

  // Opens the fonts for `scene`'s texts; false (the test skips) when no CJK font is installed.
  bool open_fonts(engine::Scene* scene) {
    FontChoice choice = choose_fonts(game_texts(scene));
    if (!choice.ok()) return false;
    fonts_ = std::make_unique<FontSet>(std::move(choice));
    renderer_ = std::make_unique<Renderer>(sdl_, *fonts_, surface_);
    return true;
  }

  // A camera of `size` looking at the origin from in front, and the presentation drawn from it.
  static engine::Presentation& add_eye(engine::Scene& scene, float size) {
    engine::ObjectRef eye = scene.create("eye", {0, 0, -10});
    auto& camera = eye->add_component<engine::Camera>();
    camera.size = size;
    auto& shown = eye->add_component<engine::Presentation>();
    shown.camera = engine::ref_of(camera);
    return shown;
  }

  // Reads one pixel without a bounds check; count() clips for its callers. 0xFF3366CC gives r 51,
  // g 102, b 204, a 255.
  Rgb pixel(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
  }
  Rgb pixel(engine::Vec2 p) const { return pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

  // Pixels in the rectangle (output pixels) for which `pred` holds.
  template <class F>
  int count(SDL_Rect r, F pred) const {
    int n = 0;
    // Clips to the output: x = -5 with w = 10 visits columns 0 to 4.
    for (int y = std::max(0, r.y); y < std::min(kH, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(kW, r.x + r.w); ++x)
        n += pred(pixel(x, y)) ? 1 : 0;
    return n;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<Renderer> renderer_;
};

// Compares colour within an inclusive tolerance per channel; alpha is ignored.
inline bool near(Rgb p, int r, int g, int b, int tolerance = 4) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

// Must stand in the test body itself, since GTEST_SKIP returns from the function it is in. It also
// creates fonts_ and renderer_, so it comes before the first renderer_->draw. A null scene asks
// for the fonts without a scene's own texts.
#define CK_NEED_CJK_FONT(scene_ptr) \
  if (!open_fonts(scene_ptr))       \
  GTEST_SKIP() << "no CJK font installed (scripts/setup.sh installs one)"

}  // namespace ck::frontend::testing
