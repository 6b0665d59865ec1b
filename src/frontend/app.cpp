/*
 * Runs the game's native front end: a window loop for play or replay, and an off-screen path that
 * simulates to a given time and saves a picture. Both paths start SDL, load a scene, pick fonts
 * from that scene's texts, and then step the scene and hand it to a Renderer. In the window, one
 * pass polls events, applies input, steps the scene, matches volume and fullscreen to the
 * settings, draws and presents. Seeking or rebuilding replaces the scene in mid-loop, so whatever
 * refers to the old one is dropped first and built again after. Teardown order matters throughout:
 * Renderer before SDL_Renderer, fonts before SDL_ttf, SDL last.
 */
#include "frontend/app.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/input.hpp"
#include "engine/preferences.hpp"
#include "engine/presentation.hpp"
#include "engine/scene.hpp"
#include "frontend/fonts.hpp"
#include "frontend/input_router.hpp"
#include "frontend/renderer.hpp"
#include "frontend/settings_keeper.hpp"
#include "frontend/sound.hpp"
#include "frontend/sprites.hpp"
#include "frontend/web_app.hpp"

namespace ck::frontend {

namespace {

constexpr const char* kTitle = "水晶守望";

// Ties SDL's lifetime to a scope, so that each early return shuts it down. Both users declare it
// before the scene and the fonts; C++ destroys locals in reverse, so the fonts are closed while
// SDL_ttf still runs.
struct SdlSession {
  bool ok = false;
  explicit SdlSession(Uint32 flags) { ok = SDL_Init(flags) == 0; }
  ~SdlSession() {
    // SDL_ttf is started later and separately, so a return before TTF_Init finds nothing to quit
    // here.
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
};

// Reads back what has been drawn but not yet presented, at the output's pixel size rather than the
// window's size in points. The caller must run it before SDL_RenderPresent, after which the back
// buffer's content is undefined.
bool save_output(SDL_Renderer* r, const std::filesystem::path& file) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // The && skips the PNG when the pixels could not be read, so a blank picture is not written as a
  // success.
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Returns null after printing the reason, which both callers turn into exit code 3. They load the
// scene first, because its texts take part in the choice of font.
std::unique_ptr<FontSet> open_fonts(engine::Scene& scene, const std::string& override_file) {
  FontChoice choice = choose_fonts(game_texts(&scene), override_file);
  if (!choice.ok()) {
    std::cerr << choice.error << "\n";
    return nullptr;
  }
  auto fonts = std::make_unique<FontSet>(std::move(choice));
  // Opens one size at once as a trial, so that an unusable font file is reported at the start and
  // not at the first drawn text.
  if (!fonts->get(0, 24)) {
    std::cerr << "crystalkeep: cannot open the font " << fonts->choice().main.file << ": "
              << TTF_GetError() << "; install " << kFontPackage << " or pass --font FILE\n";
    return nullptr;
  }
  return fonts;
}

// The replay's seek bar along the bottom of the window.
SDL_Rect replay_bar(int w, int h) {
  // At 1280x720 this gives x 64, y 680, width 1152 and height 8. Drawing and click testing both
  // call this function, so a change here moves the two together.
  return SDL_Rect{w / 20, h - h / 18, w - w / 10, std::max(4, h / 90)};
}

void draw_replay_bar(SDL_Renderer* r, int w, int h, std::uint64_t frame, std::uint64_t frames,
                     bool paused, int speed) {
  const SDL_Rect bar = replay_bar(w, h);
  SDL_SetRenderDrawColor(r, 30, 34, 60, 220);
  SDL_RenderFillRect(r, &bar);
  SDL_Rect done = bar;
  // An empty journal has zero frames and would divide by zero, hence the test. Frame 300 of 1200
  // on a bar 1152 wide fills 288 pixels.
  done.w = frames ? static_cast<int>(bar.w * static_cast<double>(frame) / frames) : 0;
  SDL_SetRenderDrawColor(r, 120, 200, 255, 255);
  SDL_RenderFillRect(r, &done);
  // The speed as so many ticks above the bar's start, or two bars when paused.
  SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
  // With a bar 8 high the marks are 16 high. Speed marks are 5 wide and start 11 apart; the two
  // pause bars are 8 wide and start 13 apart.
  const int tick = bar.h * 2;
  for (int i = 0; i < (paused ? 2 : speed); ++i) {
    SDL_Rect t{bar.x + i * (tick / 2 + 3), bar.y - tick - 6, paused ? tick / 2 : tick / 3, tick};
    if (paused) t.x = bar.x + i * (tick / 2 + tick / 3);
    SDL_RenderFillRect(r, &t);
  }
}

int no_scene() {
  std::cerr << "crystalkeep: no scene to show\n";
  return 1;
}

}  // namespace

// Draws a complete frame, from clear to present, because it is called from inside a seek or a
// rebuild, while the main loop is not drawing. It touches no scene, since the old one is already
// destroyed at that point.
void draw_progress(SDL_Renderer* r, double share, FontSet* fonts) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_SetRenderDrawColor(r, 12, 14, 28, 255);
  SDL_RenderClear(r);
  const SDL_Rect frame{w / 5, h / 2 - h / 40, w * 3 / 5, h / 20};
  if (fonts) {
    // A line over the bar: what is being done, and how far it has come.
    engine::TextRun run;
    // The cast cuts the fraction off, so a share of 0.999 reads 99%.
    run.text = std::string(kRebuildCaption) + " " +
               std::to_string(static_cast<int>(std::clamp(share, 0.0, 1.0) * 100)) + "%";
    run.color = {0.85f, 0.9f, 1.0f, 1};
    // The text follows the shorter side, with a floor of 16: a 1280x720 output gives 720 / 22 = 32
    // pixels.
    const int pixels = std::max(16, std::min(w, h) / 22);
    // If the caption cannot be rendered or uploaded, the bar is still drawn without it.
    if (SDL_Surface* text =
            render_runs(*fonts, {run}, pixels, 1, 0, engine::TextAlign::middle_center)) {
      if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, text)) {
        const SDL_Rect at{(w - text->w) / 2, frame.y - text->h - pixels / 2, text->w, text->h};
        SDL_RenderCopy(r, t, nullptr, &at);
        SDL_DestroyTexture(t);
      }
      SDL_FreeSurface(text);
    }
  }
  SDL_SetRenderDrawColor(r, 60, 70, 110, 255);
  SDL_RenderFillRect(r, &frame);
  SDL_Rect done = frame;
  done.w = static_cast<int>(frame.w * std::clamp(share, 0.0, 1.0));
  SDL_SetRenderDrawColor(r, 120, 200, 255, 255);
  SDL_RenderFillRect(r, &done);
  SDL_RenderPresent(r);
}

// Tries three places in order and may still return an empty path, in which case run_window gives
// the scene no preferences.
std::filesystem::path preferences_dir(const std::filesystem::path& given) {
  if (!given.empty()) return given;
  std::filesystem::path dir = engine::default_config_dir();
  if (!dir.empty()) return dir;
  // SDL allocates this string and the caller has to release it with SDL_free.
  if (char* pref = SDL_GetPrefPath("crystalkeep", "crystalkeep")) {
    dir = pref;
    SDL_free(pref);
  }
  return dir;
}

// Takes the lowest unused number, so a deleted picture's number is used again. The number is only
// looked up, not reserved: the file must be written before the next call to get a different name.
std::filesystem::path next_screenshot_path(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (int n = 1;; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "crystalkeep-%04d.png", n);
    std::filesystem::path p = dir / name;
    // With an error code, exists returns false on failure, so an unreadable folder ends the loop
    // with a name instead of searching forever; the write then reports the trouble.
    if (!std::filesystem::exists(p, ec)) return p;
  }
}

int write_icon(const std::filesystem::path& file, int pixels) {
  SDL_Surface* s = draw_icon_surface(pixels);
  if (!s) return 1;
  int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    std::cerr << "crystalkeep: cannot write " << file.string() << ": " << IMG_GetError() << "\n";
    return 1;
  }
  return 0;
}

// Steps the scene by a fixed 1/60 s instead of the clock, so the run goes as fast as the machine
// allows. Returns 0 once the picture is written, even if the run ended early, 3 without a usable
// font and 1 for the other failures.
int take_screenshot(const AppOptions& options) {
  // The picture is drawn into a surface: no display is opened, whatever SDL_VIDEODRIVER says (a
  // Wayland driver probed without a runtime folder prints its own complaint on stderr).
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  // No event loop reads SDL's quit event here: SIGINT and SIGTERM keep their usual effect.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The hints above have to be set before this, because SDL reads them while it initialises.
  SdlSession sdl(SDL_INIT_VIDEO);
  if (!sdl.ok || TTF_Init() != 0) {
    std::cerr << "crystalkeep: SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  if (!options.scene) return no_scene();
  engine::Scene scene(options.seed);
  scene.load(options.scene);
  auto fonts = open_fonts(scene, options.font);
  if (!fonts) return 3;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl_renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!sdl_renderer) {
    std::cerr << "crystalkeep: software renderer: " << SDL_GetError() << "\n";
    if (target) SDL_FreeSurface(target);
    return 1;
  }
  int rc = 0;
  {
    // The inner scope ends this Renderer before the SDL_Renderer and the surface it refers to are
    // destroyed below.
    Renderer renderer(sdl_renderer, *fonts, target);
    renderer.pixels_per_point = options.pixel_ratio;
    renderer.touch_screen = options.touch;
    // Game time stands still on a paused panel; with nobody but the autopilot at the controls,
    // a pause it has not ended within this many frames (game over, victory) never ends.
    constexpr int kStandstillFrames = 600;
    const char* ended = nullptr;
    // Adding up 1/60 leaves rounding errors: a time that lands a hair under `after` would cost one
    // extra frame without the 1e-9. With `after` at 0 no frame is stepped and the loaded scene is
    // drawn as it is.
    for (int still = 0; scene.time() + 1e-9 < options.after;) {
      const double before = scene.time();
      if (options.autopilot) options.autopilot(scene);
      scene.frame(1.0 / 60);
      if (scene.quit_requested()) {
        ended = "the game quit";
        break;
      }
      // The last second and a half is drawn too, so that the picture shows what the renderer
      // keeps from frame to frame: bodies facing the way they walk, in mid-stride, and the
      // hero's own numbers.
      if (options.after - scene.time() < 1.5)
        renderer.draw(scene, {scene.input().horizontal(), scene.input().vertical()});
      // One frame in which time moves sets the count back to 0, so only an unbroken standstill
      // ends the run: 600 frames, or ten seconds at this step.
      still = scene.time() == before ? still + 1 : 0;
      if (still >= kStandstillFrames) {
        ended = "the run ended";
        break;
      }
    }
    if (ended)
      std::cerr << "crystalkeep: " << ended << " at " << scene.time()
                << " s of game time, before --after " << options.after
                << "; taking the picture there\n";
    engine::Vec2 stick{scene.input().horizontal(), scene.input().vertical()};
    renderer.draw(scene, stick);
    if (IMG_SavePNG(target, options.screenshot.string().c_str()) != 0) {
      std::cerr << "crystalkeep: cannot write " << options.screenshot.string() << ": "
                << IMG_GetError() << "\n";
      rc = 1;
    } else {
      std::cerr << "crystalkeep: wrote " << options.screenshot.string() << " at " << scene.time()
                << " s of game time\n";
    }
  }
  SDL_DestroyRenderer(sdl_renderer);
  SDL_FreeSurface(target);
  return rc;
}

// Returns 0 after a normal quit, kNoDisplay when no real display or window can be had, 3 without a
// usable font and 1 for the other failures. Settings, input and drawing are tied to the current
// scene and must be renewed whenever `scene` is pointed at a new one.
int run_window(const AppOptions& options) {
#ifdef __EMSCRIPTEN__
  return run_browser(options);  // the page's canvas, driven by the browser's frames
#endif
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Without a display server to talk to, say so before SDL tries them all.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    return kNoDisplay;
  SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!sdl.ok) return kNoDisplay;
  const char* driver = SDL_GetCurrentVideoDriver();
  // These drivers start without error but show nothing, so they count as having no display.
  if (!driver || std::string(driver) == "dummy" || std::string(driver) == "offscreen")
    return kNoDisplay;
  // The result is not checked: without controller support the game still runs on the other inputs.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (TTF_Init() != 0) {
    std::cerr << "crystalkeep: SDL_ttf: " << TTF_GetError() << "\n";
    return 1;
  }

  if (!options.scene) return no_scene();
  std::unique_ptr<engine::Scene> owned;
  std::filesystem::path dir = preferences_dir(options.config_dir);
  if (options.replay) {
    owned = options.replay->begin();
  } else {
    owned = std::make_unique<engine::Scene>(options.seed);
    // The preferences are put in place before load runs. A replay takes its scene from the source
    // instead and is given none here.
    if (!dir.empty())
      owned->set_preferences(std::make_unique<engine::Preferences>(engine::Preferences::open(dir)));
    owned->load(options.scene);
  }
  engine::Scene* scene = owned.get();
  if (options.session) options.session->attach(*scene);
  auto fonts = open_fonts(*scene, options.font);
  if (!fonts) return 3;

  SettingsKeeper keeper;
  keeper.load_if_new(*scene);
  engine::Presentation* shown = engine::presentation_of(*scene);
  // Written into the settings as well as the window flags, because the loop compares the two after
  // each frame and would otherwise switch the window back.
  if (options.fullscreen && shown) shown->settings.fullscreen = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen || (shown && shown->settings.fullscreen))
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) return kNoDisplay;
  if (SDL_Surface* icon = draw_icon_surface(64)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  SDL_Renderer* sdl_renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The fallback does not ask for vsync, so the loop has to pace itself there.
  if (!sdl_renderer) sdl_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_renderer) {
    std::cerr << "crystalkeep: no renderer: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(window);
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_renderer, &info);
  // Asks what the renderer really provides, not what was requested; without vsync the loop sleeps
  // between frames.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_StopTextInput();  // on until an input field has focus, or an input method eats W, A, S, D

  {
    // Held by pointer so that a seek or a rebuild can destroy and recreate them in mid-loop. The
    // enclosing block ends them before SDL_DestroyRenderer.
    auto renderer_owned = std::make_unique<Renderer>(sdl_renderer, *fonts);
    auto router_owned = std::make_unique<InputRouter>();
    if (options.session)
      if (std::string notice = options.session->take_notice(); !notice.empty())
        renderer_owned->show_notice(notice);
    SoundPlayer sound;
    if (!sound.open()) std::cerr << "crystalkeep: no audio device; playing silently\n";
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool replay_paused = false;
    int replay_speed = 1;
    while (running && !scene->quit_requested()) {
      // Taken afresh on each pass, since the objects behind these references may have been
      // replaced during the last one.
      Renderer& renderer = *renderer_owned;
      InputRouter& router = *router_owned;
      keeper.load_if_new(*scene);  // a restart builds a new presentation
      int ww = 0, wh = 0, ow = 0, oh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      SDL_GetRendererOutputSize(sdl_renderer, &ow, &oh);
      // A window 1280 points wide with 2560 output pixels gives 2. A width of 0 falls back to 1
      // rather than dividing by zero.
      const float ppp = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
      router.set_output(ow, oh, ppp);
      renderer.pixels_per_point = ppp;
      bool screenshot = false;
      SDL_Event e;
      if (options.replay) {
        // A replay: the journal plays the game; the keys and the bar steer the playback.
        std::optional<std::uint64_t> seek_to;
        while (SDL_PollEvent(&e)) {
          if (e.type == SDL_QUIT) running = false;
          if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode k = e.key.keysym.sym;
            const std::uint64_t at = options.replay->frame(), step = 600;
            if (k == SDLK_SPACE) replay_paused = !replay_paused;
            if (k == SDLK_1) replay_speed = 1;
            if (k == SDLK_2) replay_speed = 2;
            if (k == SDLK_8) replay_speed = 8;
            if (k == SDLK_ESCAPE) running = false;
            // The frame count is unsigned, so going back from frame 450 must stop at 0 instead of
            // wrapping to a huge number. The step forward is passed to seek without a cap.
            if (k == SDLK_LEFT) seek_to = at > step ? at - step : 0;
            if (k == SDLK_RIGHT) seek_to = at + step;
          }
          if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            const SDL_Rect bar = replay_bar(ow, oh);
            // Mouse events come in window points while the bar is laid out in output pixels, so
            // both coordinates are scaled first.
            const int x = static_cast<int>(e.button.x * ppp),
                      y = static_cast<int>(e.button.y * ppp);
            // The target reaches one bar height above and below the bar: 672 to 696 at 1280x720.
            // There x = 640 is (640 - 64) / 1152 = 0.5, the middle of the journal; a click beside
            // the bar clamps to its start or end.
            if (y >= bar.y - bar.h && y <= bar.y + 2 * bar.h && bar.w > 0)
              seek_to = static_cast<std::uint64_t>(
                  std::clamp(static_cast<double>(x - bar.x) / bar.w, 0.0, 1.0) *
                  static_cast<double>(options.replay->frames()));
          }
        }
        if (!running) break;
        if (seek_to) {
          // The renderer goes before the scene whose objects it remembers, and the old scene
          // before seek builds the next.
          renderer_owned.reset();
          owned.reset();  // the game's managers are one per program
          Uint64 drawn = 0;
          owned = options.replay->seek(*seek_to, [&](double share) {
            const Uint64 t = SDL_GetPerformanceCounter();
            // Limits progress drawing to about 30 times a second, so presenting does not slow the
            // work down; a share of 1 is drawn regardless.
            if (share < 1 && t - drawn < frequency / 30) return;
            drawn = t;
            // Keeps the window answering the system during the long call. The events stay queued
            // for the loop's next poll.
            SDL_PumpEvents();
            draw_progress(sdl_renderer, share, fonts.get());
          });
          scene = owned.get();
          renderer_owned = std::make_unique<Renderer>(sdl_renderer, *fonts);
          keeper = SettingsKeeper{};
          keeper.load_if_new(*scene);
          last = SDL_GetPerformanceCounter();
          continue;
        }
        last = SDL_GetPerformanceCounter();
        // Speed 8 steps eight recorded frames for one drawn picture. Each uses the journal's own
        // frame time, not the clock, and a pause steps none but still draws.
        for (int i = 0; i < (replay_paused ? 0 : replay_speed); ++i) {
          const double dt = options.replay->next(*scene);
          // At the journal's end the window stays open on the last state, so the player can still
          // seek back.
          if (dt < 0) break;
          scene->frame(dt);
          // The recorded window drew between its frames, which put the camera over the hero.
          if (i + 1 < replay_speed) follow_hero(*scene, ow, oh, ppp);
        }
        renderer.draw(*scene, engine::Vec2{scene->input().horizontal(), scene->input().vertical()});
        draw_replay_bar(sdl_renderer, ow, oh, options.replay->frame(), options.replay->frames(),
                        replay_paused, replay_speed);
        SDL_RenderPresent(sdl_renderer);
        if (!vsync) SDL_Delay(16);
        continue;
      }
      while (SDL_PollEvent(&e)) {
        switch (router.handle(e, *scene)) {
          case Action::quit:
            running = false;
            break;
          case Action::screenshot:
            screenshot = true;
            break;
          case Action::toggle_fullscreen:
            // Changes only the setting; the window itself follows after the scene's frame, where
            // setting and window flags are compared.
            if (engine::Presentation* p = engine::presentation_of(*scene))
              p->settings.fullscreen = !p->settings.fullscreen;
            break;
          case Action::none:
            break;
        }
      }
      // Runs once the event queue is empty and before the scene's frame, so that frame sees all
      // the input polled in this pass.
      router.apply(*scene);
      router.sync_text_input(*scene);
      // Comes after the router, so the autopilot sets its inputs last before the frame.
      if (options.autoplay && options.autopilot) options.autopilot(*scene);
      Uint64 now = SDL_GetPerformanceCounter();
      double dt = static_cast<double>(now - last) / static_cast<double>(frequency);
      last = now;
      scene->frame(dt);
      if (const engine::Presentation* p = engine::presentation_of(*scene)) {
        // Within this block `now` means the settings and hides the timestamp of the same name,
        // which the frame cap below still needs.
        const engine::PlayerSettings& now = p->settings;
        sound.music_volume = static_cast<float>(now.music_volume) / 100.0f;
        sound.effects_volume = static_cast<float>(now.effects_volume) / 100.0f;
        // Compares the window's real state with the setting on each pass, so a change from the
        // shortcut or from anywhere else in the scene is applied here, and SDL is called only when
        // they differ.
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (full != now.fullscreen)
          SDL_SetWindowFullscreen(window, now.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      }
      // While a slider is dragged, storing waits, so the values passed on the way are not kept;
      // the first pass after the release stores the final one.
      if (!router.dragging_slider()) keeper.store(*scene);
      sound.update(*scene);
      renderer.composition = router.composition();
      renderer.highlight = router.highlight();
      // Under autoplay the stick is read from the scene's input, where the autopilot acts, because
      // the router knows only the person's.
      renderer.draw(*scene, options.autoplay ? engine::Vec2{scene->input().horizontal(),
                                                            scene->input().vertical()}
                                             : router.stick());
      // Must stay between draw and present. The notice is set after the pixels are read, so it is
      // not in the saved picture.
      if (screenshot) {
        std::filesystem::path file =
            next_screenshot_path(preferences_dir(options.config_dir) / "screenshots");
        if (save_output(sdl_renderer, file)) {
          std::cerr << "crystalkeep: screenshot " << file.string() << "\n";
          renderer.show_notice("截图已保存：" + file.filename().string());
        } else
          std::cerr << "crystalkeep: screenshot failed: " << SDL_GetError() << "\n";
      }
      SDL_RenderPresent(sdl_renderer);
      if (options.session && options.session->rebuild_wanted(*scene)) {
        // The run is rebuilt at full speed into a new scene; the drawing and the input start
        // afresh on it, since they keep what they drew and held by the old scene's objects.
        keeper.store(*scene);
        renderer_owned.reset();
        router_owned.reset();
        owned.reset();  // the game's managers are one per program
        std::string notice;
        Uint64 drawn = 0;
        auto progress = [&](double share) {
          const Uint64 t = SDL_GetPerformanceCounter();
          if (share < 1 && t - drawn < frequency / 30) return;
          drawn = t;
          SDL_PumpEvents();
          draw_progress(sdl_renderer, share, fonts.get());
        };
        owned = options.session->rebuild(progress, notice);
        scene = owned.get();
        renderer_owned = std::make_unique<Renderer>(sdl_renderer, *fonts);
        router_owned = std::make_unique<InputRouter>();
        keeper = SettingsKeeper{};
        keeper.load_if_new(*scene);
        if (!notice.empty()) renderer_owned->show_notice(notice);
        // Restarts the clock; otherwise the whole time of the rebuild would reach the new scene as
        // one huge frame time.
        last = SDL_GetPerformanceCounter();
        continue;
      }
      if (!vsync) {
        // A frame cap where vsync is not available: about 60 frames a second.
        double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        // The cast rounds down to whole milliseconds: 4 ms spent leaves 12.67, so it sleeps 12.
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
      }
    }
    // Catches changes the loop did not store, such as a slider still held when the window closes.
    keeper.store(*scene);
    // The journal writes what waits and lets go of the scene before the scene goes.
    if (options.session) options.session->closing(*scene);
  }
  SDL_DestroyRenderer(sdl_renderer);
  SDL_DestroyWindow(window);
  return 0;
}

}  // namespace ck::frontend
