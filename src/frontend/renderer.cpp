#include "frontend/renderer.hpp"

#include <SDL_ttf.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>

#include "engine/camera.hpp"
#include "engine/ground.hpp"
#include "engine/pose.hpp"
#include "engine/presentation.hpp"
#include "engine/sprite.hpp"
#include "frontend/panels.hpp"
#include "frontend/web_layout.hpp"
#include "frontend/world_looks.hpp"

namespace ck::frontend {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Clamps before scaling, so a brightened or faded colour outside 0..1 cannot wrap round in the
// byte. It rounds rather than cuts: 0.5 gives 127.5 and so 128.
std::uint8_t byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Appends one code point as one to four bytes, six bits to each continuation byte. U+8840 takes
// the three-byte branch: 0xE8 from its top four bits, 0xA1 from the middle six and 0x80 from the
// last six.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A health bar's fill by its share left (over a half, over a quarter, less), and its empty part.
constexpr SDL_Color kBarFill[3] = {{60, 210, 70, 255}, {230, 200, 50, 255}, {230, 60, 50, 255}};
constexpr SDL_Color kBarEmpty{20, 10, 10, 255};

int style_of(const engine::TextRun& run) {
  return (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
}

// 0: left, 1: centre, 2: right; rows 0: top, 1: middle, 2: bottom.
int column_of(engine::TextAlign a) {
  // This and row_of rest on the enumerators' order, three to a row from the top left. Value 5
  // gives column 2 and row 1, the right end of the middle row; reordering the enum would shift
  // text.
  return static_cast<int>(a) % 3;
}
int row_of(engine::TextAlign a) {
  return static_cast<int>(a) / 3;
}

// What gets a shadow and a stride: the field's walkers (monsters), the bosses, and the bodies
// that stand (the hero, the town's people, the crystal and towers).
enum class BodyKind { none, walker, boss, stander };
// Darkens `n` pixels of a 32-bit surface's row by an eighth (shift 3) or a quarter (shift 2):
// shifts and masks per pixel, no blending arithmetic, so a crowd's thousands of shadows cost
// little.
void darken_run(std::uint32_t* row, int n, int shift) {
  const std::uint32_t mask = shift == 2 ? 0x003F3F3Fu : 0x001F1F1Fu;
  int x = 0;
#ifdef __SSE2__
  const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
  const __m128i count = _mm_cvtsi32_si128(shift);
  for (; x + 4 <= n; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(row + x);
    const __m128i p = _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_sub_epi32(p, _mm_and_si128(_mm_srl_epi32(p, count), m)));
  }
#endif
  for (; x < n; ++x) row[x] -= (row[x] >> shift) & mask;
}

BodyKind body_kind(const std::string& sprite) {
  if (sprite.rfind("monster_m", 0) == 0 || sprite == "chimera_summon") return BodyKind::walker;
  if (sprite.rfind("boss_", 0) == 0 || sprite == "dragon_double") return BodyKind::boss;
  if (sprite == "hero" || sprite.rfind("npc_", 0) == 0 || sprite == "tower")
    return BodyKind::stander;
  return BodyKind::none;
}

}  // namespace

StickLayout stick_layout(int w, int h) {
  float s = std::min(static_cast<float>(w) / 1920.0f, static_cast<float>(h) / 1080.0f);
  float radius = std::max(40.0f, 130.0f * s);
#ifdef __EMSCRIPTEN__
  // In a browser on a touch screen (a phone's, a tablet's): finger-sized.
  if (web_touch_screen())
    return finger_stick_layout(w, h, static_cast<float>(emscripten_get_device_pixel_ratio()),
                               radius);
#endif
  return {{radius * 1.5f, static_cast<float>(h) - radius * 1.5f}, radius};
}

void follow_hero(engine::Scene& scene, int w, int h, float pixels_per_point, bool touch) {
  const engine::Presentation* shown = engine::presentation_of(scene);
  if (!shown) return;
  if (engine::Camera* camera = shown->camera.try_get()) {
    camera->viewport_width = w;
    camera->viewport_height = h;
    if (shown->view_size > 0.0f)
      camera->size =
          shown->view_size * 100.0f / static_cast<float>(std::max(1, shown->settings.zoom));
    if (GameObject* target = shown->follow.try_get()) {
      GameObject& cam = camera->game_object();
      Vec2 p = target->position2();
      cam.set_world_position(engine::Vec3{p.x, p.y, cam.world_position().z});
    }
  }
  if (engine::Canvas* canvas = shown->canvas.try_get()) {
    apply_ui_scale(*canvas, shown->settings.ui_scale, pixels_per_point, touch);
    canvas->fit_window(w, h);
  }
}

// The punctuation that ends a clause or closes a bracket, which Chinese text never begins a line
// with.
bool closes_clause(char32_t c) {
  return std::u32string_view(U"，。、：；！？）》」』,.:;!?)").find(c) != std::u32string_view::npos;
}

// Works in two passes: the first splits the runs into lines of measured glyphs, the second draws
// the lines into one transparent surface. A max_width of 0 turns wrapping off, leaving just the
// line breaks in the text. The caller owns the returned surface and must free it; null means the
// base font or the surface could not be had.
SDL_Surface* render_runs(FontSet& fonts, const std::vector<engine::TextRun>& runs, int pixels,
                         float size_scale, int max_width, engine::TextAlign align) {
  struct G {
    char32_t c;
    int run, font, px, advance;
  };
  std::vector<std::vector<G>> lines(1);
  std::vector<int> widths(1, 0);
  for (std::size_t ri = 0; ri < runs.size(); ++ri) {
    const engine::TextRun& run = runs[ri];
    // size_scale applies to runs that carry their own size; the others use pixels, which the
    // caller has already scaled.
    int px = run.size ? std::max(4, static_cast<int>(std::lround(*run.size * size_scale))) : pixels;
    for (char32_t c : code_points(run.text)) {
      if (c == '\n') {
        lines.emplace_back();
        widths.push_back(0);
        continue;
      }
      if (c == '\r') continue;
      int which = fonts.font_for(c, px);
      TTF_Font* f = fonts.get(which, px);
      // A character for which no font can be opened is dropped and takes no width.
      if (!f) continue;
      // Bold and italic change the measured advance, so the style is set before measuring. The
      // font object is shared by later glyphs and calls, so it goes back to normal straight after.
      TTF_SetFontStyle(f, style_of(run));
      int minx, maxx, miny, maxy, advance = 0;
      if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = px / 2;
      TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
      // A closing mark never starts a line: it hangs past the edge of the line it ends.
      if (max_width > 0 && widths.back() > 0 && widths.back() + advance > max_width &&
          !closes_clause(c)) {
        lines.emplace_back();
        widths.push_back(0);
      }
      lines.back().push_back({c, static_cast<int>(ri), which, px, advance});
      widths.back() += advance;
    }
  }
  TTF_Font* base = fonts.get(0, pixels);
  if (!base) return nullptr;
  std::vector<int> heights, ascents;
  int total_h = 0, total_w = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Starting from the base font gives an empty line its height. Larger glyphs raise both values,
    // so the line grows to fit its tallest font.
    int h = TTF_FontLineSkip(base), asc = TTF_FontAscent(base);
    for (const G& g : lines[i]) {
      TTF_Font* f = fonts.get(g.font, g.px);
      h = std::max(h, TTF_FontLineSkip(f));
      asc = std::max(asc, TTF_FontAscent(f));
    }
    heights.push_back(h);
    ascents.push_back(asc);
    total_h += h;
    // The surface takes the widest line as measured, including a closing mark that hangs past
    // max_width, so the mark is not cut off.
    total_w = std::max(total_w, widths[i]);
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, total_w, std::max(1, total_h), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int y = 0;
  const int col = column_of(align);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines are aligned against the widest line, not against max_width. In a surface 200 wide, a
    // line of 120 starts at 0, 40 or 80 for left, centre and right.
    int x = col == 0 ? 0 : col == 1 ? (total_w - widths[i]) / 2 : total_w - widths[i];
    const std::vector<G>& line = lines[i];
    for (std::size_t a = 0; a < line.size();) {
      std::size_t b = a;
      std::string utf8;
      int seg_w = 0;
      // Neighbours that share run, font and size go to SDL_ttf as one string. The first glyph
      // matches itself, so b moves past a and the outer loop ends.
      while (b < line.size() && line[b].run == line[a].run && line[b].font == line[a].font &&
             line[b].px == line[a].px) {
        append_utf8(utf8, line[b].c);
        seg_w += line[b].advance;
        ++b;
      }
      const engine::TextRun& run = runs[static_cast<std::size_t>(line[a].run)];
      TTF_Font* f = fonts.get(line[a].font, line[a].px);
      TTF_SetFontStyle(f, style_of(run));
      SDL_Color color{byte(run.color.r), byte(run.color.g), byte(run.color.b), byte(run.color.a)};
      if (SDL_Surface* seg = TTF_RenderUTF8_Blended(f, utf8.c_str(), color)) {
        // Copies colour and alpha as they are into the cleared surface. Blending here would mix
        // the soft glyph edges with transparent black, and they would come out dark when the
        // result is blended again on the screen.
        SDL_SetSurfaceBlendMode(seg, SDL_BLENDMODE_NONE);
        // Lines up the baselines: in a line whose greatest ascent is 30, a font with an ascent of
        // 20 starts 10 pixels lower.
        SDL_Rect dst{x, y + ascents[i] - TTF_FontAscent(f), seg->w, seg->h};
        SDL_BlitSurface(seg, nullptr, out, &dst);
        SDL_FreeSurface(seg);
      }
      TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
      // Advances by the measured width rather than the rendered one, so the drawing matches the
      // widths used for wrapping and alignment.
      x += seg_w;
      a = b;
    }
    y += heights[i];
  }
  return out;
}

Renderer::Renderer(SDL_Renderer* renderer, FontSet& fonts, SDL_Surface* target)
    : renderer_(renderer), target_(target), fonts_(fonts), atlas_(renderer) {}

Renderer::~Renderer() {
  for (auto& [k, c] : labels_)
    if (c.tex.texture) SDL_DestroyTexture(c.tex.texture);
  for (auto& [k, c] : world_texts_) {
    if (c.tex.texture) SDL_DestroyTexture(c.tex.texture);
    if (c.surface) SDL_FreeSurface(c.surface);
  }
  for (auto& [k, t] : bar_strips_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, t] : tiles_) {
    if (t.surface) SDL_FreeSurface(t.surface);
    if (t.texture) SDL_DestroyTexture(t.texture);
  }
}

// The two alphas multiply, so a widget's fading carries over to its colour, and a result that
// rounds to 0 draws nothing. Blending is switched back on at the end because the outlines drawn
// after a fill count on it.
void Renderer::fill(SDL_FRect r, Color c, float alpha) {
  const std::uint8_t a = byte(c.a * alpha);
  if (a == 0) return;
  // Opaque fills skip the blending, which the software renderer does pixel by pixel.
  SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), a);
  SDL_RenderFillRectF(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A soft shadow straight into a 32-bit surface: the ellipse inscribed in `r` darkened by a
// quarter, its outer ring by an eighth. Each size's rows are worked out once.
void Renderer::darken_ellipse(SDL_Surface* s, SDL_Rect r) {
  if (r.w < 2 || r.h < 1 || r.w > 4096 || r.h > 4096) return;
  const auto key = static_cast<std::uint32_t>(r.w) << 16 | static_cast<std::uint32_t>(r.h);
  auto it = shadows_.find(key);
  if (it == shadows_.end()) {
    if (shadows_.size() > 256) shadows_.clear();
    std::vector<ShadowRow> rows;
    const float rx = static_cast<float>(r.w) / 2, ry = static_cast<float>(r.h) / 2;
    for (int y = 0; y < r.h; ++y) {
      const float dy = (static_cast<float>(y) + 0.5f - ry) / ry;
      const float k = 1 - dy * dy;
      if (k <= 0) {
        rows.push_back({0, 0, 0, 0});
        continue;
      }
      const float half = rx * std::sqrt(k), inner = half * 0.7f;
      const int a = std::max(static_cast<int>(rx - half), 0),
                b = std::min(static_cast<int>(rx + half), r.w);
      int ia = static_cast<int>(rx - inner), ib = static_cast<int>(rx + inner);
      if (std::fabs(dy) >= 0.7f) ia = ib = a;  // outside the core: all ring
      ia = std::clamp(ia, a, b);
      ib = std::clamp(ib, ia, b);
      rows.push_back({a, b, ia, ib});
    }
    it = shadows_.emplace(key, std::move(rows)).first;
  }
  const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, s->h);
  for (int y = y0; y < y1; ++y) {
    const ShadowRow& row = it->second[static_cast<std::size_t>(y - r.y)];
    auto* px = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch);
    // The ring, the core, the ring, each clipped to the row.
    const int spans[3][3] = {{row.a, row.ia, 3}, {row.ia, row.ib, 2}, {row.ib, row.b, 3}};
    for (const auto& [from, to, shift] : spans) {
      const int a = std::max(r.x + from, 0), b = std::min(r.x + to, s->w);
      if (a < b) darken_run(px + a, b - a, shift);
    }
  }
}

Renderer::BodyState& Renderer::body_state(const GameObject& o) {
  const engine::ObjectRef ref = o.ref();
  if (bodies_scene_ != &o.scene()) {
    bodies_.clear();
    bodies_scene_ = &o.scene();
  }
  if (ref.index() >= bodies_.size()) bodies_.resize(ref.index() + 1 + ref.index() / 4);
  BodyState& b = bodies_[ref.index()];
  if (b.generation != ref.generation()) {
    b = BodyState{};
    b.generation = ref.generation();
    const Vec2 p = o.position2();
    b.x = p.x;
    b.y = p.y;
  }
  return b;
}

void Renderer::draw(engine::Scene& scene, Vec2 stick) {
  ++frame_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  follow_hero(scene, w, h, pixels_per_point, touch_screen);
  draw_world(scene, w, h);
  draw_zone_title(scene, w, h);
  bool drew_canvas = false;
  if (const engine::Presentation* shown = engine::presentation_of(scene))
    if (engine::Canvas* canvas = shown->canvas.try_get())
      if (canvas->game_object().active_in_hierarchy()) {
        draw_canvas(scene, canvas->game_object(), w, h, stick);
        drew_canvas = true;
      }
  if (!drew_canvas) {
    draw_stick(w, h, stick);
    draw_markers(w, h);
  }
  draw_tooltip(w, h);
  draw_notice(w);
  if (frame_ % 60 == 0) evict();
}

void Renderer::draw_world(engine::Scene& scene, int w, int h) {
  // Blitting straight into the surface must not overtake what the renderer still has queued.
  SDL_Surface* direct = direct_target(w, h);
  bool queued = false;
  const engine::Presentation* shown = engine::presentation_of(scene);
  engine::Camera* camera = shown ? shown->camera.try_get() : nullptr;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Each zone's ground, under everything else, where it is in view.
  grounds_.clear();
  bool covered = false;  // by one opaque ground: nothing to clear
  if (camera)
    scene.each<engine::Ground>([&](engine::Ground& g) {
      const engine::Rect r = g.rect();
      Vec2 a = camera->world_to_screen({r.min.x, r.max.y}),
           b = camera->world_to_screen({r.max.x, r.min.y});
      if (b.x < 0 || b.y < 0 || a.x > fw || a.y > fh) return;
      grounds_.push_back({{a.x, a.y, b.x - a.x, b.y - a.y}, &g});
      if (byte(g.color.a) == 255 && a.x <= 0 && a.y <= 0 && b.x >= fw && b.y >= fh) covered = true;
    });
  if (direct) {
    SDL_RenderFlush(renderer_);
    if (!covered) fill_direct(direct, {0, 0, w, h}, SDL_MapRGBA(direct->format, 12, 14, 18, 255));
  } else {
    SDL_SetRenderDrawColor(renderer_, 12, 14, 18, 255);
    SDL_RenderClear(renderer_);
  }
  if (!camera) return;
  const float ppu = camera->pixels_per_unit();
  const Vec2 origin = camera->world_to_screen({0, 0});
  const int ground_px = std::clamp(static_cast<int>(std::lround(kGroundTileUnits * ppu)), 8, 2048);
  for (const auto& [r, g] : grounds_) {
    const Color colour = g->color;
    // The pixels the renderer would fill: the corner cut to the pixel, at least one across.
    const SDL_Rect at{static_cast<int>(r.x), static_cast<int>(r.y),
                      std::max(static_cast<int>(r.w), 1), std::max(static_cast<int>(r.h), 1)};
    if (byte(colour.a) == 255 && !g->look.empty()) {
      if (queued && direct) SDL_RenderFlush(renderer_);
      queued = !direct;
      // Banded grounds: each band between its lines in its own look, the lowest at the bottom.
      int bottom = at.y + at.h;
      for (std::size_t band = 0; band <= g->bands.size(); ++band) {
        const int top =
            band < g->bands.size()
                ? std::clamp(
                      static_cast<int>(std::lround(camera->world_to_screen({0, g->bands[band]}).y)),
                      at.y, at.y + at.h)
                : at.y;
        if (bottom > top && top < h && bottom > 0) {
          const std::string look =
              g->bands.empty() ? g->look : g->look + "_" + std::to_string(band);
          draw_tiled(direct, tile(look, colour, ground_px, false), ground_px,
                     {at.x, top, at.w, bottom - top}, origin);
        }
        bottom = top;
      }
      continue;
    }
    if (direct && byte(colour.a) == 255) {
      fill_direct(direct, at,
                  SDL_MapRGBA(direct->format, byte(colour.r), byte(colour.g), byte(colour.b), 255));
      continue;
    }
    queued = true;
    fill(r, colour, 1);
  }
  // A training room's sign on its floor: rings as many as its size, in its kind's colour.
  for (const auto& [r, g] : grounds_) {
    int kind = 0, size = 0;
    if (!training_look(g->look, &kind, &size)) continue;
    const int side = static_cast<int>(std::lround(std::min(r.w, r.h) * 0.5f));
    const std::string sign = "floor_sign_" + std::to_string(kind) + "_" + std::to_string(size);
    static constexpr SDL_Color kKind[3] = {
        {140, 230, 110, 100}, {120, 170, 255, 100}, {255, 205, 70, 100}};
    const SDL_Rect at{static_cast<int>(r.x + r.w / 2) - side / 2,
                      static_cast<int>(r.y + r.h / 2) - side / 2, side, side};
    if (direct) {
      if (SDL_Surface* s = atlas_.sized_surface(sign, side, side, kKind[kind])) {
        if (queued) SDL_RenderFlush(renderer_);
        queued = false;
        SDL_BlitSurface(s, nullptr, direct, const_cast<SDL_Rect*>(&at));
      }
    } else if (SDL_Texture* t = atlas_.sized(sign, side, side, kKind[kind])) {
      SDL_RenderCopy(renderer_, t, nullptr, &at);
    }
  }

  items_.clear();
  off_screen_.clear();
  const std::string& marked = shown->marked_tag;
  std::uint32_t seq = 0;
  scene.each<engine::SpriteRenderer>([&](engine::SpriteRenderer& s) {
    if (s.drawn()) items_.push_back({s.sorting_order, seq++, &s, 0});
  });
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
  auto blit = [&](SDL_Surface* s, SDL_Rect dst) {
    if (queued) SDL_RenderFlush(renderer_);
    queued = false;
    SDL_BlitSurface(s, nullptr, direct, &dst);
  };
  const auto now = static_cast<float>(std::fmod(scene.time(), 3600.0));
  const GameObject* followed = shown->follow.try_get();
  if (followed) {
    const float x = followed->position2().x;
    // A step of a hundredth of a unit or more turns him; standing still keeps his facing.
    if (x < followed_x_ - 0.01f) facing_left_ = true;
    if (x > followed_x_ + 0.01f) facing_left_ = false;
    followed_x_ = x;
  }
  ++frames_drawn_;
  const bool packable = direct && packable_target(direct);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // The objects of a crowd lie all over memory: the one a few ahead is fetched meanwhile.
    if (i + 4 < items_.size())
      __builtin_prefetch(
          &static_cast<const engine::SpriteRenderer*>(items_[i + 4].what)->game_object());
    const auto& s = *static_cast<const engine::SpriteRenderer*>(items_[i].what);
    const GameObject& o = s.game_object();
    // How long it has warned, counted from the first frame it is drawn in (on screen or not);
    // one not drawn for a frame warns again when it comes back. Below 0: drawn whole.
    float warning_for = -1;
    if (s.warning_seconds > 0) {
      Warning& w = warnings_.try_emplace(&o, Warning{scene.time(), 0}).first->second;
      w.frame = frames_drawn_;
      const double shown = scene.time() - w.since;
      if (shown < s.warning_seconds) warning_for = static_cast<float>(shown);
    }
    BodyState& state = body_state(o);
    if (!state.art || state.sprite != s.sprite) {
      state.art = &atlas_.get(s.sprite);
      state.sprite = s.sprite;
      state.picture = nullptr;
    }
    const SpriteArt* art = state.art;
    state.frame = frames_drawn_;
    if (!art->texture) continue;
    const engine::Transform& t = o.transform;
    // Drawn where it hits: at its world pose, which turns and mirrors with its parents.
    const engine::Pose pose = engine::world_pose(o);
    float dw = art->width * std::fabs(t.scale.x) * ppu,
          dh = art->height * std::fabs(t.scale.y) * ppu;
    Vec2 p = camera->world_to_screen(pose.position.xy());
    float reach = std::max(dw, dh);
    if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > fw || p.y - reach > fh) {
      // Near enough to matter soon: within twice the view's reach from its centre.
      const Vec2 d{p.x - fw / 2, p.y - fh / 2};
      if (!marked.empty() && o.tag == marked &&
          d.x * d.x + d.y * d.y < static_cast<float>(w * w + h * h))
        off_screen_.push_back(d);
      continue;
    }
    SDL_Color tint{byte(s.color.r), byte(s.color.g), byte(s.color.b), byte(s.color.a)};
    if (warning_for >= 0) {
      dh = std::max(1.0f, dh * 0.2f);
      const float flicker = 0.45f + 0.35f * std::fabs(std::sin(warning_for * 18));
      tint.a = byte(s.color.a * flicker);
    }
    // Clear, or smaller than a pixel: nothing to see.
    if (tint.a == 0 || dw < 0.5f || dh < 0.5f) continue;
    // Drawn at its own pixel size when it can be: no scaling, the fast path of the software
    // renderer.
    const int pw = static_cast<int>(std::lround(dw)), ph = static_cast<int>(std::lround(dh));
    bool mirror = pose.mirrored != s.flip_x;
    if (t.scale.x < 0) mirror = !mirror;
    // The followed body faces the way it last walked.
    if (body_effects && &o == followed && facing_left_) mirror = !mirror;
    const bool vflip = s.flip_y != (t.scale.y < 0);
    int flip = (mirror ? SDL_FLIP_HORIZONTAL : 0) | (vflip ? SDL_FLIP_VERTICAL : 0);
    if (is_tiled_wall(s.sprite)) {
      if (queued && direct) SDL_RenderFlush(renderer_);
      queued = !direct;
      draw_wall(direct, s.sprite, s.color,
                {static_cast<int>(std::lround(p.x - dw / 2)),
                 static_cast<int>(std::lround(p.y - dh / 2)), pw, ph},
                ppu, origin);
      continue;
    }
    const BodyKind body = body_effects ? body_kind(s.sprite) : BodyKind::none;
    float hop = 0;
    int bw = pw, bh = ph;  // the body's size this frame, squashed or stretched in its stride
    if (body == BodyKind::walker || body == BodyKind::boss) {
      // Which way it walks, from where it stood when last drawn: a step sideways of a few
      // thousandths of a unit turns it; standing, or walking straight up or down, keeps its
      // facing. It walks for a moment after each step (not every frame moves it).
      const Vec2 at_now = o.position2();
      const float dx = at_now.x - state.x, dy = at_now.y - state.y;
      if (dx * dx + dy * dy > 1e-6f) state.moved = scene.time();
      if (dx < -0.003f) state.left = true;
      if (dx > 0.003f) state.left = false;
      state.x = at_now.x;
      state.y = at_now.y;
      if (state.left != faces_left(s.sprite)) mirror = !mirror;
    }
    flip = (mirror ? SDL_FLIP_HORIZONTAL : 0) | (vflip ? SDL_FLIP_VERTICAL : 0);
    if (body != BodyKind::none) {
      // A soft shadow on the ground under the feet.
      const int sw = std::max(2, static_cast<int>(dw * (body == BodyKind::boss ? 0.9f : 0.75f)));
      const int sh = std::max(1, sw / 3);
      const SDL_Rect shadow_at{static_cast<int>(std::lround(p.x)) - sw / 2,
                               static_cast<int>(std::lround(p.y + dh * 0.42f)) - sh / 2, sw, sh};
      if (direct && direct->format->BytesPerPixel == 4) {
        if (queued) SDL_RenderFlush(renderer_);
        queued = false;
        darken_ellipse(direct, shadow_at);
      } else if (SDL_Texture* shadow = atlas_.sized("shadow", sw, sh, {0, 0, 0, 255})) {
        queued = true;
        SDL_RenderCopy(renderer_, shadow, nullptr, &shadow_at);
      }
      // The stride while it walks: a hop, each body in its own step, squashed as it lands and
      // stretched at the top; in three sizes only, so that each size is drawn once.
      if (body == BodyKind::walker && scene.time() - state.moved < 0.25) {
        const auto phase = static_cast<float>(o.ref().index() % 64);
        const float up = std::fabs(std::sin(now * 9.0f + phase));
        hop = up * 0.1f * dh;
        if (up < 0.25f) {
          bw = pw + std::max(1, pw / 14);
          bh = ph - std::max(1, ph / 14);
        } else if (up > 0.85f) {
          bw = pw - std::max(1, pw / 20);
          bh = ph + std::max(1, ph / 20);
        }
      }
    }
    // Its feet stay where they stand, squashed or stretched.
    const SDL_Rect at{static_cast<int>(std::lround(p.x - dw / 2)) - (bw - pw) / 2,
                      static_cast<int>(std::lround(p.y - dh / 2 - hop)) - (bh - ph), bw, bh};
    if (direct && packable && pose.rotation == 0.0f && !vflip) {
      const std::uint32_t key = static_cast<std::uint32_t>(tint.r) << 24 |
                                static_cast<std::uint32_t>(tint.g) << 16 |
                                static_cast<std::uint32_t>(tint.b) << 8 | tint.a;
      if (!state.picture || state.atlas_generation != atlas_.generation() || state.pw != bw ||
          state.ph != bh || state.tint != key || state.mirror != mirror) {
        state.picture = atlas_.packed(s.sprite, bw, bh, tint, mirror);
        state.atlas_generation = atlas_.generation();
        state.pw = bw;
        state.ph = bh;
        state.tint = key;
        state.mirror = mirror;
      }
      if (state.picture) {
        if (queued) SDL_RenderFlush(renderer_);
        queued = false;
        blit_packed(*state.picture, direct, at.x, at.y);
        continue;
      }
    }
    if (direct && pose.rotation == 0.0f && flip == 0)
      if (SDL_Surface* surface = atlas_.sized_surface(s.sprite, bw, bh, tint)) {
        blit(surface, at);
        continue;
      }
    queued = true;
    SDL_Texture* texture = atlas_.sized(s.sprite, bw, bh, tint);
    if (texture) {
      if (pose.rotation == 0.0f && flip == 0)
        SDL_RenderCopy(renderer_, texture, nullptr, &at);
      else
        SDL_RenderCopyEx(renderer_, texture, nullptr, &at, -pose.rotation, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
      continue;
    }
    texture = art->texture;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_FRect dst{p.x - dw / 2, p.y - dh / 2, dw, dh};
    if (pose.rotation == 0.0f && flip == 0)
      SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -pose.rotation, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
  }
  // A warning whose object was not drawn this frame is over.
  std::erase_if(warnings_, [&](const auto& w) { return w.second.frame != frames_drawn_; });

  // The monsters' health bars, opaque: the fill colour on the left, the empty colour on the
  // right.
  if (direct && queued) SDL_RenderFlush(renderer_);
  queued = false;
  scene.each<engine::Slider>([&](engine::Slider& slider) {
    GameObject& bar = slider.game_object();
    if (bar.name != "血条") return;
    GameObject* owner = bar.parent().try_get();
    if (!owner) return;
    auto* sprite = owner->get_component<engine::SpriteRenderer>();
    if (!sprite || !sprite->drawn()) return;
    const float sx = std::fabs(owner->transform.scale.x), sy = std::fabs(owner->transform.scale.y);
    const Vec2 feet = camera->world_to_screen(owner->position2());
    const int bw = std::max(4, static_cast<int>(std::lround(0.9f * sx * ppu)));
    const int bh = std::max(3, static_cast<int>(std::lround(0.13f * ppu)));
    // The bar floats over the sprite's top, and no sprite is 7 units high: out of view already
    // when out of reach of that.
    const float rise = (3.5f * sy + 0.12f) * ppu;
    if (feet.x + static_cast<float>(bw) < 0 || feet.x - static_cast<float>(bw) > fw ||
        feet.y + static_cast<float>(bh) < 0 || feet.y - rise - static_cast<float>(bh) > fh)
      return;
    // Its picture as the sprites' pass found it this frame, or looked up.
    const engine::ObjectRef ref = owner->ref();
    const BodyState* seen = ref.index() < bodies_.size() ? &bodies_[ref.index()] : nullptr;
    const SpriteArt& a = seen && seen->generation == ref.generation() &&
                                 seen->frame == frames_drawn_ && seen->art &&
                                 seen->sprite == sprite->sprite
                             ? *seen->art
                             : atlas_.get(sprite->sprite);
    Vec2 p = camera->world_to_screen(owner->position2() + Vec2{0, a.height * sy / 2 + 0.12f});
    if (p.x + static_cast<float>(bw) < 0 || p.y + static_cast<float>(bh) < 0 ||
        p.x - static_cast<float>(bw) > fw || p.y - static_cast<float>(bh) > fh)
      return;
    const float v = slider.normalized();
    const int colour = v > 0.5f ? 0 : v > 0.25f ? 1 : 2;
    const int filled = static_cast<int>(std::lround(v * static_cast<float>(bw)));
    const SDL_Rect dst{static_cast<int>(std::lround(p.x)) - bw / 2,
                       static_cast<int>(std::lround(p.y)) - bh / 2, bw, bh};
    draw_bar(direct, dst, filled, colour);
  });

  // World texts (damage numbers) on top, in their sorting order.
  items_.clear();
  seq = 0;
  scene.each<engine::WorldText>([&](engine::WorldText& t) {
    if (t.text.empty() || byte(t.color.a) == 0) return;
    const Vec2 p = camera->world_to_screen(t.game_object().position2());
    if (p.x < -200 || p.y < -100 || p.x > fw + 200 || p.y > fh + 100) return;
    items_.push_back({t.sorting_order, seq++, &t, 1});
  });
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
  // In a crowd, the newest numbers only: more than this many on one screen cover each other and
  // none of them reads.
  if (body_effects && items_.size() > kMaxNumbers)
    items_.erase(items_.begin(), items_.end() - static_cast<std::ptrdiff_t>(kMaxNumbers));
  placed_numbers_.clear();
  for (const Item& item : items_) {
    const auto& t = *static_cast<const engine::WorldText*>(item.what);
    Vec2 p = camera->world_to_screen(t.game_object().position2());
    if (p.x < -200 || p.y < -100 || p.x > fw + 200 || p.y > fh + 100) continue;
    int px = std::max(static_cast<int>(std::lround(kMinWorldTextPoints * pixels_per_point)),
                      static_cast<int>(std::lround(t.font_size * ppu * kNumberScale)));
    const CachedWorld& tex = world_text(t.text, t.color, px, direct != nullptr);
    if (!tex.tex.texture) continue;
    int col = column_of(t.alignment), row = row_of(t.alignment);
    float x = p.x - static_cast<float>(tex.tex.w) * static_cast<float>(col) / 2.0f;
    float y = p.y - static_cast<float>(tex.tex.h) * static_cast<float>(row) / 2.0f;
    if (x > fw || y > fh || x + static_cast<float>(tex.tex.w) < 0 ||
        y + static_cast<float>(tex.tex.h) < 0)
      continue;
    if (body_effects) {
      // Numbers that would cover one drawn just before rise above it, a few steps at most, so a
      // burst of hits reads as a stack of numbers rather than one smudge.
      SDL_Rect mine{static_cast<int>(x), static_cast<int>(y), tex.tex.w, tex.tex.h};
      const std::size_t from = placed_numbers_.size() > 48 ? placed_numbers_.size() - 48 : 0;
      for (int step = 0; step < 4; ++step) {
        bool hit = false;
        for (std::size_t i = from; i < placed_numbers_.size() && !hit; ++i) {
          const SDL_Rect& o = placed_numbers_[i];
          hit = mine.x < o.x + o.w - 2 && o.x < mine.x + mine.w - 2 && mine.y < o.y + o.h - 4 &&
                o.y < mine.y + mine.h - 4;
        }
        if (!hit) break;
        mine.y -= tex.tex.h * 3 / 4;
      }
      placed_numbers_.push_back(mine);
      y = static_cast<float>(mine.y);
    }
    // Where the renderer would put it: its corner cut to the pixel.
    if (packable && tex.packed.w > 0) {
      if (queued) SDL_RenderFlush(renderer_);
      queued = false;
      blit_packed(tex.packed, direct, static_cast<int>(x), static_cast<int>(y));
      continue;
    }
    if (tex.surface) {
      blit(tex.surface, {static_cast<int>(x), static_cast<int>(y), tex.tex.w, tex.tex.h});
      continue;
    }
    SDL_FRect dst{x, y, static_cast<float>(tex.tex.w), static_cast<float>(tex.tex.h)};
    SDL_SetTextureAlphaMod(tex.tex.texture, 255);
    SDL_RenderCopyF(renderer_, tex.tex.texture, nullptr, &dst);
  }
  if (body_effects) {
    if (queued && direct) SDL_RenderFlush(renderer_);
    draw_own_numbers(scene, *camera, direct, packable);
  }
}

void Renderer::draw_own_numbers(engine::Scene& scene, const engine::Camera& camera,
                                SDL_Surface* direct, bool packable) {
  const engine::Presentation* shown = engine::presentation_of(scene);
  const engine::Slider* bar = shown ? shown->health.try_get() : nullptr;
  const GameObject* body = shown ? shown->follow.try_get() : nullptr;
  const double now = scene.time();
  if (!bar || !body) {
    health_seen_ = nullptr;
    own_numbers_.clear();
    return;
  }
  const float value = bar->value(), most = bar->max_value;
  // A new bar, or a body whose most changed (a level gained, an artifact put on): nothing to
  // tell from the difference.
  if (bar != health_seen_ || most != health_max_) {
    health_seen_ = bar;
    health_max_ = most;
    health_ = value;
  }
  const float change = value - health_;
  // Hurts within a moment of each other make one growing number, and heals within a second; a
  // trickle of regeneration shows only once it comes to a fiftieth of the most.
  if (std::fabs(change) >= 0.01f) {
    const bool heal = change > 0;
    OwnNumber* last = nullptr;
    for (OwnNumber& n : own_numbers_)
      if (n.heal == heal && now - n.last < (heal ? 1.0 : 0.4)) last = &n;
    if (!last) {
      own_numbers_.push_back({0, now, now, heal});
      last = &own_numbers_.back();
    }
    last->amount += std::fabs(change);
    last->last = now;
    // Growing, it is shown afresh from where it began.
    if (heal && last->amount < std::max(1.0f, most / 50)) last->since = now;
    health_ = value;
  }
  constexpr double kShown = 1.2;  // seconds a number stays up once it stops growing
  std::erase_if(own_numbers_, [&](const OwnNumber& n) {
    return now - n.last > kShown || now < n.since;  // done, or time went back (a new run)
  });
  const float ppu = camera.pixels_per_unit();
  const int px = std::max(8, static_cast<int>(std::lround(0.6f * ppu * kNumberScale)));
  const Vec2 at = body->position2();
  for (const OwnNumber& n : own_numbers_) {
    if (n.heal && n.amount < std::max(1.0f, health_max_ / 50)) continue;
    const int whole = std::max(1, static_cast<int>(std::lround(n.amount)));
    const auto age = static_cast<float>(now - n.since);
    const auto left = static_cast<float>(kShown - (now - n.last));
    // Faded in eight steps over its last 0.4 s, so that few textures are made.
    const float alpha = std::round(std::clamp(left / 0.4f, 0.0f, 1.0f) * 8) / 8;
    if (alpha <= 0) continue;
    Color c = n.heal ? kHealColour : kHurtColour;
    c.a = alpha;
    char text[16];
    std::snprintf(text, sizeof text, "%c%d", n.heal ? '+' : '-', whole);
    // Hurts rise on the body's left, heals on its right, apart from each other and from the
    // damage numbers over the monsters it fights.
    const Vec2 p =
        camera.world_to_screen(at + Vec2{n.heal ? 0.6f : -0.6f, 1.3f + 0.6f * std::min(age, 1.5f)});
    const CachedWorld& tex = world_text(text, c, px, direct != nullptr);
    if (!tex.tex.texture) continue;
    const int x = static_cast<int>(p.x) - tex.tex.w / 2, y = static_cast<int>(p.y) - tex.tex.h / 2;
    if (packable && tex.packed.w > 0) {
      blit_packed(tex.packed, direct, x, y);
    } else if (tex.surface) {
      SDL_Rect dst{x, y, tex.tex.w, tex.tex.h};
      SDL_BlitSurface(tex.surface, nullptr, direct, &dst);
    } else {
      const SDL_Rect dst{x, y, tex.tex.w, tex.tex.h};
      SDL_RenderCopy(renderer_, tex.tex.texture, nullptr, &dst);
    }
  }
}

const Renderer::Tile& Renderer::tile(const std::string& look, Color c, int pixels, bool wall) {
  std::string key = look;
  key += '|';
  key += std::to_string(pixels);
  for (float v : {c.r, c.g, c.b}) key += static_cast<char>(byte(v));
  auto it = tiles_.find(key);
  if (it != tiles_.end()) return it->second;
  if (tiles_.size() > 48) {  // a long series of zooms: start again
    for (auto& [k, t] : tiles_) {
      if (t.surface) SDL_FreeSurface(t.surface);
      if (t.texture) SDL_DestroyTexture(t.texture);
    }
    tiles_.clear();
  }
  Tile t;
  t.surface = wall ? make_wall_tile(look, c, pixels) : make_ground_tile(look, c, pixels);
  if (t.surface && !target_) t.texture = SDL_CreateTextureFromSurface(renderer_, t.surface);
  return tiles_.emplace(std::move(key), t).first->second;
}

void Renderer::draw_tiled(SDL_Surface* direct, const Tile& t, int pixels, SDL_Rect area,
                          Vec2 origin) {
  if (!t.surface || area.w <= 0 || area.h <= 0) return;
  const int ox = static_cast<int>(std::floor(origin.x)),
            oy = static_cast<int>(std::floor(origin.y));
  // The first tile corner at or left of / above the area, on the grid through the origin.
  auto first = [pixels](int start, int o) {
    int d = (start - o) % pixels;
    if (d < 0) d += pixels;
    return start - d;
  };
  const int x0 = first(area.x, ox), y0 = first(area.y, oy);
  if (direct) {
    SDL_Rect clip = area;
    SDL_SetClipRect(direct, &clip);
    for (int y = y0; y < area.y + area.h; y += pixels)
      for (int x = x0; x < area.x + area.w; x += pixels) {
        SDL_Rect dst{x, y, pixels, pixels};
        SDL_BlitSurface(t.surface, nullptr, direct, &dst);
      }
    SDL_SetClipRect(direct, nullptr);
    return;
  }
  SDL_Texture* texture = t.texture;
  if (!texture) {
    // Made for this renderer on first use (the tile was made for the surface path).
    texture = SDL_CreateTextureFromSurface(renderer_, t.surface);
    const_cast<Tile&>(t).texture = texture;
  }
  if (!texture) return;
  SDL_RenderSetClipRect(renderer_, &area);
  for (int y = y0; y < area.y + area.h; y += pixels)
    for (int x = x0; x < area.x + area.w; x += pixels) {
      SDL_Rect dst{x, y, pixels, pixels};
      SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::draw_wall(SDL_Surface* direct, const std::string& sprite, Color tint, SDL_Rect at,
                         float ppu, Vec2 origin) {
  const int px = std::clamp(static_cast<int>(std::lround(kWallTileUnits * ppu)), 4, 2048);
  draw_tiled(direct, tile(sprite, tint, px, true), px, at, origin);
  // A dark rim, thicker at the foot, so a wall stands off the ground it is on.
  const int rim = std::max(1, static_cast<int>(ppu * 0.06f));
  const SDL_Rect edges[4] = {{at.x, at.y, at.w, rim},
                             {at.x, at.y + at.h - 2 * rim, at.w, 2 * rim},
                             {at.x, at.y, rim, at.h},
                             {at.x + at.w - rim, at.y, rim, at.h}};
  for (const SDL_Rect& e : edges) {
    if (direct) {
      fill_direct(direct, e, SDL_MapRGBA(direct->format, 14, 12, 10, 255));
    } else {
      SDL_SetRenderDrawColor(renderer_, 14, 12, 10, 255);
      SDL_RenderFillRect(renderer_, &e);
    }
  }
  if (sprite != "wall_thicket") return;
  // Trees on the thicket: two or three crowns rising over it, their trunks in the hedge.
  const int crowns = at.w > at.h * 3 / 2 ? 3 : 2;
  const int side = std::max(4, static_cast<int>(static_cast<float>(at.h) * 1.5f));
  for (int i = 0; i < crowns; ++i) {
    const int cx = at.x + at.w * (2 * i + 1) / (2 * crowns);
    const SDL_Color leaf = i % 2 ? SDL_Color{60, 140, 70, 255} : SDL_Color{40, 110, 60, 255};
    const SDL_Rect tree{cx - side / 2, at.y + at.h / 2 - side, side, side};
    const char* name = i % 2 ? "deco_oak" : "deco_tree";
    if (direct) {
      if (SDL_Surface* s = atlas_.sized_surface(name, side, side, leaf))
        SDL_BlitSurface(s, nullptr, direct, const_cast<SDL_Rect*>(&tree));
    } else if (SDL_Texture* t = atlas_.sized(name, side, side, leaf)) {
      SDL_RenderCopy(renderer_, t, nullptr, &tree);
    }
  }
}

void Renderer::draw_zone_title(engine::Scene& scene, int w, int h) {
  const engine::Presentation* shown = engine::presentation_of(scene);
  const GameObject* follow = shown ? shown->follow.try_get() : nullptr;
  if (!follow) return;
  const Vec2 at = follow->position2();
  const std::string* title = nullptr;
  scene.each<engine::Ground>([&](engine::Ground& g) {
    if (!title && !g.title.empty() && g.game_object().active_in_hierarchy() &&
        g.rect().contains(at))
      title = &g.title;
  });
  if (!title) return;
  if (*title != zone_title_) {
    // The first place seen gets no banner: the player has not come from anywhere; nor does a
    // fallen hero carried home, whose death banner holds the same spot.
    const engine::Slider* health = shown->health.try_get();
    const bool fallen = health && health->value() <= 0;
    zone_since_ = zone_title_.empty() || fallen ? 0 : frame_;
    zone_title_ = *title;
  }
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // The banner: three seconds at sixty frames, fading in and out.
  const std::uint64_t age = frame_ - zone_since_;
  constexpr std::uint64_t kBannerFrames = 180;
  if (zone_since_ > 0 && age < kBannerFrames) {
    const float t = static_cast<float>(age) / static_cast<float>(kBannerFrames);
    const float alpha = std::clamp((1 - t) * 4.0f, 0.0f, 1.0f);
    const int px = std::max(16, static_cast<int>(fh * 0.05f));
    const CachedWorld& big = world_text(zone_title_, {1.0f, 0.92f, 0.7f, 1}, px, false);
    if (big.tex.texture) {
      // Above the middle, under the wave's lines and the boss's bar.
      const float y = fh * 0.29f;
      const float bw = static_cast<float>(big.tex.w) + fh * 0.3f;
      fill({(fw - bw) / 2, y - static_cast<float>(big.tex.h) * 0.3f, bw,
            static_cast<float>(big.tex.h) * 1.6f},
           {0.04f, 0.04f, 0.06f, 0.6f}, alpha);
      fill({(fw - bw) / 2, y - static_cast<float>(big.tex.h) * 0.3f, bw, 2},
           {1.0f, 0.8f, 0.4f, 0.9f}, alpha);
      fill({(fw - bw) / 2, y + static_cast<float>(big.tex.h) * 1.3f - 2, bw, 2},
           {1.0f, 0.8f, 0.4f, 0.9f}, alpha);
      draw_texture_aligned(big.tex, {0, y, fw, static_cast<float>(big.tex.h)},
                           engine::TextAlign::upper_center, alpha);
    }
  }
  // The place's name, small, at the bottom right above the skill buttons' row.
  const int small = std::max(12, static_cast<int>(fh * 0.028f));
  const CachedWorld& label = world_text(zone_title_, {0.95f, 0.9f, 0.75f, 1}, small, false);
  if (label.tex.texture) {
    const float lw = static_cast<float>(label.tex.w), lh = static_cast<float>(label.tex.h);
    const SDL_FRect r{fw - lw - 24, fh - lh - 10, lw + 14, lh + 4};
    fill(r, {0.04f, 0.05f, 0.07f, 0.55f}, 1);
    draw_texture_aligned(label.tex, {r.x + 7, r.y + 2, lw, lh}, engine::TextAlign::upper_left, 1);
  }
}

// Hands out the surface just when writing pixels lands where the renderer would draw: same size,
// no locking needed, no texture as render target, a full viewport, scale 1 and no clipping.
// Otherwise null, and the world goes through the renderer.
SDL_Surface* Renderer::direct_target(int w, int h) {
  if (!target_ || target_->w != w || target_->h != h || SDL_MUSTLOCK(target_) ||
      SDL_GetRenderTarget(renderer_))
    return nullptr;
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (view.x != 0 || view.y != 0 || view.w != w || view.h != h || sx != 1.0f || sy != 1.0f ||
      SDL_RenderIsClipEnabled(renderer_))
    return nullptr;
  // SDL's fills and blits obey the surface's own clip rectangle, so one left behind would cut off
  // direct drawing.
  SDL_SetClipRect(target_, nullptr);
  return target_;
}

// Fills a rectangle, cutting it to the surface itself, since plain memory writes get no clipping
// from SDL. A rectangle at x -10 and 50 wide fills columns 0 to 39.
void Renderer::fill_direct(SDL_Surface* direct, SDL_Rect r, std::uint32_t colour) {
  if (direct->format->BytesPerPixel != 4) {
    SDL_FillRect(direct, &r, colour);
    return;
  }
  // Ordinary stores: SDL's fill streams past the cache, and what is drawn next reads these
  // pixels back at once (blending over the ground), or it is too small for SDL's set-up to pay.
  const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, direct->w);
  if (x0 >= x1) return;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, direct->h); ++y) {
    // The pitch is counted in bytes and may include padding, so the row's address is worked out in
    // bytes before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(direct->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * direct->pitch);
    std::fill(row + x0, row + x1, colour);
  }
}

void Renderer::draw_bar(SDL_Surface* direct, SDL_Rect dst, int filled, int colour) {
  if (!direct) {
    // A strip with the fill colour on its left half and the empty colour on its right; the
    // window taken from it shows the value.
    if (SDL_Texture* strip = bar_strip(dst.w, dst.h, colour)) {
      // The strip is twice the bar's width. For a bar of 36 with 18 filled, the window starts at
      // 18, showing 18 pixels of fill and then 18 of empty.
      SDL_Rect src{dst.w - filled, 0, dst.w, dst.h};
      SDL_RenderCopy(renderer_, strip, &src, &dst);
    }
    return;
  }
  const SDL_Color& c = kBarFill[colour];
  const std::uint32_t fill = SDL_MapRGBA(direct->format, c.r, c.g, c.b, 255),
                      empty =
                          SDL_MapRGBA(direct->format, kBarEmpty.r, kBarEmpty.g, kBarEmpty.b, 255);
  // Bars higher than 4 pixels keep an empty row at top and bottom. bar_strip uses the same limit,
  // and the two must agree or bars would look different on the two paths.
  const int edge = dst.h > 4 ? 1 : 0;
  SDL_Rect inner{dst.x, dst.y + edge, filled, dst.h - 2 * edge};
  if (direct->format->BytesPerPixel != 4) {
    SDL_FillRect(direct, &dst, empty);
    if (filled > 0) SDL_FillRect(direct, &inner, fill);
    return;
  }
  // Written row by row: SDL's fill is made for large areas and costs more than the bar itself.
  const int x0 = std::max(dst.x, 0), x1 = std::min(dst.x + dst.w, direct->w);
  if (x0 >= x1) return;
  // The split is cut to the visible part: a bar at x -10 with 18 filled changes colour at column
  // 8, and one whose fill lies wholly off the left edge shows just the empty colour.
  const int split = std::clamp(dst.x + filled, x0, x1);
  for (int y = std::max(dst.y, 0); y < std::min(dst.y + dst.h, direct->h); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(direct->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * direct->pitch);
    const bool inside = y >= inner.y && y < inner.y + inner.h;
    // On an edge row the fill's range shrinks to nothing and the empty colour takes the whole row.
    std::fill(row + x0, row + (inside ? split : x0), fill);
    std::fill(row + (inside ? split : x0), row + x1, empty);
  }
}

const Renderer::CachedWorld& Renderer::world_text(const std::string& text, Color c, int pixels,
                                                  bool with_surface) {
  std::string key = text;
  key += '\x1f';
  key += static_cast<char>(byte(c.r));
  key += static_cast<char>(byte(c.g));
  key += static_cast<char>(byte(c.b));
  key += static_cast<char>(byte(c.a));
  key += std::to_string(pixels);
  auto it = world_texts_.find(key);
  if (it != world_texts_.end() &&
      (it->second.surface || !with_surface || !it->second.tex.texture)) {
    it->second.used = frame_;
    return it->second;
  }
  if (it != world_texts_.end()) {  // drawn through the renderer until now
    SDL_DestroyTexture(it->second.tex.texture);
    world_texts_.erase(it);
  }
  CachedWorld entry;
  entry.used = frame_;
  // An outline in dark ink round the colour, so numbers read on any ground and over the bursts.
  std::vector<engine::TextRun> runs{engine::TextRun{text, c, true, false, {}}};
  std::vector<engine::TextRun> ink{
      engine::TextRun{text, {0.05f, 0.03f, 0.03f, c.a}, true, false, {}}};
  SDL_Surface* s = render_runs(fonts_, runs, pixels, 1, 0, engine::TextAlign::middle_center);
  SDL_Surface* o =
      s ? render_runs(fonts_, ink, pixels, 1, 0, engine::TextAlign::middle_center) : nullptr;
  const int pad = std::max(1, pixels / 12);
  SDL_Surface* out = s && o ? SDL_CreateRGBSurfaceWithFormat(0, s->w + 2 * pad, s->h + 2 * pad, 32,
                                                             SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
  if (out) {
    SDL_FillRect(out, nullptr, 0);
    SDL_SetSurfaceBlendMode(o, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    for (int dy = -pad; dy <= pad; dy += pad)
      for (int dx = -pad; dx <= pad; dx += pad) {
        SDL_Rect at{pad + dx, pad + dy, o->w, o->h};
        SDL_BlitSurface(o, nullptr, out, &at);
      }
    SDL_Rect at{pad, pad, s->w, s->h};
    SDL_BlitSurface(s, nullptr, out, &at);
    entry.tex = {SDL_CreateTextureFromSurface(renderer_, out), out->w, out->h};
    if (with_surface && entry.tex.texture) {
      entry.packed = pack_picture(out);
      SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceRLE(out, 1);
      entry.surface = out;
    } else {
      SDL_FreeSurface(out);
    }
    ++texts_rendered_;
  }
  if (s) SDL_FreeSurface(s);
  if (o) SDL_FreeSurface(o);
  return world_texts_.emplace(std::move(key), entry).first->second;
}

// The key packs width, height and colour into separate bits: colour in the low 8, height in the
// next 24, width on top. A strip that could not be made is stored as null, so it is not tried
// again until the cache is emptied.
SDL_Texture* Renderer::bar_strip(int bw, int bh, int colour) {
  std::uint64_t key = (static_cast<std::uint64_t>(bw) << 32) |
                      (static_cast<std::uint64_t>(bh) << 8) | static_cast<std::uint64_t>(colour);
  auto it = bar_strips_.find(key);
  if (it != bar_strips_.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormat(0, 2 * bw, bh, 32, SDL_PIXELFORMAT_ARGB8888)) {
    const SDL_Color& c = kBarFill[colour];
    const std::uint32_t fill = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255),
                        empty = SDL_MapRGBA(s->format, kBarEmpty.r, kBarEmpty.g, kBarEmpty.b, 255);
    for (int y = 0; y < bh; ++y) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      bool edge = bh > 4 && (y == 0 || y == bh - 1);
      for (int x = 0; x < 2 * bw; ++x) row[x] = (x < bw && !edge) ? fill : empty;
    }
    t = SDL_CreateTextureFromSurface(renderer_, s);
    // The strip is opaque, so it is copied without blending.
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(s);
  }
  // Strips carry no age, so the whole cache is dropped once it holds more than 256. The new strip
  // is added afterwards, so the returned texture stays valid.
  if (bar_strips_.size() > 256) {
    for (auto& [k, old] : bar_strips_)
      if (old) SDL_DestroyTexture(old);
    bar_strips_.clear();
  }
  bar_strips_[key] = t;
  return t;
}

void Renderer::draw_texture_aligned(const TextTexture& t, SDL_FRect r, engine::TextAlign align,
                                    float alpha) {
  if (!t.texture) return;
  int col = column_of(align), row = row_of(align);
  float tw = static_cast<float>(t.w), th = static_cast<float>(t.h);
  // Shares out the free space by column: a text 80 wide in a box of 200 is moved 0, 60 or 120
  // pixels. A text wider than its box gives a negative space and overhangs both sides when
  // centred.
  float x = r.x + (r.w - tw) * static_cast<float>(col) / 2.0f;
  float y = r.y + (r.h - th) * static_cast<float>(row) / 2.0f;
  // Whole-pixel corners keep the glyphs sharp, since the texture is then copied without
  // resampling.
  SDL_FRect dst{std::floor(x), std::floor(y), tw, th};
  SDL_SetTextureAlphaMod(t.texture, byte(alpha));
  SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

// Keeps one texture per Text component and rebuilds it when the text's revision, the pixel size or
// the wrapping width changes. Alpha is applied while drawing, so fading a label does not render it
// anew.
void Renderer::draw_label(engine::Text& text, SDL_FRect r, float alpha, float scale) {
  if (text.text().empty()) return;
  int pixels =
      std::max(4, static_cast<int>(std::lround(static_cast<float>(text.font_size()) * scale)));
  int width = static_cast<int>(std::ceil(r.w)) + 1;
  Cached& c = labels_[&text];
  auto ref = engine::ref_of(text);
  // The cache is keyed by address, which a new component may take over from a destroyed one.
  // Comparing the stored reference keeps the old component's text from showing on the new one.
  if (!c.tex.texture || !(c.owner == ref) || c.revision != text.revision() || c.pixels != pixels ||
      c.width != width) {
    if (c.tex.texture) SDL_DestroyTexture(c.tex.texture);
    c = Cached{ref, text.revision(), pixels, width, {}, 0};
    if (SDL_Surface* s = render_runs(fonts_, text.runs(), pixels, scale, width, text.alignment)) {
      c.tex = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
      SDL_FreeSurface(s);
      ++texts_rendered_;
    }
  }
  // Stamped on hits and rebuilds alike; without it evict would drop labels still in use.
  c.used = frame_;
  draw_texture_aligned(c.tex, r, text.alignment, alpha);
}

void Renderer::draw_input(engine::InputField& field, SDL_FRect r, float alpha, float scale) {
  fill(r, {0.05f, 0.06f, 0.09f, 0.9f}, alpha);
  Color edge = field.focused ? Color{1.0f, 0.85f, 0.3f, 1} : Color{0.5f, 0.55f, 0.65f, 1};
  SDL_SetRenderDrawColor(renderer_, byte(edge.r), byte(edge.g), byte(edge.b), byte(alpha));
  SDL_RenderDrawRectF(renderer_, &r);
  // Text still being composed counts as content, so the placeholder goes away as soon as the
  // player begins composing in a focused field.
  bool empty = field.text().empty() && (!field.focused || composition.empty());
  std::string shown = empty ? field.placeholder : field.text();
  if (field.focused) shown += composition;
  if (shown.empty() && !field.focused) return;
  // The text size follows the field's height, not its font or the canvas scale: a field 40 high
  // gets 22 pixels.
  int pixels = std::max(6, static_cast<int>(std::lround(r.h * 0.55f)));
  (void)scale;
  Color c = empty ? Color{0.55f, 0.55f, 0.6f, 1} : Color{1, 1, 1, 1};
  std::vector<engine::TextRun> runs;
  if (!shown.empty()) runs.push_back({shown, c, false, false, {}});
  // The caret is a run of its own at the end, so it keeps its colour and follows the composed
  // text.
  if (field.focused) runs.push_back({"|", Color{1.0f, 0.85f, 0.3f, 1}, false, false, {}});
  if (SDL_Surface* s = render_runs(fonts_, runs, pixels, 1, 0, engine::TextAlign::middle_left)) {
    TextTexture t{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    SDL_FRect inner{r.x + 8, r.y, r.w - 16, r.h};
    draw_texture_aligned(t, inner, engine::TextAlign::middle_left, alpha);
    // Field text is rendered anew each frame, so the texture lives just for this call.
    SDL_DestroyTexture(t.texture);
  }
}

void Renderer::draw_canvas(engine::Scene& scene, GameObject& canvas_object, int w, int h,
                           Vec2 stick) {
  auto* canvas = canvas_object.get_component<engine::Canvas>();
  if (!canvas) return;
  // The pages in stacking order, the stick and the edge markers right over the HUD; the topmost
  // modal page lies over everything, the rest dimmed under it.
  GameObject* modal = topmost_modal(scene);
  bool over_hud = false;
  engine::each_stacked_child(canvas_object, [&](GameObject& o) {
    if (!over_hud && engine::stacking_layer(o) > static_cast<int>(engine::UiLayer::hud)) {
      draw_stick(w, h, stick);
      draw_markers(w, h);
      over_hud = true;
    }
    draw_widget(o, *canvas, modal);
  });
  if (!over_hud) {
    draw_stick(w, h, stick);
    draw_markers(w, h);
  }
  if (!modal) return;
  fill({0, 0, static_cast<float>(w), static_cast<float>(h)}, {0, 0, 0, 0.55f}, 1);
  draw_widget(*modal, *canvas, nullptr);
}

void Renderer::draw_widget_looks(GameObject& o, SDL_FRect r, float alpha) {
  auto* button = o.get_component<engine::Button>();
  auto* slider = o.get_component<engine::Slider>();
  const bool usable = (button && button->can_click()) || (slider && slider->can_drag());
  if (button && !button->can_click()) fill(r, {0, 0, 0, 0.45f}, alpha);
  // What cannot be used shows no hover, press or focus, even if the highlight still names it.
  if (!usable) return;
  // Pressed wins over hovered. A slider has no pressed look, so one being dragged can still show
  // the hover tint.
  if (highlight.pressed.try_get() == &o && button)
    fill(r, {0, 0, 0, 0.3f}, alpha);
  else if (highlight.hovered.try_get() == &o)
    fill(r, {1, 1, 1, 0.14f}, alpha);
  if (highlight.focused.try_get() == &o) {
    SDL_SetRenderDrawColor(renderer_, 255, 217, 77, byte(alpha));
    // Three nested outlines, 1 to 3 pixels outside the widget, make a thick ring that leaves its
    // content uncovered.
    for (int i = 1; i <= 3; ++i) {
      SDL_FRect edge{r.x - static_cast<float>(i), r.y - static_cast<float>(i),
                     r.w + 2.0f * static_cast<float>(i), r.h + 2.0f * static_cast<float>(i)};
      SDL_RenderDrawRectF(renderer_, &edge);
    }
  }
}

void Renderer::draw_widget(GameObject& o, const engine::Canvas& canvas, const GameObject* skip) {
  if (!o.active_in_hierarchy() || &o == skip) return;
  const float alpha = engine::effective_alpha(o);
  auto* rect = o.get_component<engine::UiRect>();
  if (rect && alpha > 0.0f) {
    engine::Rect cr = rect->screen_rect(canvas);
    Vec2 tl = canvas.canvas_to_window({cr.min.x, cr.max.y});
    const float s = canvas.scale();
    SDL_FRect r{tl.x, tl.y, (cr.max.x - cr.min.x) * s, (cr.max.y - cr.min.y) * s};
    auto* image = o.get_component<engine::Image>();
    auto* slider = o.get_component<engine::Slider>();
    // On a slider the image only gives the fill its colour.
    if (image && image->enabled() && !(slider && slider->enabled())) {
      SDL_FRect shown = r;
      if (image->type == engine::ImageType::filled) {
        float f = std::clamp(image->fill_amount, 0.0f, 1.0f);
        if (image->fill_method == engine::FillMethod::horizontal) {
          shown.w = r.w * f;
        } else {
          shown.h = r.h * f;
          shown.y = r.y + r.h - shown.h;
        }
      }
      if (image->sprite.empty() || image->sprite == "panel" || image->sprite == "button") {
        fill(shown, image->color, alpha);
        if (!image->sprite.empty() && shown.w > 4 && shown.h > 4) {
          Color edge{std::min(1.0f, image->color.r + 0.25f), std::min(1.0f, image->color.g + 0.25f),
                     std::min(1.0f, image->color.b + 0.3f), image->color.a};
          SDL_SetRenderDrawColor(renderer_, byte(edge.r), byte(edge.g), byte(edge.b),
                                 byte(edge.a * alpha));
          SDL_RenderDrawRectF(renderer_, &shown);
        }
      } else {
        const SpriteArt& art = atlas_.get(image->sprite);
        if (art.texture) {
          SDL_SetTextureColorMod(art.texture, byte(image->color.r), byte(image->color.g),
                                 byte(image->color.b));
          SDL_SetTextureAlphaMod(art.texture, byte(image->color.a * alpha));
          float side = std::min(shown.w, shown.h);
          SDL_FRect sq{shown.x + (shown.w - side) / 2, shown.y + (shown.h - side) / 2, side, side};
          SDL_RenderCopyF(renderer_, art.texture, nullptr, &sq);
        }
      }
    }
    if (slider && slider->enabled()) {
      fill(r, {0.1f, 0.1f, 0.12f, 0.85f}, alpha);
      SDL_FRect f{r.x + 2, r.y + 2, std::max(0.0f, (r.w - 4) * slider->normalized()), r.h - 4};
      const Color bar = image && image->enabled() ? image->color : Color{0.35f, 0.75f, 0.4f, 1};
      fill(f, bar, alpha);
      if (slider->interactable) {
        // A knob the player can take hold of.
        const float kw = std::max(8.0f, r.h * 0.6f);
        SDL_FRect knob{r.x + (r.w - kw) * slider->normalized(), r.y - r.h * 0.2f, kw, r.h * 1.4f};
        fill(knob, {0.95f, 0.95f, 1.0f, 1}, alpha);
      }
    }
    // A page shrunk to fit the window shrinks its text too.
    const float ts = s * engine::fit_of(o);
    if (auto* field = o.get_component<engine::InputField>(); field && field->enabled())
      draw_input(*field, r, alpha, ts);
    if (auto* text = o.get_component<engine::Text>(); text && text->enabled())
      draw_label(*text, r, alpha * text->color().a, ts);
    draw_widget_looks(o, r, alpha);
  }
  engine::each_stacked_child(o, [&](GameObject& c) { draw_widget(c, canvas, skip); });
}

void Renderer::draw_stick(int w, int h, Vec2 knob) {
  StickLayout l = stick_layout(w, h);
  const int base = static_cast<int>(std::lround(l.radius * 2));
  const int top = static_cast<int>(std::lround(l.radius * 0.84f));
  // Drawn once per size into textures: the software renderer copies them quickly.
  SDL_Texture* ring = atlas_.sized("stick_ring", base, base, {120, 128, 140, 90});
  SDL_Texture* knob_texture = atlas_.sized("stick_knob", top, top, {230, 235, 245, 130});
  SDL_Rect b{static_cast<int>(l.center.x) - base / 2, static_cast<int>(l.center.y) - base / 2, base,
             base};
  if (ring) SDL_RenderCopy(renderer_, ring, nullptr, &b);
  // The stick's y points up, hence the minus. Full deflection moves the knob 0.6 of the radius, 78
  // pixels at a radius of 130.
  Vec2 k{l.center.x + knob.x * l.radius * 0.6f, l.center.y - knob.y * l.radius * 0.6f};
  SDL_Rect kr{static_cast<int>(k.x) - top / 2, static_cast<int>(k.y) - top / 2, top, top};
  if (knob_texture) SDL_RenderCopy(renderer_, knob_texture, nullptr, &kr);
}

// Puts an arrow near the screen's edge for the off-screen objects gathered by draw_world, given as
// offsets from the centre.
void Renderer::draw_markers(int w, int h) {
  markers_.clear();
  constexpr float kInset = 22.0f, kSize = 14.0f;
  const float hw = static_cast<float>(w) / 2 - kInset, hh = static_cast<float>(h) / 2 - kInset;
  for (Vec2 d : off_screen_) {
    // Where the line from the centre toward the object leaves the inset screen.
    const float t =
        std::min(hw / std::max(std::fabs(d.x), 1e-3f), hh / std::max(std::fabs(d.y), 1e-3f));
    // The smaller ratio is the side reached first. At 1280x720 an object at (1000, 200) from the
    // centre gives 0.618, so its marker sits near (1258, 484). The small floors above avoid
    // dividing by zero for one straight along an axis.
    const Vec2 at{static_cast<float>(w) / 2 + d.x * t, static_cast<float>(h) / 2 + d.y * t};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The length is not zero, because the list holds just objects beyond an edge and so away from
    // the centre.
    const Vec2 u{d.x / len, d.y / len}, n{-u.y, u.x};
    bool near_one = false;  // a crowd coming one way gets one marker
    for (Vec2 m : markers_)
      if (std::fabs(m.x - at.x) + std::fabs(m.y - at.y) < kSize * 1.5f) near_one = true;
    if (near_one) continue;
    // Recorded so that later objects within 21 pixels, measured as across plus down, share this
    // marker; the first in drawing order sets its direction.
    markers_.push_back(at);
    const SDL_Color fillc{235, 70, 60, 230}, edge{20, 10, 10, 230};
    auto vertex = [](Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; };
    const Vec2 tip = at + u * kSize, l = at - u * (kSize * 0.6f) + n * kSize,
               r = at - u * (kSize * 0.6f) - n * kSize;
    const SDL_Vertex outline[3] = {vertex(tip + u * 3.0f, edge), vertex(l + (l - at) * 0.2f, edge),
                                   vertex(r + (r - at) * 0.2f, edge)};
    const SDL_Vertex arrow[3] = {vertex(tip, fillc), vertex(l, fillc), vertex(r, fillc)};
    // The slightly larger dark triangle goes first, so it shows as a rim round the arrow.
    SDL_RenderGeometry(renderer_, nullptr, outline, 3, nullptr, 0);
    SDL_RenderGeometry(renderer_, nullptr, arrow, 3, nullptr, 0);
  }
}

void Renderer::draw_tooltip(int w, int h) {
  const GameObject* over = highlight.hovered.try_get();
  const auto* tip =
      over && over->active_in_hierarchy() ? over->get_component<engine::Tooltip>() : nullptr;
  if (!tip || tip->text.empty()) return;
  std::vector<engine::TextRun> runs{engine::TextRun{tip->text, {1, 1, 1, 1}, false, false, {}}};
  // Body text: never under 16 px, whatever the interface's scale.
  const int px = std::max(16, static_cast<int>(std::lround(18 * pixels_per_point)));
  SDL_Surface* s =
      render_runs(fonts_, runs, px, 1, std::max(200, w / 3), engine::TextAlign::middle_left);
  if (!s) return;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  const float bw = static_cast<float>(s->w) + 20, bh = static_cast<float>(s->h) + 12;
  // Below and right of the pointer, kept whole inside the window.
  float x = highlight.pointer.x + 18, y = highlight.pointer.y + 22;
  if (x + bw > static_cast<float>(w)) x = std::max(0.0f, static_cast<float>(w) - bw);
  if (y + bh > static_cast<float>(h)) y = std::max(0.0f, highlight.pointer.y - bh - 6);
  fill({x, y, bw, bh}, {0.03f, 0.04f, 0.07f, 0.92f}, 1);
  SDL_FRect dst{x + 10, y + 6, static_cast<float>(s->w), static_cast<float>(s->h)};
  if (t) SDL_RenderCopyF(renderer_, t, nullptr, &dst);
  if (t) SDL_DestroyTexture(t);
  SDL_FreeSurface(s);
}

void Renderer::show_notice(std::string text, int frames) {
  notice_ = std::move(text);
  // Counts in drawn frames: set at frame 100 for 60 frames, the notice shows on frames 101 to 160.
  // A new notice replaces the one before it.
  notice_until_ = frame_ + static_cast<std::uint64_t>(std::max(frames, 1));
}

void Renderer::draw_notice(int w) {
  if (notice_.empty() || frame_ > notice_until_) return;
  std::vector<engine::TextRun> runs{engine::TextRun{notice_, {1, 1, 1, 1}, false, false, {}}};
  SDL_Surface* s = render_runs(fonts_, runs, 22, 1, 0, engine::TextAlign::middle_center);
  if (!s) return;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  // Centred across the top, with a box 14 pixels wider on each side and 6 higher above and below
  // than the text.
  const float x = (static_cast<float>(w) - static_cast<float>(s->w)) / 2, y = 14;
  fill({x - 14, y - 6, static_cast<float>(s->w) + 28, static_cast<float>(s->h) + 12},
       {0.05f, 0.06f, 0.09f, 0.85f}, 1);
  SDL_FRect dst{x, y, static_cast<float>(s->w), static_cast<float>(s->h)};
  if (t) SDL_RenderCopyF(renderer_, t, nullptr, &dst);
  if (t) SDL_DestroyTexture(t);
  SDL_FreeSurface(s);
}

// Frees texts that have not been drawn lately. As draw calls it once in 60 frames, entries can
// outlive their limit: a label last used at frame 100 may go from frame 221 on and is removed at
// 240. It also clears labels whose components are gone, since nothing stamps them any more.
void Renderer::evict() {
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (it->second.used + 120 < frame_) {
      if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = world_texts_.begin(); it != world_texts_.end();) {
    // World texts go after 30 idle frames, sooner than labels, because changing numbers and fading
    // colours leave many entries behind.
    if (it->second.used + 30 < frame_) {
      if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
      if (it->second.surface) SDL_FreeSurface(it->second.surface);
      it = world_texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ck::frontend
