// The game's sprites: a white shape (with darker outline and details) per sprite name, tinted
// when drawn. A sprite with an icon in the icon directory (<sprite name>.svg, from the game-icons
// set) is drawn from it at the size asked for; every other sprite, and every sprite when the icons
// are absent, is drawn in code.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ck::frontend {

struct SpriteArt {
  SDL_Texture* texture = nullptr;
  float width = 1.0f;  // world units at scale 1
  float height = 1.0f;
};

// Where the build writes the icons.
std::filesystem::path default_icon_dir();
// The icon directory: $CRYSTALKEEP_ICONS_DIR when set, else default_icon_dir(). An empty or
// missing directory means no icons. Atlases made before a change keep what they have drawn.
void set_icon_dir(const std::filesystem::path& dir);
const std::filesystem::path& icon_dir();
// Whether the sprite `name` is drawn from an icon.
bool has_icon(const std::string& name);

// Whether the sprite `name` looks to the left as drawn (most bodies look to the right, or
// straight out).
bool faces_left(const std::string& name);

// Draws the sprite `name` into a new RGBA surface of `pixels` × `pixels` (the caller frees it).
// Unknown names get a plain disc. `width`/`height` receive the sprite's size in world units.
SDL_Surface* draw_sprite_surface(const std::string& name, int pixels, float* width = nullptr,
                                 float* height = nullptr);
SDL_Surface* draw_sprite_surface(const std::string& name, int w, int h);

// The game's icon: the crystal on a dark round tile, `pixels` square.
SDL_Surface* draw_icon_surface(int pixels);

// A picture made ready to be blended fast into a 32-bit surface whose red, green and blue are its
// three low bytes (ARGB8888, XRGB8888): per row, the span from its first to its last pixel that is
// not clear, blended four pixels at once (runs of clear or opaque pixels cost a test or a store).
// Clear and opaque pixels come out exact, and the others as SDL's blits make them.
struct PackedPicture {
  struct Row {
    int begin = 0, end = 0;  // the span in the row, [begin, end)
    std::uint32_t at = 0;    // where the span's pixels start in `pixels`
  };
  int w = 0, h = 0;
  std::vector<Row> rows;
  // The spans, each followed by up to three clear pixels to a multiple of four.
  std::vector<std::uint32_t> pixels;
};
// Packs `s` (any format; null gives an empty picture), mirrored left to right when asked.
PackedPicture pack_picture(SDL_Surface* s, bool mirrored = false);
// Whether blit_packed can draw into `dst`.
bool packable_target(const SDL_Surface* dst);
// Blends `p` into `dst` with its top left corner at (x, y), within dst's clip rectangle.
void blit_packed(const PackedPicture& p, SDL_Surface* dst, int x, int y);

// Textures of the sprites for one renderer, made on first use.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;
  const SpriteArt& get(const std::string& name);
  // The sprite drawn at exactly `w` × `h` pixels, so that drawing it needs no scaling (the
  // software renderer scales slowly). Null when the size is out of range.
  // Tinted too: drawing it needs no colour modulation either, which the software renderer does
  // slowly, pixel by pixel.
  SDL_Texture* sized(const std::string& name, int w, int h, SDL_Color tint);
  // The same picture as a surface, run-length encoded, for blitting straight into the surface
  // of a software renderer: runs of clear pixels are skipped and runs of opaque ones copied, so
  // only the soft edges are blended. Null when the size is out of range.
  SDL_Surface* sized_surface(const std::string& name, int w, int h, SDL_Color tint);
  // The same picture packed for blit_packed, mirrored left to right when asked. Null when the
  // size is out of range. Valid until generation() changes.
  const PackedPicture* packed(const std::string& name, int w, int h, SDL_Color tint, bool mirrored);
  // Changes whenever pictures handed out before may have been freed.
  std::uint32_t generation() const { return generation_; }

 private:
  struct Key {
    std::string_view name;
    int w, h;
    std::uint32_t tint;
  };
  struct SizedKey {
    std::string name;
    int w, h;
    std::uint32_t tint;
    Key view() const { return {name, w, h, tint}; }
  };
  struct Less {
    using is_transparent = void;
    static bool less(const Key& a, const Key& b) {
      if (a.w != b.w) return a.w < b.w;
      if (a.h != b.h) return a.h < b.h;
      if (a.tint != b.tint) return a.tint < b.tint;
      return a.name < b.name;
    }
    bool operator()(const SizedKey& a, const SizedKey& b) const { return less(a.view(), b.view()); }
    bool operator()(const SizedKey& a, const Key& b) const { return less(a.view(), b); }
    bool operator()(const Key& a, const SizedKey& b) const { return less(a, b.view()); }
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // The sprite at `w` × `h` tinted, in a new surface (the caller frees it).
  SDL_Surface* tinted(const std::string& name, int w, int h, SDL_Color tint);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, SpriteArt, NameHash, std::equal_to<>> art_;
  std::map<SizedKey, SDL_Texture*, Less> sized_;
  std::map<SizedKey, SDL_Surface*, Less> surfaces_;
  // The untinted shapes at each size, so that a new tint only recolours.
  std::map<SizedKey, SDL_Surface*, Less> shapes_;
  std::map<SizedKey, PackedPicture, Less> packed_[2];  // as drawn, mirrored
  std::uint32_t generation_ = 1;
};

}  // namespace ck::frontend
