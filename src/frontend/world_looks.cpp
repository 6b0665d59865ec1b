#include "frontend/world_looks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/wraps.hpp"

namespace ck::frontend {

namespace {

struct Rgb {
  float r, g, b;
};

Rgb operator*(Rgb c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}
Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb mix(Rgb a, Rgb b, float t) {
  return a * (1 - t) + b * t;
}

CK_WRAPS std::uint32_t hash3(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
float rand01(int x, int y, int salt) {
  return static_cast<float>(hash3(x, y, salt) & 0xFFFFFF) / static_cast<float>(0x1000000);
}
int wrap(int i, int n) {
  return ((i % n) + n) % n;
}

// Value noise over a lattice of `n` cells per tile, wrapping at the tile's edges; u, v in 0..1.
float noise(float u, float v, int n, int salt) {
  const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return rand01(wrap(i, n), wrap(j, n), salt); };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}
float fbm(float u, float v, int n, int salt) {
  return 0.5f * noise(u, v, n, salt) + 0.3f * noise(u, v, n * 2, salt + 1) +
         0.2f * noise(u, v, n * 4, salt + 2);
}

// Cells round jittered points on an n × n grid, wrapping: the distance to the nearest point and
// to the second nearest (in cell units), and the nearest cell's id.
struct Cells {
  float f1, f2;
  std::uint32_t id;
};
Cells cells(float u, float v, int n, int salt) {
  const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  Cells out{9, 9, 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const int gx = cx + i, gy = cy + j;
      const int wx = wrap(gx, n), wy = wrap(gy, n);
      const float px = static_cast<float>(gx) + 0.15f + 0.7f * rand01(wx, wy, salt);
      const float py = static_cast<float>(gy) + 0.15f + 0.7f * rand01(wx, wy, salt + 7);
      const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
      if (d < out.f1) {
        out.f2 = out.f1;
        out.f1 = d;
        out.id = hash3(wx, wy, salt + 3);
      } else if (d < out.f2) {
        out.f2 = d;
      }
    }
  return out;
}

float id01(std::uint32_t id) {
  return static_cast<float>(id & 0xFFFF) / 65535.0f;
}

// Small things scattered over the tile: in each of n × n cells, with chance `chance`, one spot of
// radius `r` (tile units) at a random place. Returns 0 outside, else 1 - distance / r and the
// spot's id.
float spots(float u, float v, int n, float chance, float r, int salt, std::uint32_t* id = nullptr) {
  const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  const float rr = r * static_cast<float>(n);
  float best = 0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const int wx = wrap(cx + i, n), wy = wrap(cy + j, n);
      if (rand01(wx, wy, salt) > chance) continue;
      const float px = static_cast<float>(cx + i) + 0.2f + 0.6f * rand01(wx, wy, salt + 1);
      const float py = static_cast<float>(cy + j) + 0.2f + 0.6f * rand01(wx, wy, salt + 2);
      const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
      if (d < rr && 1 - d / rr > best) {
        best = 1 - d / rr;
        if (id) *id = hash3(wx, wy, salt + 5);
      }
    }
  return best;
}

Rgb rgb(engine::Color c) {
  return {c.r, c.g, c.b};
}

// One pixel of a ground look; u, v in 0..1 over the tile (v down), 12 world units across.
Rgb ground_pixel(const std::string& look, Rgb base, float u, float v) {
  const float grain = fbm(u, v, 6, 11);
  if (look.rfind("ground_forest", 0) == 0) {
    const int band = look.size() > 14 ? look.back() - '0' : 1;
    static constexpr Rgb kBand[4] = {
        {0.2f, 0.34f, 0.16f}, {0.12f, 0.26f, 0.13f}, {0.08f, 0.18f, 0.12f}, {0.07f, 0.1f, 0.13f}};
    Rgb c = mix(base, kBand[std::clamp(band, 0, 3)], 0.75f);
    c = c * (0.78f + 0.45f * grain);
    // Darker patches of moss and lighter worn earth.
    const float patch = noise(u, v, 3, 21);
    if (patch > 0.68f) c = mix(c, Rgb{0.24f, 0.2f, 0.12f}, (patch - 0.68f) * 1.6f);
    // Blades of grass: short strokes.
    // Tufts of grass: soft lighter blobs.
    const float tuft = spots(u, v, 24, 0.35f, 0.014f, 31);
    if (tuft > 0) c = c * (1.0f + 0.3f * tuft);
    std::uint32_t id = 0;
    switch (band) {
      case 0:  // the clearing: flowers
        if (spots(u, v, 14, 0.18f, 0.005f, 41, &id) > 0)
          return id % 3 == 0   ? Rgb{0.95f, 0.85f, 0.3f}
                 : id % 3 == 1 ? Rgb{0.9f, 0.5f, 0.7f}
                               : Rgb{0.9f, 0.9f, 0.95f};
        break;
      case 1:  // the low band: mushrooms, red caps with white dots
        if (float m = spots(u, v, 8, 0.16f, 0.013f, 43, &id); m > 0)
          return m > 0.7f && id % 2 ? Rgb{0.95f, 0.92f, 0.85f} : Rgb{0.75f, 0.16f, 0.12f};
        break;
      case 2:  // the middle band: fallen leaves
        if (spots(u, v, 18, 0.3f, 0.008f, 47, &id) > 0)
          return id % 2 ? Rgb{0.45f, 0.3f, 0.1f} : Rgb{0.35f, 0.22f, 0.08f};
        break;
      default:  // the high band: pale glowing spores
        if (float s = spots(u, v, 12, 0.15f, 0.006f, 53); s > 0)
          return mix(c, Rgb{0.55f, 0.95f, 0.85f}, s);
        break;
    }
    return c;
  }
  if (look == "ground_town") {
    // Grass with a cobbled look where it is worn: soft cobbles under the green.
    Rgb c = base * (0.8f + 0.4f * grain);
    const Cells k = cells(u, v, 24, 61);
    if (k.f2 - k.f1 < 0.08f) c = c * 0.82f;
    c = c * (0.92f + 0.16f * id01(k.id));
    std::uint32_t id = 0;
    if (spots(u, v, 20, 0.12f, 0.004f, 63, &id) > 0)
      return id % 2 ? Rgb{0.9f, 0.85f, 0.4f} : Rgb{0.85f, 0.85f, 0.9f};
    return c;
  }
  if (look.rfind("ground_training_", 0) == 0) {
    int kind = 0, size = 1;
    training_look(look, &kind, &size);
    static constexpr Rgb kKind[3] = {
        {0.3f, 0.42f, 0.22f}, {0.22f, 0.3f, 0.46f}, {0.46f, 0.38f, 0.16f}};
    Rgb c = mix(base, kKind[kind], 0.45f);
    // Square slabs, 2 units (a sixth of the tile) across; the larger rooms laid finer.
    const int n = 6;
    const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
    const int sx = static_cast<int>(x), sy = static_cast<int>(y);
    const float fx = x - static_cast<float>(sx), fy = y - static_cast<float>(sy);
    const float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
    c = c * (0.85f + 0.25f * rand01(wrap(sx, n), wrap(sy, n), 71) + 0.15f * (grain - 0.5f));
    if (size >= 2 && (sx + sy) % 2 == 0) c = c * 0.85f;  // the medium and large: a checker
    if (edge < 0.05f) return c * 0.55f;
    if (size == 3 && std::fabs(fx - 0.5f) + std::fabs(fy - 0.5f) < 0.18f)
      return mix(c, kKind[kind] * 2.0f, 0.5f);  // the large rooms: an inlay in each slab
    return c;
  }
  if (look == "ground_ruins") {
    const Cells k = cells(u, v, 8, 81);
    Rgb c = base * (0.8f + 0.35f * id01(k.id) + 0.25f * (grain - 0.5f));
    if (k.f2 - k.f1 < 0.06f) return c * 0.5f;  // the joints
    // Cracks: thin dark lines where a noise crosses its middle.
    if (std::fabs(noise(u, v, 10, 83) - 0.5f) < 0.012f) return c * 0.6f;
    std::uint32_t id = 0;
    if (spots(u, v, 12, 0.2f, 0.01f, 85, &id) > 0) return Rgb{0.55f, 0.52f, 0.45f};  // rubble
    return c;
  }
  if (look == "ground_purgatory") {
    const Cells k = cells(u, v, 5, 91);
    const Rgb rock = Rgb{0.16f, 0.08f, 0.07f} * (0.75f + 0.5f * id01(k.id) + 0.3f * (grain - 0.5f));
    const float crack = k.f2 - k.f1;
    if (crack < 0.04f) {  // lava glowing in the cracks, brightest at their middle
      const float t = 1 - crack / 0.04f;
      return mix(Rgb{0.6f, 0.12f, 0.02f}, Rgb{1.0f, 0.62f, 0.12f}, t * t);
    }
    if (crack < 0.09f) return mix(rock, Rgb{0.5f, 0.1f, 0.03f}, (0.09f - crack) / 0.04f * 0.7f);
    std::uint32_t id = 0;
    if (spots(u, v, 9, 0.08f, 0.01f, 93, &id) > 0) return Rgb{0.78f, 0.74f, 0.65f};  // bones
    return mix(rock, base, 0.25f);
  }
  if (look == "ground_tower") {
    const int n = 8;
    const float x = u * n, y = v * n;
    const int sx = static_cast<int>(x), sy = static_cast<int>(y);
    const float fx = x - static_cast<float>(sx), fy = y - static_cast<float>(sy);
    Rgb c = base * (0.85f + 0.25f * rand01(sx, sy, 101) + 0.2f * (grain - 0.5f));
    if (std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy)) < 0.04f) return c * 0.6f;
    // A faint rune ring in every fourth slab.
    const float r = std::sqrt((fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f));
    if ((sx + 2 * sy) % 4 == 0 && std::fabs(r - 0.3f) < 0.03f)
      return mix(c, Rgb{0.5f, 0.6f, 1.0f}, 0.6f);
    return c;
  }
  if (look == "ground_abyss") {
    Rgb c = base * (0.7f + 0.6f * grain);
    const float swirl = noise(u, v, 5, 111);
    if (std::fabs(swirl - 0.5f) < 0.008f) c = mix(c, Rgb{0.45f, 0.2f, 0.65f}, 0.35f);  // veins
    std::uint32_t id = 0;
    if (float s = spots(u, v, 3, 0.35f, 0.08f, 113, &id); s > 0 && s < 0.08f)
      return mix(c, Rgb{0.6f, 0.3f, 0.9f}, 0.4f);                                 // rune circles
    if (spots(u, v, 12, 0.08f, 0.008f, 115) > 0) return Rgb{0.7f, 0.68f, 0.72f};  // bones
    return c;
  }
  return base * (0.9f + 0.2f * grain);
}

Rgb wall_pixel(const std::string& name, Rgb tint, float u, float v) {
  const float grain = fbm(u, v, 4, 201);
  if (name == "wall_hedge" || name == "wall_thicket") {
    // Leaves: overlapping blobs, lit from the top left.
    const Cells k = cells(u, v, 10, 211);
    const float shade = 1.0f - k.f1 * 0.9f;
    Rgb c = Rgb{0.1f, 0.3f, 0.12f} * (0.55f + 0.7f * shade * (0.8f + 0.4f * id01(k.id)));
    return mix(c, tint, 0.2f);
  }
  if (name == "wall_pillar") {
    // Fluted stone: bright and dark stripes across.
    const float flute = 0.5f + 0.5f * std::cos(u * 6.2831853f * 8);
    Rgb c = Rgb{0.55f, 0.52f, 0.48f} * (0.65f + 0.3f * flute + 0.2f * (grain - 0.5f));
    return mix(c, tint, 0.35f);
  }
  // Bricks, a unit across and half a unit high (the tile is four units), rows staggered.
  const int rows = 8, cols = 4;
  const float y = v * rows;
  const int row = static_cast<int>(y);
  const float x = u * cols + (row % 2 ? 0.5f : 0.0f);
  const int col = static_cast<int>(x);
  const float fx = x - static_cast<float>(col), fy = y - static_cast<float>(row);
  const float brick = rand01(wrap(col, cols), row, 221);
  Rgb stone{0.5f, 0.48f, 0.46f};
  Rgb mortar{0.2f, 0.19f, 0.18f};
  if (name == "wall_town") stone = {0.62f, 0.57f, 0.5f};
  if (name == "wall_basalt") {
    stone = {0.22f, 0.14f, 0.12f};
    mortar = {0.9f, 0.35f, 0.08f};  // lava seeping through the joints
  }
  if (name == "wall_abyss") {
    stone = {0.25f, 0.2f, 0.32f};
    mortar = {0.45f, 0.2f, 0.65f};
  }
  if (fx < 0.06f || fy < 0.1f) return mortar;
  Rgb c = stone * (0.75f + 0.35f * brick + 0.25f * (grain - 0.5f));
  if (fy < 0.25f) c = c * 1.15f;  // the lit top of each brick
  return mix(c, tint, 0.25f);
}

std::uint8_t byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

template <class F>
SDL_Surface* paint(int pixels, F pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float inv = 1.0f / static_cast<float>(pixels);
  for (int j = 0; j < pixels; ++j) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + j * s->pitch);
    for (int i = 0; i < pixels; ++i) {
      const Rgb c =
          pixel((static_cast<float>(i) + 0.5f) * inv, (static_cast<float>(j) + 0.5f) * inv);
      row[i] = 0xFF000000u | (std::uint32_t{byte(c.r)} << 16) | (std::uint32_t{byte(c.g)} << 8) |
               byte(c.b);
    }
  }
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  return s;
}

}  // namespace

bool training_look(const std::string& look, int* kind, int* size) {
  static constexpr const char* kKinds[] = {"experience", "skill", "coins"};
  const std::string prefix = "ground_training_";
  if (look.rfind(prefix, 0) != 0) return false;
  for (int k = 0; k < 3; ++k) {
    const std::string head = prefix + kKinds[k] + "_";
    if (look.rfind(head, 0) == 0 && look.size() == head.size() + 1) {
      const int s = look.back() - '0';
      if (s < 1 || s > 3) return false;
      if (kind) *kind = k;
      if (size) *size = s;
      return true;
    }
  }
  return false;
}

bool known_ground_look(const std::string& look) {
  if (training_look(look, nullptr, nullptr)) return true;
  for (const char* l : {"ground_town", "ground_ruins", "ground_purgatory", "ground_tower",
                        "ground_abyss", "ground_forest", "ground_forest_0", "ground_forest_1",
                        "ground_forest_2", "ground_forest_3"})
    if (look == l) return true;
  return false;
}

SDL_Surface* make_ground_tile(const std::string& look, engine::Color base, int pixels) {
  if (pixels < 1 || pixels > 2048) return nullptr;
  const Rgb b = rgb(base);
  return paint(pixels, [&](float u, float v) { return ground_pixel(look, b, u, v); });
}

bool is_tiled_wall(const std::string& name) {
  return name.rfind("wall_", 0) == 0;
}

SDL_Surface* make_wall_tile(const std::string& name, engine::Color tint, int pixels) {
  if (pixels < 1 || pixels > 2048) return nullptr;
  const Rgb t = rgb(tint);
  return paint(pixels, [&](float u, float v) { return wall_pixel(name, t, u, v); });
}

}  // namespace ck::frontend
