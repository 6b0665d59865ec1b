// Drawing a frame on the software renderer at 1280 × 720.
//
// render/ours/N: the default scene after the start, with N monsters on screen, each with its
// health bar, and a damage number over every fifth of them; the canvas with the HUD's panels is
// drawn too (N = 0: that alone). Milliseconds per frame; goal: 5,000 monsters within 5 ms.
// render/ours/5000_offscreen: the same 5,000 spread over a field five times as wide and as high
// as the view, so that about one in 25 stands in it; what remains is the cost of passing over
// the rest.
// These three draw with the plain renderer (no body effects). render/ours/5000_effects: the
// 5,000 with the effects a fight shows: shadows under the bodies, every body walking (a step
// sideways each frame, half of them to the left, turning round every half second: facing, hop,
// squash and stretch), one in ten flashing red from a hit, a damage number over every third
// (white and critical orange), the numbers moved apart where they overlap. Goal: within 8 ms.
//
// blit/sdl/5000 and blit/packed/5000: the crowd's pictures alone, 5,000 monster sprites of 46
// pixels blended into the 1280 × 720 frame, by SDL's blit of a run-length encoded surface (what
// the renderer used before) and by our packed rows (what it uses now), side by side: SDL blends
// the soft edges one pixel at a time, which is why the renderer keeps its own blit.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "frontend/fonts.hpp"
#include "frontend/renderer.hpp"
#include "frontend/sprites.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace {

using namespace ck;

void BM_RenderOurs(benchmark::State& state, int monsters, float spread, bool effects) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    state.SkipWithError("SDL could not start on the dummy driver");
    return;
  }
  {
    engine::Scene scene;
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    click_button(scene, scene_names::kStartButton);
    frontend::FontChoice choice = frontend::choose_fonts(frontend::game_texts(&scene));
    if (!choice.ok()) {
      state.SkipWithError("no CJK font installed");
      TTF_Quit();
      SDL_Quit();
      return;
    }
    frontend::FontSet fonts(std::move(choice));
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
      frontend::Renderer renderer(sdl, fonts, target);
      renderer.body_effects = effects;
      // A crowd spread over the view (40 × 22 world units around the hero), or `spread` times
      // as far each way.
      engine::Vec2 hero = scene.find(scene_names::kHero)->position2();
      engine::Random& random = scene.random();
      std::vector<engine::ObjectRef> crowd;
      for (int i = 0; i < monsters; ++i) {
        float x = random.range(hero.x - 20 * spread, hero.x + 20 * spread);
        float y = random.range(hero.y - 11 * spread, hero.y + 11 * spread);
        engine::ObjectRef m = scene.create("monster", {x, y, 0});
        crowd.push_back(m);
        auto& sprite = m->add_component<engine::SpriteRenderer>();
        int type = 1 + i % 30;
        sprite.sprite = "monster_m" + std::to_string(type);
        sprite.color = {0.3f + 0.02f * static_cast<float>(type), 0.8f, 0.3f, 1};
        if (effects && i % 10 == 0) sprite.color = {1, 0, 0, 1};  // flashing from a hit
        sprite.sorting_order = 20;
        engine::ObjectRef bar = scene.create("血条", {}, m);
        bar->add_component<engine::Slider>().set_value_without_notify(random.range(0.1f, 1.0f));
        if (i % (effects ? 3 : 5) == 0) {
          engine::ObjectRef number = scene.create("Damage_Font", {x, y + 0.6f, 0});
          auto& text = number->add_component<engine::WorldText>();
          text.text = std::to_string(10 + i % 90);
          text.color =
              i % 2 ? engine::Color{1, 1, 1, 1} : engine::Color{1, 105.0f / 255, 13.0f / 255, 1};
          text.font_size = 0.6f;
        }
      }
      renderer.draw(scene);  // warm: the textures of the sprites and texts
      int frame = 0;
      for (auto _ : state) {
        if (effects) {
          const float step = (frame++ / 30) % 2 ? 0.03f : -0.03f;
          for (std::size_t i = 0; i < crowd.size(); ++i) {
            engine::Transform& t = crowd[i]->transform;
            t.position.x += i % 2 ? step : -step;
          }
        }
        renderer.draw(scene);
        benchmark::DoNotOptimize(target->pixels);
      }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  TTF_Quit();
  SDL_Quit();
}

void BM_BlitCrowd(benchmark::State& state, bool packed) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("SDL could not start on the dummy driver");
    return;
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    frontend::SpriteAtlas atlas(sdl);
    constexpr int kSide = 46;
    std::vector<SDL_Surface*> surfaces;
    std::vector<const frontend::PackedPicture*> pictures;
    for (int type = 1; type <= 30; ++type) {
      const std::string name = "monster_m" + std::to_string(type);
      const SDL_Color tint{static_cast<Uint8>(80 + 5 * type), 200, 80, 255};
      surfaces.push_back(atlas.sized_surface(name, kSide, kSide, tint));
      pictures.push_back(atlas.packed(name, kSide, kSide, tint, false));
    }
    std::vector<SDL_Point> at(5000);
    unsigned seed = 12345;
    for (SDL_Point& p : at) {
      seed = seed * 1103515245u + 12345u;
      p.x = static_cast<int>(seed >> 8) % (1280 - kSide);
      seed = seed * 1103515245u + 12345u;
      p.y = static_cast<int>(seed >> 8) % (720 - kSide);
    }
    for (auto _ : state) {
      for (std::size_t i = 0; i < at.size(); ++i) {
        const std::size_t type = i % surfaces.size();
        if (packed) {
          if (pictures[type]) frontend::blit_packed(*pictures[type], target, at[i].x, at[i].y);
        } else if (surfaces[type]) {
          SDL_Rect dst{at[i].x, at[i].y, kSide, kSide};
          SDL_BlitSurface(surfaces[type], nullptr, target, &dst);
        }
      }
      benchmark::DoNotOptimize(target->pixels);
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  SDL_Quit();
}

[[maybe_unused]] const bool registered = [] {
  for (int n : {0, 1000, 5000})
    benchmark::RegisterBenchmark(("render/ours/" + std::to_string(n)).c_str(), BM_RenderOurs, n,
                                 1.0f, false)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("render/ours/5000_effects", BM_RenderOurs, 5000, 1.0f, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("render/ours/5000_offscreen", BM_RenderOurs, 5000, 5.0f, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("blit/sdl/5000", BM_BlitCrowd, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("blit/packed/5000", BM_BlitCrowd, true)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
