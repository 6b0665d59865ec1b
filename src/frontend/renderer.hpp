// Draws a scene: the world through its camera (which the front end keeps on the hero), the world
// texts and health bars, then the canvas scaled to the output, then the on-screen stick.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/camera.hpp"
#include "engine/ground.hpp"
#include "engine/math.hpp"
#include "engine/rich_text.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "frontend/fonts.hpp"
#include "frontend/input_router.hpp"
#include "frontend/sprites.hpp"
#include "frontend/ui_scale.hpp"

namespace ck::frontend {

// The on-screen stick at the bottom left of the output, in output pixels.
struct StickLayout {
  engine::Vec2 center;
  float radius = 0;
};
StickLayout stick_layout(int output_w, int output_h);

// Puts the camera of the scene's presentation over the object it follows (the hero), sizes its
// viewport and sets its size from the player's zoom; the canvas is fitted too, at the player's
// interface scale (and, on a touch screen, with the pages' readable floor). Only the view moves: no
// game value changes.
void follow_hero(engine::Scene& scene, int output_w, int output_h, float pixels_per_point = 1.0f,
                 bool touch = false);

// A rendered piece of text.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

// Lays out and renders styled runs: lines break at '\n' and where a line would pass
// `max_width` pixels (0: never).
SDL_Surface* render_runs(FontSet& fonts, const std::vector<engine::TextRun>& runs, int pixels,
                         float size_scale, int max_width, engine::TextAlign align);

class Renderer {
 public:
  // `target`: the surface a software renderer draws into, when there is one. The world's sprites,
  // health bars and numbers are then blitted straight into it, which is several times faster than
  // going through the renderer; the picture is the same.
  Renderer(SDL_Renderer* renderer, FontSet& fonts, SDL_Surface* target = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame of the scene into the renderer's target (without presenting it).
  // `stick` is the stick knob's offset, -1..1 on each axis (y up).
  void draw(engine::Scene& scene, engine::Vec2 stick = {});

  SDL_Renderer* sdl() const { return renderer_; }
  // A short line shown at the top of the screen for `frames` frames (a screenshot written).
  void show_notice(std::string text, int frames = 150);
  // The edge markers drawn in the last frame, at their output pixels.
  const std::vector<engine::Vec2>& edge_markers() const { return markers_; }
  // Texts rendered since the start; a label that does not change is rendered once.
  std::uint64_t texts_rendered() const { return texts_rendered_; }
  // The name of the place the followed object stands in (its ground's title), as last drawn.
  const std::string& zone_title() const { return zone_title_; }

  // The touches that make bodies read but cost time: soft shadows under the bodies, a hop in
  // their stride, damage numbers moved apart where they would overlap. Off: the plain renderer.
  bool body_effects = true;
  // The colours of the followed body's own numbers: what it lost, and what it got back (never
  // the white or orange of the damage it deals).
  static constexpr engine::Color kHurtColour{1.0f, 0.25f, 0.4f, 1};
  static constexpr engine::Color kHealColour{0.35f, 1.0f, 0.45f, 1};
  // Damage numbers are drawn this many times their world size.
  static constexpr float kNumberScale = 1.4f;
  // With the effects on, at most this many damage numbers are drawn in one frame (the newest).
  static constexpr std::size_t kMaxNumbers = 400;

 private:
  struct Cached {
    engine::Ref<engine::Text> owner;
    std::uint64_t revision = 0;
    int pixels = 0;
    int width = 0;
    TextTexture tex;
    std::uint64_t used = 0;
  };
  struct CachedWorld {
    TextTexture tex;
    SDL_Surface* surface = nullptr;  // for blitting straight into the target
    PackedPicture packed;            // the same, for a target blit_packed draws into
    std::uint64_t used = 0;
  };
  // What the renderer keeps of each drawn body from frame to frame, by its object's index: where
  // it stood, since when it walks and which way it faces, and the picture it was last drawn with.
  struct BodyState {
    std::uint32_t generation = 0;  // of the object it is for; 0: none
    float x = 0, y = 0;
    double moved = -1e9;      // the scene time it last moved
    bool left = false;        // facing left
    std::uint64_t frame = 0;  // the last frame it was drawn in
    std::string sprite;
    const SpriteArt* art = nullptr;
    int pw = 0, ph = 0;
    std::uint32_t tint = 0;
    bool mirror = false;
    std::uint32_t atlas_generation = 0;
    const PackedPicture* picture = nullptr;
  };
  // The state of `o`, fresh when it is new to the renderer.
  BodyState& body_state(const engine::GameObject& o);

  void draw_world(engine::Scene& scene, int w, int h);
  struct Tile {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
  };
  // The tile of a ground look or wall sprite (`wall`) at `pixels` across, made on first use.
  const Tile& tile(const std::string& look, engine::Color c, int pixels, bool wall);
  // Covers `area` (output pixels) with `t`, its corners on the grid through `origin`.
  void draw_tiled(SDL_Surface* direct, const Tile& t, int pixels, SDL_Rect area,
                  engine::Vec2 origin);
  // A wall sprite: its tiled texture, a dark rim, and what stands on it (the thickets' trees).
  void draw_wall(SDL_Surface* direct, const std::string& sprite, engine::Color tint, SDL_Rect at,
                 float ppu, engine::Vec2 origin);
  // The zone's name over the view when the followed object comes into a new place, and small at
  // the top left while it stays.
  void draw_zone_title(engine::Scene& scene, int w, int h);
  // The surface to blit into this frame, or null: drawing goes through the renderer.
  SDL_Surface* direct_target(int w, int h);
  void draw_bar(SDL_Surface* direct, SDL_Rect dst, int filled, int colour);
  // Fills `r` (clipped to the surface) with a colour in the surface's format.
  void fill_direct(SDL_Surface* direct, SDL_Rect r, std::uint32_t colour);
  void draw_canvas(engine::Scene& scene, engine::GameObject& canvas_object, int w, int h,
                   engine::Vec2 stick);
  void draw_widget(engine::GameObject& o, const engine::Canvas& canvas,
                   const engine::GameObject* skip);
  void draw_widget_looks(engine::GameObject& o, SDL_FRect r, float alpha);
  void draw_label(engine::Text& text, SDL_FRect r, float alpha, float scale);
  void draw_input(engine::InputField& field, SDL_FRect r, float alpha, float scale);
  void draw_stick(int w, int h, engine::Vec2 knob);
  void draw_markers(int w, int h);
  void draw_notice(int w);
  // The hovered widget's tooltip, beside the pointer.
  void draw_tooltip(int w, int h);
  void fill(SDL_FRect r, engine::Color c, float alpha);
  const CachedWorld& world_text(const std::string& text, engine::Color c, int pixels,
                                bool with_surface);
  void draw_texture_aligned(const TextTexture& t, SDL_FRect r, engine::TextAlign align,
                            float alpha);
  void evict();

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  FontSet& fonts_;
  SpriteAtlas atlas_;
  std::unordered_map<const engine::Text*, Cached> labels_;
  std::unordered_map<std::string, CachedWorld> world_texts_;
  std::uint64_t frame_ = 0;
  std::uint64_t texts_rendered_ = 0;
  // Reused every frame.
  struct Item {
    int order;
    std::uint32_t seq;
    const void* what;
    int kind;
  };
  std::vector<Item> items_;
  // The sprites drawn as warnings of themselves (SpriteRenderer::warning_seconds): since when,
  // and the last frame they were drawn in.
  struct Warning {
    double since = 0;
    std::uint64_t frame = 0;
  };
  std::unordered_map<const engine::GameObject*, Warning> warnings_;
  std::uint64_t frames_drawn_ = 0;
  struct GroundDraw {
    SDL_FRect r;
    const engine::Ground* ground;
  };
  std::vector<GroundDraw> grounds_;  // in view, in output pixels
  std::unordered_map<std::string, Tile> tiles_;
  std::vector<SDL_Rect> placed_numbers_;
  std::vector<BodyState> bodies_;
  // The followed body's own hurts and heals, each merged with those that follow it closely.
  struct OwnNumber {
    float amount = 0;
    double since = 0, last = 0;  // scene times: shown first, and last grown
    bool heal = false;
  };
  std::vector<OwnNumber> own_numbers_;
  const engine::Slider* health_seen_ = nullptr;
  float health_ = 0, health_max_ = 0;
  void draw_own_numbers(engine::Scene& scene, const engine::Camera& camera, SDL_Surface* direct,
                        bool packable);
  const engine::Scene* bodies_scene_ = nullptr;
  // Shadow shapes by size: per row, the outer span and the darker core, from the left edge.
  struct ShadowRow {
    int a, b, ia, ib;
  };
  std::unordered_map<std::uint32_t, std::vector<ShadowRow>> shadows_;
  void darken_ellipse(SDL_Surface* s, SDL_Rect r);
  std::string zone_title_;
  float followed_x_ = 0;
  bool facing_left_ = false;
  std::uint64_t zone_since_ = 0;
  std::vector<engine::Vec2> off_screen_, markers_;  // directions from the centre, then pixels
  std::string notice_;
  std::uint64_t notice_until_ = 0;
  SDL_Texture* bar_strip(int bw, int bh, int colour);
  std::unordered_map<std::uint64_t, SDL_Texture*> bar_strips_;

 public:
  // The composition an input method is building, shown in the focused field.
  std::string composition;
  // The widgets under the pointer, held and focused.
  Highlight highlight;
  float pixels_per_point = 1.0f;
  // The output is a touch screen: the pages keep a finger's sizes (apply_ui_scale).
  bool touch_screen = false;
};

}  // namespace ck::frontend
