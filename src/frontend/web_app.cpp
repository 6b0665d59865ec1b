#ifdef __EMSCRIPTEN__
#include "frontend/web_app.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "engine/input.hpp"
#include "engine/journal.hpp"
#include "engine/preferences.hpp"
#include "engine/presentation.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "frontend/fonts.hpp"
#include "frontend/input_router.hpp"
#include "frontend/panels.hpp"
#include "frontend/renderer.hpp"
#include "frontend/settings_keeper.hpp"
#include "frontend/sound.hpp"
#include "frontend/web_layout.hpp"

namespace ck::frontend {

namespace {

// The page's size in CSS pixels.
EM_JS(int, ck_page_width, (), { return Math.max(1, Math.floor(window.innerWidth)); });
EM_JS(int, ck_page_height, (), { return Math.max(1, Math.floor(window.innerHeight)); });
// Writes the browser's copy of the store folder back to IndexedDB (pre.js queues the writes).
EM_JS(void, ck_persist, (), {
  if (Module.ckPersist) Module.ckPersist();
});
// Reloads the page once the last write has reached IndexedDB.
EM_JS(void, ck_reload_after_persist, (), {
  if (Module.ckPersist)
    Module.ckPersist(function() { location.reload(); });
  else
    location.reload();
});

// The file calls of the store and of the run's journal, with the browser's storage written back
// after every call that syncs, commits or removes a file: the file layer's own order of writes
// (temporary file, sync, rename; a journal's appends synced) keeps a write whole in the page's
// memory, and IndexedDB takes each write-back in one transaction, so a page closed or reloaded in
// between keeps the folder as it was at the write-back before. Write-backs asked for while one
// runs are made as one after it.
class PersistedFileOps : public engine::FileOps {
 public:
  int fsync(int fd) override {
    int rc = engine::FileOps::fsync(fd);
    if (rc == 0) ck_persist();
    return rc;
  }
  int rename(const char* from, const char* to) override {
    int rc = engine::FileOps::rename(from, to);
    if (rc == 0) ck_persist();
    return rc;
  }
  int unlink(const char* path) override {
    int rc = engine::FileOps::unlink(path);
    if (rc == 0) ck_persist();
    return rc;
  }
};

PersistedFileOps persisted_ops;

struct BrowserGame {
  AppOptions options;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<FontSet> fonts;
  SettingsKeeper keeper;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl_renderer = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<InputRouter> router;  // made afresh with each scene
  SoundPlayer sound;
  Uint64 last = 0;
  bool hidden = false;
  bool was_fullscreen = false;
  bool fullscreen_asked = false;
  int page_w = 0, page_h = 0;
  bool quitting = false;
  // "继续上一局" is being rebuilt, a few frames of the run at each of the page's frames; there is
  // no scene until it is done.
  bool rebuilding = false;
  double rebuilt = 0;              // the share of it done
  std::uint64_t rebuild_pace = 0;  // at most so many of its frames a page frame (0: 12 ms' worth)
  std::string state;               // the last answer of ck_web_state
};

std::unique_ptr<BrowserGame> game;

// The whole page is shown fullscreen, and the canvas follows the page's size.
EM_JS(int, ck_page_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, ck_ask_fullscreen, (int want), {
  if (Module.ckFullscreen) Module.ckFullscreen(want != 0);
});

// Hidden: the game stands still and is silent, the pause menu opens when nothing modal is shown,
// and the settings are stored and the store's folder written back. Shown again: the time spent away
// is not played.
EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (!game) return EM_FALSE;
  const bool hidden = e->hidden != 0;
  if (hidden == game->hidden) return EM_FALSE;
  game->hidden = hidden;
  if (!game->scene) return EM_FALSE;  // a rebuild waits while hidden
  if (hidden) {
    if (game->sound.active()) Mix_Pause(-1);
    engine::Scene& scene = *game->scene;
    if (engine::Presentation* p = engine::presentation_of(scene))
      if (engine::Button* pause = p->pause.try_get(); pause && !topmost_modal(scene))
        pause->click();
    game->keeper.store(scene);
    if (game->options.session) game->options.session->keep_now(scene);
    // Whatever else the game keeps in the store's folder is written back too: a phone may end a
    // hidden page without another word.
    ck_persist();
  } else {
    if (game->sound.active()) Mix_Resume(-1);
    game->last = SDL_GetPerformanceCounter();
  }
  return EM_FALSE;
}

void fit_to_page(BrowserGame& g) {
  const int w = ck_page_width(), h = ck_page_height();
  if (w == g.page_w && h == g.page_h) return;
  g.page_w = w;
  g.page_h = h;
  SDL_SetWindowSize(g.window, w, h);
}

// The settings' fullscreen switch and the browser's own: the player may leave fullscreen with the
// browser's gesture or key, and the page's button may enter it.
void follow_fullscreen(BrowserGame& g, engine::PlayerSettings& settings) {
  const bool full = ck_page_fullscreen() != 0;
  if (full != g.was_fullscreen) {
    g.was_fullscreen = full;
    g.fullscreen_asked = false;
    settings.fullscreen = full;
    return;
  }
  if (settings.fullscreen != full && !g.fullscreen_asked) {
    // Entering waits for the next touch or click: browsers allow it only in answer to one.
    ck_ask_fullscreen(settings.fullscreen ? 1 : 0);
    g.fullscreen_asked = true;
  }
}

// A new scene's drawing and input: they keep what they drew and held by the old scene's objects.
void start_drawing(BrowserGame& g) {
  g.renderer = std::make_unique<Renderer>(g.sdl_renderer, *g.fonts);
  g.router = std::make_unique<InputRouter>();
  if (web_touch_screen()) {
    g.router->finger_reach_points = kFingerButtonReach;
    g.renderer->touch_screen = true;
  }
  if (g.options.session)
    if (std::string notice = g.options.session->take_notice(); !notice.empty())
      g.renderer->show_notice(notice);
}

// "继续上一局": the old scene goes (the game's managers are one per program), then the last run is
// rebuilt into a new scene a few frames of it at each of the page's frames, a bar showing how far
// it has come, and played on from where it was.
void begin_rebuild(BrowserGame& g) {
  g.keeper.store(*g.scene);
  g.renderer.reset();
  g.router.reset();
  g.scene.reset();
  g.rebuilding = true;
  g.rebuilt = 0;
}

void rebuild_some(BrowserGame& g) {
  // About a frame's worth of replay (12 ms), then the bar.
  const Uint64 start = SDL_GetPerformanceCounter(), second = SDL_GetPerformanceFrequency();
  const std::uint64_t step = g.rebuild_pace ? g.rebuild_pace : 30;
  bool done = false;
  do done = g.options.session->rebuild_step(step, g.rebuilt);
  while (!done && !g.rebuild_pace && SDL_GetPerformanceCounter() - start < second * 12 / 1000);
  if (!done) {
    draw_progress(g.sdl_renderer, g.rebuilt, g.fonts.get());
    return;
  }
  std::string notice;
  g.scene = g.options.session->finish_rebuild(notice);
  g.rebuilding = false;
  start_drawing(g);
  g.keeper = SettingsKeeper{};
  g.keeper.load_if_new(*g.scene);
  if (!notice.empty()) {
    std::cerr << "crystalkeep: " << notice << "\n";
    g.renderer->show_notice(notice);
  }
  g.last = SDL_GetPerformanceCounter();
}

void frame(void*) {
  BrowserGame& g = *game;
  if (g.hidden || g.quitting) return;
  if (g.rebuilding) {
    fit_to_page(g);
    rebuild_some(g);
    return;
  }
  engine::Scene& scene = *g.scene;
  g.keeper.load_if_new(scene);
  fit_to_page(g);
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(g.window, &ww, &wh);
  SDL_GetRendererOutputSize(g.sdl_renderer, &ow, &oh);
  const float ppp = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  g.router->set_output(ow, oh, ppp);
  g.renderer->pixels_per_point = ppp;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (g.router->handle(e, scene)) {
      case Action::toggle_fullscreen:
        if (engine::Presentation* p = engine::presentation_of(scene))
          p->settings.fullscreen = !p->settings.fullscreen;
        break;
      case Action::quit:  // a page is not closed by its own game
      case Action::screenshot:
      case Action::none:
        break;
    }
  }
  g.router->apply(scene);
  g.router->sync_text_input(scene);
  const Uint64 now = SDL_GetPerformanceCounter();
  double dt =
      static_cast<double>(now - g.last) / static_cast<double>(SDL_GetPerformanceFrequency());
  g.last = now;
  // A frame the browser held back (a busy tab) is not played as one long step.
  if (dt > 0.25) dt = 0.25;
  scene.frame(dt);
  if (engine::Presentation* p = engine::presentation_of(scene)) {
    engine::PlayerSettings& settings = p->settings;
    g.sound.music_volume = static_cast<float>(settings.music_volume) / 100.0f;
    g.sound.effects_volume = static_cast<float>(settings.effects_volume) / 100.0f;
    follow_fullscreen(g, settings);
  }
  if (!g.router->dragging_slider()) g.keeper.store(scene);
  g.sound.update(scene);
  g.renderer->composition = g.router->composition();
  g.renderer->highlight = g.router->highlight();
  g.renderer->draw(scene, g.router->stick());
  SDL_RenderPresent(g.sdl_renderer);
  if (scene.quit_requested()) {
    // Quitting a page starts it again at the start page, once the settings are written.
    g.quitting = true;
    g.keeper.store(scene);
    if (g.options.session) g.options.session->closing(scene);
    ck_reload_after_persist();
    return;
  }
  if (g.options.session && g.options.session->rebuild_wanted(scene)) begin_rebuild(g);
}

// JSON string escaping for the state's texts.
std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string label_of(const engine::GameObject& o) {
  if (auto* t = o.get_component<engine::Text>()) return t->plain_text();
  for (const engine::ObjectRef& child : o.children())
    if (const engine::GameObject* c = child.try_get())
      if (std::string s = label_of(*c); !s.empty()) return s;
  return {};
}

}  // namespace

// clang-format off
EM_JS(int, ck_touch_screen, (), {
  if (typeof Module.ckTouch != "number")
    Module.ckTouch = (navigator.maxTouchPoints > 0 ||
                      (window.matchMedia && matchMedia("(pointer: coarse)").matches)) ? 1 : 0;
  return Module.ckTouch;
});
// clang-format on

bool web_touch_screen() {
  return ck_touch_screen() != 0;
}

engine::FileOps& web_file_ops() {
  return persisted_ops;
}

int run_browser(const AppOptions& options) {
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Keys go to the canvas only, so the page's own controls keep theirs.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  // Touches are fingers, not a mouse: the router tells the stick's finger from the buttons'.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
    std::cerr << "crystalkeep: SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  if (!options.scene) {
    std::cerr << "crystalkeep: no scene to show\n";
    return 1;
  }
  game = std::make_unique<BrowserGame>();
  BrowserGame& g = *game;
  g.options = options;
  g.scene = std::make_unique<engine::Scene>(options.seed);
  engine::Scene& scene = *g.scene;
  engine::PreferencesOptions store;
  store.ops = &persisted_ops;
  scene.set_preferences(
      std::make_unique<engine::Preferences>(engine::Preferences::open(kWebStoreDir, store)));
  scene.load(options.scene);
  // The run is journaled in the page's storage, and one the page lost (a reload, a closed tab) is
  // offered on the start page.
  if (options.session) options.session->attach(scene);

  FontChoice choice = choose_fonts(game_texts(&scene), options.font);
  if (!choice.ok()) {
    std::cerr << choice.error << "\n";
    return 3;
  }
  g.fonts = std::make_unique<FontSet>(std::move(choice));
  g.keeper.load_if_new(scene);

  g.page_w = ck_page_width();
  g.page_h = ck_page_height();
  g.window = SDL_CreateWindow("水晶守望", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              g.page_w, g.page_h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!g.window) {
    std::cerr << "crystalkeep: no canvas: " << SDL_GetError() << "\n";
    return 1;
  }
  g.sdl_renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED);
  if (!g.sdl_renderer) g.sdl_renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
  if (!g.sdl_renderer) {
    std::cerr << "crystalkeep: no renderer: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_StopTextInput();
  start_drawing(g);
  // Browsers start sound only after a touch or a key: pre.js resumes it then.
  if (!g.sound.open()) std::cerr << "crystalkeep: no audio; playing silently\n";
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility);
  g.last = SDL_GetPerformanceCounter();
  emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
  return 0;
}

}  // namespace ck::frontend

// What the page shows, for its tests: the game time, the output size and its pixels per CSS
// pixel, the hero's place, the stored memory fragments and settings, and every button and slider
// that can be used now, with its label and its place in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ck_web_state() {
  using namespace ck;
  using frontend::game;
  if (!game) return "{}";
  if (!game->scene) {
    game->state = "{\"rebuilding\":" + std::to_string(game->rebuilt) + "}";
    return game->state.c_str();
  }
  engine::Scene& scene = *game->scene;
  int ow = 0, oh = 0, ww = 0;
  SDL_GetRendererOutputSize(game->sdl_renderer, &ow, &oh);
  SDL_GetWindowSize(game->window, &ww, nullptr);
  const float ppp = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  std::string s = "{\"time\":" + std::to_string(scene.time()) +
                  ",\"time_scale\":" + std::to_string(scene.time_scale) + ",\"output\":[" +
                  std::to_string(ow) + "," + std::to_string(oh) +
                  "],\"ppp\":" + std::to_string(ppp);
  s += ",\"memory\":" + std::to_string(scene.preferences().get_int("Memory", 0));
  const frontend::StickLayout stick = frontend::stick_layout(ow, oh);
  s += ",\"stick\":[" + std::to_string(stick.center.x / ppp) + "," +
       std::to_string(stick.center.y / ppp) + "," + std::to_string(stick.radius / ppp) + "]";
  if (engine::GameObject* hero = scene.find_with_tag("Player")) {
    engine::Vec2 p = hero->position2();
    s += ",\"hero\":[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
  }
  engine::Presentation* shown = engine::presentation_of(scene);
  if (shown) {
    const engine::PlayerSettings& st = shown->settings;
    s += ",\"settings\":{\"music_volume\":" + std::to_string(st.music_volume) +
         ",\"effects_volume\":" + std::to_string(st.effects_volume) +
         ",\"fullscreen\":" + (st.fullscreen ? "true" : "false") + "}";
  }
  bool first = true;
  if (engine::Canvas* canvas = frontend::shown_canvas(scene)) {
    canvas->fit_window(ow, oh);
    auto add = [&](const engine::GameObject& o, const char* kind, float value) {
      const auto* r = o.get_component<engine::UiRect>();
      if (!r) return;
      // The widget's rectangle is in canvas units; the page's tests touch CSS pixels.
      const engine::Rect in_canvas = r->screen_rect(*canvas);
      const engine::Vec2 a = canvas->canvas_to_window(in_canvas.min);
      const engine::Vec2 b = canvas->canvas_to_window(in_canvas.max);  // y grows downward here
      const engine::Rect rect{{std::min(a.x, b.x), std::min(a.y, b.y)},
                              {std::max(a.x, b.x), std::max(a.y, b.y)}};
      if (!first) s += ",";
      first = false;
      s += "{\"kind\":\"" + std::string(kind) + "\",\"name\":" + frontend::json_string(o.name) +
           ",\"label\":" + frontend::json_string(frontend::label_of(o)) +
           ",\"value\":" + std::to_string(value) + ",\"rect\":[" +
           std::to_string(rect.min.x / ppp) + "," + std::to_string(rect.min.y / ppp) + "," +
           std::to_string((rect.max.x - rect.min.x) / ppp) + "," +
           std::to_string((rect.max.y - rect.min.y) / ppp) + "]}";
    };
    // How large the interface is drawn: CSS px a canvas unit, whether the HUD lies in its tall
    // places, and the smallest text shown on the canvas, in CSS px.
    float least = 0.0f;
    scene.each<engine::Text>([&](engine::Text& t) {
      const engine::GameObject& o = t.game_object();
      if (!t.enabled() || !o.active_in_hierarchy() || t.plain_text().empty()) return;
      const float css =
          static_cast<float>(t.font_size()) * canvas->scale() * engine::fit_of(o) / ppp;
      if (least == 0.0f || css < least) least = css;
    });
    s += ",\"css_per_unit\":" + std::to_string(canvas->scale() / ppp) +
         ",\"tall\":" + (canvas->tall() ? "true" : "false") +
         ",\"least_text\":" + std::to_string(least);
    const engine::GameObject* modal = frontend::topmost_modal(scene);
    s += ",\"modal\":" + frontend::json_string(modal ? modal->name : "") + ",\"widgets\":[";
    auto usable = [&](const engine::GameObject& o) {
      if (!o.active_in_hierarchy()) return false;
      for (const engine::GameObject* p = &o; p; p = p->parent().try_get())
        if (p == modal) return true;
      return modal == nullptr;
    };
    scene.each<engine::Button>([&](engine::Button& b) {
      if (b.can_click() && usable(b.game_object())) add(b.game_object(), "button", 0);
    });
    scene.each<engine::Slider>([&](engine::Slider& sl) {
      if (sl.interactable && usable(sl.game_object())) add(sl.game_object(), "slider", sl.value());
    });
    s += "]";
  }
  s += "}";
  game->state = std::move(s);
  return game->state.c_str();
}

// The scene object of that name: its place in the world and whether it is shown; null if none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ck_web_object(const char* name) {
  using ck::frontend::game;
  if (!game || !game->scene) return "null";
  const ck::engine::GameObject* o = game->scene->find(name);
  if (!o) return "null";
  const ck::engine::Vec2 p = o->position2();
  game->state = "{\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) +
                ",\"shown\":" + (o->active_in_hierarchy() ? "true" : "false") + "}";
  return game->state.c_str();
}

// Adds memory fragments to the store as a finished run does, for the page's tests: the store's
// write and the browser's write-back are the ones a run's end goes through.
extern "C" EMSCRIPTEN_KEEPALIVE int ck_web_add_fragments(int n) {
  using ck::frontend::game;
  if (!game || !game->scene) return 0;
  ck::engine::Preferences& store = game->scene->preferences();
  store.set_int("Memory", store.get_int("Memory", 0) + n);
  return store.flush() ? 1 : 0;
}

// Sets how many of a rebuilt run's frames a page frame replays at most (0: as many as 12 ms allow),
// for the page's tests: a short run's rebuild then shows its progress over several frames.
extern "C" EMSCRIPTEN_KEEPALIVE void ck_web_rebuild_pace(int frames) {
  if (ck::frontend::game) ck::frontend::game->rebuild_pace = frames > 0 ? frames : 0;
}

// Sets how large the run journal's parts grow (0: as built), for the page's tests: a few seconds
// of play then fill several parts.
extern "C" EMSCRIPTEN_KEEPALIVE void ck_web_journal_part_bytes(int bytes) {
  ck::engine::set_default_journal_part_bytes(bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0);
}
#endif
