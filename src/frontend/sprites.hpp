// The game's sprites, drawn in code: a white shape (with darker outline and details) per sprite
// name, tinted when drawn. Nothing is loaded from files.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

namespace ck::frontend {

struct SpriteArt {
  SDL_Texture* texture = nullptr;
  float width = 1.0f;   // world units at scale 1
  float height = 1.0f;
};

// Draws the sprite `name` into a new RGBA surface of `pixels` × `pixels` (the caller frees it).
// Unknown names get a plain disc. `width`/`height` receive the sprite's size in world units.
SDL_Surface* draw_sprite_surface(const std::string& name, int pixels, float* width = nullptr,
                                 float* height = nullptr);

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

 private:
  SDL_Renderer* renderer_;
  std::map<std::string, SpriteArt, std::less<>> art_;
};

}  // namespace ck::frontend
