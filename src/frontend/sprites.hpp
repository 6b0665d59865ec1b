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

// Draws the sprite `name` into a new RGBA surface of `pixels` × `pixels` (the caller frees it).
// Unknown names get a plain disc. `width`/`height` receive the sprite's size in world units.
SDL_Surface* draw_sprite_surface(const std::string& name, int pixels, float* width = nullptr,
                                 float* height = nullptr);
SDL_Surface* draw_sprite_surface(const std::string& name, int w, int h);

// The game's icon: the crystal on a dark round tile, `pixels` square.
SDL_Surface* draw_icon_surface(int pixels);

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

 private:
  SDL_Renderer* renderer_;
  std::map<std::string, SpriteArt, std::less<>> art_;
  struct SizedKey {
    std::string name;
    int w, h;
    std::uint32_t tint;
    friend bool operator<(const SizedKey& a, const SizedKey& b) {
      if (a.w != b.w) return a.w < b.w;
      if (a.h != b.h) return a.h < b.h;
      if (a.tint != b.tint) return a.tint < b.tint;
      return a.name < b.name;
    }
  };
  std::map<SizedKey, SDL_Texture*> sized_;
  // The untinted shapes at each size, so that a new tint only recolours.
  std::map<SizedKey, SDL_Surface*> shapes_;
};

}  // namespace ck::frontend
