#include "frontend/sprites.hpp"

#include <SDL_image.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/wraps.hpp"

namespace ck::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;

struct P {
  float x, y;
};

bool in_polygon(const std::vector<P>& poly, float x, float y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const P& a = poly[i];
    const P& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

std::vector<P> star(int points, float inner, float turn = 0.0f, float radius = 1.0f) {
  std::vector<P> v;
  for (int i = 0; i < 2 * points; ++i) {
    float r = (i % 2 == 0 ? 1.0f : inner) * radius;
    float a = kPi / 2 + turn + static_cast<float>(i) * kPi / static_cast<float>(points);
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

std::vector<P> scaled(std::vector<P> v, float s) {
  for (P& p : v) p = {p.x * s, p.y * s};
  return v;
}

// What a point of the sprite shows: 0 nothing, else the brightness (1: full tint).
using Shader = float (*)(int variant, float x, float y);

float disc(float x, float y, float r) {
  return x * x + y * y <= r * r ? 1.0f : 0.0f;
}

// A shape and its inner copy, made once.
struct Outline {
  std::vector<P> outer, inner;
  explicit Outline(std::vector<P> v) : outer(std::move(v)), inner(scaled(outer, 0.82f)) {}
};

// A filled outline: full brightness inside the inner copy, darker on the rim.
float outlined(const Outline& shape, float x, float y) {
  if (!in_polygon(shape.outer, x, y)) return 0.0f;
  return in_polygon(shape.inner, x, y) ? 1.0f : 0.55f;
}

float eyes(float x, float y, float value) {
  if (disc(x - 0.28f, y - 0.3f, 0.11f) > 0 || disc(x + 0.28f, y - 0.3f, 0.11f) > 0) return 0.12f;
  return value;
}

// The 30 monster types: the number of points and the depth of the star change with the type.
float monster(int n, float x, float y) {
  static const std::vector<Outline> kShapes = [] {
    std::vector<Outline> shapes;
    for (int type = 1; type <= 30; ++type) {
      int points = 3 + (type - 1) % 5;
      static constexpr float kInner[6] = {1.0f, 0.82f, 0.68f, 0.56f, 0.46f, 0.38f};
      float inner = kInner[(type - 1) / 5];
      if (inner >= 1.0f) inner = std::cos(kPi / static_cast<float>(points));
      shapes.emplace_back(star(points, inner));
    }
    return shapes;
  }();
  float v = outlined(kShapes[static_cast<std::size_t>(n - 1)], x, y);
  return v > 0 ? eyes(x, y, v) : 0.0f;
}

float boss(int, float x, float y) {
  static const Outline kShape(star(9, 0.72f));
  float v = outlined(kShape, x, y);
  if (v == 0) return 0;
  if (y > 0.55f && std::fabs(x) < 0.45f) return 0.9f;  // crown
  return eyes(x, y, v);
}

float hero(int, float x, float y) {
  if (disc(x, y + 0.15f, 0.75f) == 0 && disc(x, y - 0.55f, 0.4f) == 0) return 0;
  if (disc(x, y - 0.55f, 0.4f) > 0) {  // head
    if (disc(x - 0.14f, y - 0.6f, 0.07f) > 0 || disc(x + 0.14f, y - 0.6f, 0.07f) > 0) return 0.1f;
    return 1.0f;
  }
  return disc(x, y + 0.15f, 0.62f) > 0 ? 0.85f : 0.5f;
}

float bow(int, float x, float y) {
  float r = std::sqrt(x * x + y * y);
  if (r > 0.72f && r < 0.95f && x > 0.1f) return 1.0f;
  if (std::fabs(x - 0.2f) < 0.035f && std::fabs(y) < 0.68f) return 0.8f;  // the string
  return 0;
}

float crystal(int, float x, float y) {
  static const std::vector<P> d = {{0, 1}, {0.62f, 0.1f}, {0, -1}, {-0.62f, 0.1f}};
  static const std::vector<P> inner = scaled(d, 0.85f);
  if (!in_polygon(d, x, y)) return 0;
  if (!in_polygon(inner, x, y)) return 0.5f;
  return x < -0.25f ? 0.75f : 1.0f;
}

float tower(int, float x, float y) {
  if (std::fabs(x) > 0.8f || y < -0.95f || y > 0.95f) return 0;
  if (y > 0.6f && static_cast<int>((x + 0.8f) / 0.32f) % 2 == 1) return 0;  // battlements
  if (std::fabs(x) > 0.65f || y < -0.8f) return 0.55f;
  if (std::fabs(x) < 0.14f && y > -0.1f && y < 0.3f) return 0.2f;  // arrow slit
  return 1.0f;
}

float arrow(int, float x, float y) {
  if (x > 0.55f && std::fabs(y) < (1.0f - x) * 0.9f) return 1.0f;                // head
  if (x > -0.85f && x <= 0.55f && std::fabs(y) < 0.09f) return 0.8f;             // shaft
  if (x <= -0.6f && x > -1.0f && std::fabs(y) < 0.3f + (x + 0.6f)) return 0.6f;  // fletching
  return 0;
}

float bullet(int, float x, float y) {
  if (disc(x, y, 0.9f) == 0) return 0;
  return disc(x + 0.25f, y - 0.25f, 0.3f) > 0 ? 1.0f : 0.8f;
}

// A boss's orb bullet: a bright core in a glowing rim, so a dark or busy ground does not hide it.
float orb_bullet(int, float x, float y) {
  const float r2 = x * x + y * y;
  if (r2 > 0.95f * 0.95f) return 0;
  if (r2 < 0.45f * 0.45f) return 1.0f;
  return r2 < 0.75f * 0.75f ? 0.85f : 0.55f;
}

// Where a scatter or a burst will go off: a thin ring of dashes around a small core.
float orb_scatter(int, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r > 0.8f && r < 0.95f) {
    const float a = std::atan2(y, x);
    return static_cast<int>(std::floor((a + kPi) / (kPi / 8))) % 2 == 0 ? 1.0f : 0.0f;
  }
  return r < 0.25f ? 0.9f : 0.0f;
}

// The evil eye: an almond with a dark slit pupil.
float evil_eye(int, float x, float y) {
  const float half_height = 0.55f * (1 - x * x);
  if (std::fabs(x) > 1 || std::fabs(y) > half_height) return 0;
  if (std::fabs(x) < 0.09f && std::fabs(y) < half_height * 0.85f) return 0.1f;  // the slit
  if (x * x + y * y < 0.3f * 0.3f) return 1.0f;                                 // the iris
  return std::fabs(y) > half_height * 0.8f ? 0.5f : 0.75f;
}

// The fire breath: a flame from the head at the top widening toward its far end, with bright
// tongues along its middle.
float fire_breath(int, float x, float y) {
  const float t = (1 - y) * 0.5f;  // 0 at the head, 1 at the far end
  const float half = 0.2f + 0.75f * t + 0.06f * std::sin(t * 18);
  if (std::fabs(x) > half) return 0;
  return std::fabs(x) < half * 0.45f ? 1.0f : 0.7f;
}

// The half-moon slash: a crescent whose bulge faces its flight (+x).
float half_moon_slash(int, float x, float y) {
  if (disc(x, y, 0.95f) == 0 || disc(x + 0.35f, y, 0.85f) > 0) return 0;
  return x > 0.55f ? 1.0f : 0.75f;
}

// The black ground fire: dark tongues of flame over a burnt patch.
float black_fire(int, float x, float y) {
  if (disc(x, y + 0.35f, 0.6f) > 0 && y < -0.1f) return 0.55f;  // the patch
  for (float cx : {-0.45f, 0.0f, 0.45f}) {
    const float top = cx == 0.0f ? 0.9f : 0.55f;
    const float t = (top - y) / (top + 0.3f);  // 0 at the tip, 1 at the base
    if (t >= 0 && t <= 1 && std::fabs(x - cx) < 0.28f * t) return t < 0.4f ? 1.0f : 0.8f;
  }
  return 0;
}

// A Chimera's summon: a small spiked beast with eyes.
float chimera_summon(int, float x, float y) {
  static const Outline kShape(star(6, 0.5f));
  const float v = outlined(kShape, x, y);
  return v > 0 ? eyes(x, y, v) : 0.0f;
}

float ring_effect(int, float x, float y) {
  float r = std::sqrt(x * x + y * y);
  if (r > 0.7f && r < 0.95f) return 1.0f;
  static const std::vector<P> kSpark = star(4, 0.3f);
  return in_polygon(kSpark, x / 0.6f, y / 0.6f) ? 0.8f : 0.0f;
}

float burst(int, float x, float y) {
  static const std::vector<P> kBurst = star(8, 0.35f);
  return in_polygon(kBurst, x, y) ? 1.0f : 0.0f;
}

// A burst around the hero: a bright rim over a faint disc, so the monsters inside stay visible.
float burst_area(int, float x, float y) {
  float r = std::sqrt(x * x + y * y);
  if (r > 1.0f) return 0;
  return r > 0.9f ? 1.0f : 0.35f;
}

float passive_icon(int, float x, float y) {
  static const std::vector<P> kGem = star(6, 0.55f);
  if (in_polygon(kGem, x / 0.8f, y / 0.8f)) return 1.0f;
  return (std::fabs(x) > 0.92f || std::fabs(y) > 0.92f) ? 0.8f : 0.25f;
}

float aim(int, float x, float y) {
  float r = std::sqrt(x * x + y * y);
  if (r > 0.72f && r < 0.92f) return 1.0f;
  if ((std::fabs(x) < 0.07f || std::fabs(y) < 0.07f) && r > 0.25f && r < 1.0f) return 1.0f;
  return 0;
}

float block(int, float x, float y) {
  return (std::fabs(x) > 0.9f || std::fabs(y) > 0.9f) ? 0.7f : 1.0f;
}

float potion(int, float x, float y) {
  if (std::fabs(x) < 0.22f && y > 0.3f && y < 0.85f) return y > 0.7f ? 0.5f : 0.9f;  // neck
  if (disc(x, y + 0.2f, 0.62f) == 0) return 0;
  return disc(x, y + 0.2f, 0.5f) > 0 ? 1.0f : 0.6f;
}

float plain_disc(int, float x, float y) {
  return disc(x, y, 0.95f);
}

float stick_ring(int, float x, float y) {
  if (disc(x, y, 0.98f) == 0) return 0;
  return disc(x, y, 0.9f) > 0 ? 0.35f : 1.0f;
}

// The town's NPCs: a robed figure with a head, and an emblem on the chest that tells them apart.
constexpr const char* kNpcSprites[] = {"npc_astrologer",    "npc_skill_master",  "npc_merchant",
                                       "npc_paladin",       "npc_training_hall", "npc_mage_guild",
                                       "npc_flower_spirit", "npc_blacksmith"};

float npc_emblem(int variant, float x, float y) {
  static const std::vector<P> kStar = star(5, 0.45f, 0, 0.22f);
  static const std::vector<P> kFlower = star(6, 0.6f, 0, 0.22f);
  static const std::vector<P> kDiamond = {{0, 0.24f}, {0.18f, 0}, {0, -0.24f}, {-0.18f, 0}};
  const float cy = y + 0.2f;  // the emblem's centre, on the chest
  switch (variant) {
    case 0:
      return in_polygon(kStar, x, cy) ? 1 : 0;  // astrologer
    case 1:
      return std::fabs(x) < 0.2f && std::fabs(cy) < 0.16f ? 1 : 0;  // skill master: book
    case 2:
      return disc(x, cy, 0.18f);  // merchant: coin
    case 3:
      return (std::fabs(x) < 0.06f && std::fabs(cy) < 0.24f) ||  // paladin: cross
                     (std::fabs(cy - 0.06f) < 0.06f && std::fabs(x) < 0.18f)
                 ? 1
                 : 0;
    case 4:
      return std::fabs(x) < 0.05f && std::fabs(cy) < 0.26f ? 1 : 0;  // training: sword
    case 5:
      return in_polygon(kDiamond, x, cy) ? 1 : 0;  // mage guild
    case 6:
      return in_polygon(kFlower, x, cy) ? 1 : 0;  // flower spirit
    default:                                      // blacksmith: hammer
      return (std::fabs(x) < 0.05f && cy < 0.1f && cy > -0.26f) ||
                     (std::fabs(cy - 0.14f) < 0.08f && std::fabs(x) < 0.2f)
                 ? 1
                 : 0;
  }
}

float npc(int variant, float x, float y) {
  if (disc(x, y - 0.62f, 0.3f) > 0) {  // head
    if (disc(x - 0.11f, y - 0.64f, 0.05f) > 0 || disc(x + 0.11f, y - 0.64f, 0.05f) > 0) return 0.1f;
    return 1.0f;
  }
  // The robe widens from the shoulders to the hem.
  if (y > 0.34f || y < -0.95f) return 0;
  const float half = 0.32f + (0.34f - y) * 0.33f;
  if (std::fabs(x) > half) return 0;
  if (npc_emblem(variant, x, y) > 0) return 0.35f;
  return std::fabs(x) > half - 0.1f ? 0.6f : 0.85f;
}

// The skills' effects. The storm: a rim with bolts crossing it.
float storm(int, float x, float y) {
  float r = std::sqrt(x * x + y * y);
  if (r > 0.9f && r < 0.98f) return 1.0f;
  if (r > 0.9f) return 0;
  for (int i = 0; i < 3; ++i) {  // three zigzag bolts, turned a third apart
    float a = static_cast<float>(i) * 2 * kPi / 3;
    float u = x * std::cos(a) + y * std::sin(a), v = -x * std::sin(a) + y * std::cos(a);
    float zig = 0.12f * std::fabs(std::fmod(v * 4 + 8, 2.0f) - 1.0f) - 0.06f;
    if (std::fabs(u - zig) < 0.05f) return 0.95f;
  }
  return 0;  // open between the bolts, so the hero and the monsters show through
}

// The meteor's burning ground: rings of fire, brightest at the heart.
float meteor(int, float x, float y) {
  float r = std::sqrt(x * x + y * y);
  if (r > 0.97f) return 0;
  if (r < 0.3f) return 1.0f;
  return std::fmod(r, 0.25f) < 0.1f ? 0.85f : 0.45f;
}

// The shockwave: an arc bulging toward its flight (up).
float shock_arc(int, float x, float y) {
  float r = std::sqrt(x * x + (y + 0.6f) * (y + 0.6f));
  return r > 1.05f && r < 1.45f && y > -0.3f ? 1.0f : 0.0f;
}

// An aura round the hero: a bright rim and a thin inner ring, open inside so he shows through.
float aura(int, float x, float y) {
  float r = std::sqrt(x * x + y * y);
  if (r > 0.85f && r < 0.97f) return 1.0f;
  if (r > 0.55f && r < 0.6f) return 0.7f;
  return 0;
}

// A skill button: a round tile with the skill's sign on it.
float skill_icon(int variant, float x, float y) {
  if (disc(x, y, 0.98f) == 0) return 0;
  if (disc(x, y, 0.9f) == 0) return 1.0f;
  static const std::vector<P> kFlame = star(5, 0.45f);
  float v = 0;
  switch (variant) {
    case 0:
      v = storm(0, x * 1.4f, y * 1.4f) > 0.9f ? 1.0f : 0.0f;
      break;
    case 1:
      v = disc(x - 0.15f, y - 0.15f, 0.35f) + (std::fabs(x + y + 0.1f) < 0.12f && x < 0 ? 0.7f : 0);
      break;
    case 2:
      v = shock_arc(0, x * 1.2f, y * 1.2f);
      break;
    case 3:
      v = in_polygon(kFlame, x / 0.7f, y / 0.7f) ? 1.0f : 0.0f;
      break;
    default:
      v = disc(x, y, 0.55f) > 0 && disc(x, y, 0.35f) == 0 ? 1.0f : 0.0f;
      break;
  }
  return v > 0 ? std::min(v, 1.0f) : 0.3f;
}

// The forest's and the lairs' bosses, each its own figure (the wave bosses share the crowned
// star): the peacock's fanned tail with four eyes, the golem's block, the reaper's hood and
// scythe, the dragon's horned head, the demon's single eye, the gate's arch, the Paladin's shield.
constexpr const char* kFieldBossSprites[] = {"boss_四眼孔雀", "boss_远古魔像", "boss_荒野死神",
                                             "boss_千年青龙", "boss_独眼恶魔", "boss_恶魔之门",
                                             "boss_圣骑士"};

float field_boss(int variant, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  switch (variant) {
    case 0: {  // peacock
      if (disc(x, y + 0.35f, 0.35f) > 0) return eyes(x, y + 0.65f, 1.0f);
      if (y < -0.2f || r > 0.98f) return 0;
      const float a = std::atan2(y + 0.2f, x);
      for (float ex : {-0.55f, -0.2f, 0.2f, 0.55f})
        if (disc(x - ex, y - 0.45f, 0.1f) > 0) return 0.15f;
      return static_cast<int>(std::floor(a / (kPi / 9))) % 2 == 0 ? 0.9f : 0.65f;
    }
    case 1:  // golem
      if (std::fabs(x) > 0.85f || std::fabs(y) > 0.9f) return 0;
      if (std::fabs(x) > 0.7f || std::fabs(y) > 0.75f) return 0.55f;
      if (std::fabs(y - 0.3f) < 0.1f && std::fabs(std::fabs(x) - 0.3f) < 0.12f) return 1.0f;
      return std::fabs(y + 0.2f) < 0.04f ? 0.45f : 0.8f;
    case 2: {                                                          // reaper
      if (r > 0.7f && r < 0.85f && x > 0.1f && y > 0.1f) return 1.0f;  // the scythe's blade
      if (std::fabs(x - 0.55f) < 0.05f && y < 0.75f && y > -0.95f) return 0.7f;
      const float half = 0.15f + (0.9f - y) * 0.3f;
      if (y > 0.9f || y < -0.95f || std::fabs(x + 0.1f) > half) return 0;
      if (disc(x + 0.1f, y - 0.35f, 0.22f) > 0) {  // the dark face, its eyes glowing
        const bool eye =
            disc(x + 0.18f, y - 0.38f, 0.05f) > 0 || disc(x + 0.02f, y - 0.38f, 0.05f) > 0;
        return eye ? 0.95f : 0.05f;
      }
      return 0.6f;
    }
    case 3: {  // dragon
      static const std::vector<P> kHorn = {{-0.6f, 0.5f}, {-0.85f, 1.0f}, {-0.3f, 0.6f}};
      static const std::vector<P> kHorn2 = {{0.6f, 0.5f}, {0.85f, 1.0f}, {0.3f, 0.6f}};
      if (in_polygon(kHorn, x, y) || in_polygon(kHorn2, x, y)) return 1.0f;
      static const Outline kHead(star(7, 0.8f, 0.0f, 0.85f));
      const float v = outlined(kHead, x, y);
      return v > 0 ? eyes(x, y, v) : 0.0f;
    }
    case 4: {  // one-eyed demon, horned
      static const std::vector<P> kHorns[2] = {{{-0.75f, 0.4f}, {-0.95f, 1.0f}, {-0.35f, 0.75f}},
                                               {{0.75f, 0.4f}, {0.95f, 1.0f}, {0.35f, 0.75f}}};
      if (in_polygon(kHorns[0], x, y) || in_polygon(kHorns[1], x, y)) return 0.9f;
      if (r > 0.85f) return 0;
      if (r > 0.72f) return 0.55f;
      const float e = evil_eye(0, x / 0.65f, (y - 0.1f) / 0.65f);
      return e > 0 ? e : 0.7f;
    }
    case 5:  // gate
      if (std::fabs(x) > 0.85f || y < -0.95f || (y > 0.3f && disc(x, y - 0.3f, 0.85f) == 0))
        return 0;
      if (std::fabs(x) < 0.55f && y < 0.5f && (y < 0.3f || disc(x, y - 0.3f, 0.55f) > 0))
        return static_cast<int>(std::floor((y + 1) * 6)) % 2 == 0 ? 0.25f : 0.15f;
      return 0.8f;
    default: {  // Paladin
      const float half = y > 0 ? 0.8f : 0.8f * std::sqrt(std::max(0.0f, 1 - y * y));
      if (y > 0.85f || y < -0.97f || std::fabs(x) > half) return 0;
      if (std::fabs(x) < 0.1f || std::fabs(y - 0.25f) < 0.1f) return 1.0f;  // the cross
      return std::fabs(x) > half - 0.12f ? 0.55f : 0.8f;
    }
  }
}

// Pickups: magic ore is a faceted stone; the star stones are stars with more points the rarer
// they are (common 4 to mythic 8); a star mark is a star in a ring.
float ore(int, float x, float y) {
  static const Outline kRock(std::vector<P>{{-0.7f, -0.6f},
                                            {-0.85f, 0.1f},
                                            {-0.35f, 0.75f},
                                            {0.4f, 0.7f},
                                            {0.85f, 0.0f},
                                            {0.55f, -0.7f}});
  const float v = outlined(kRock, x, y);
  if (v == 0) return 0;
  return x + y > 0.3f ? 1.0f : (x - y > 0.4f ? 0.6f : 0.8f);
}

float star_stone(int points, float x, float y) {
  static const std::vector<Outline> kStars = [] {
    std::vector<Outline> v;
    for (int p = 4; p <= 8; ++p) v.emplace_back(star(p, 0.45f));
    return v;
  }();
  const float v = outlined(kStars[static_cast<std::size_t>(std::clamp(points, 4, 8) - 4)], x, y);
  return v > 0 && disc(x + 0.15f, y - 0.2f, 0.15f) > 0 ? 1.0f : v * 0.9f;
}

float star_mark(int, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r > 0.85f && r < 0.97f) return 0.8f;
  return star_stone(5, x / 0.7f, y / 0.7f);
}

// The field bosses' skills. The fireball: a bright head with a flame trailing behind (-x).
float fireball(int, float x, float y) {
  if (disc(x - 0.45f, y, 0.45f) > 0) return disc(x - 0.5f, y, 0.25f) > 0 ? 1.0f : 0.85f;
  const float t = (0.45f - x) / 1.4f;  // 0 at the head, 1 at the tail's end
  if (t < 0 || t > 1 || std::fabs(y) > 0.4f * (1 - t)) return 0;
  return std::fabs(y + 0.1f * std::sin(t * 14)) < 0.15f * (1 - t) ? 0.9f : 0.6f;
}

// The laser: a beam with a white core, its root at the left edge.
float laser(int, float, float y) {
  if (std::fabs(y) > 0.95f) return 0;
  return std::fabs(y) < 0.35f ? 1.0f : 0.6f;
}

// The ghost descent: a wide warning ring round a grinning skull.
float ghost_descent(int, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r > 0.88f && r < 0.97f) return 1.0f;
  if (disc(x, y - 0.05f, 0.42f) == 0 && !(std::fabs(x) < 0.25f && y < -0.2f && y > -0.5f))
    return r < 0.88f ? 0.25f : 0.0f;
  if (disc(x - 0.16f, y - 0.1f, 0.1f) > 0 || disc(x + 0.16f, y - 0.1f, 0.1f) > 0) return 0.1f;
  if (y < -0.3f && std::fmod(x + 1.0f, 0.12f) < 0.03f) return 0.3f;  // teeth
  return 0.9f;
}

// The gusts: three arms curling round a small eye of wind.
float ghost_gust(int, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r > 0.95f) return 0;
  if (r < 0.15f) return 1.0f;
  const float a = std::atan2(y, x) - r * 4.0f;
  const float arm = std::fmod(a + 6 * kPi, 2 * kPi / 3);
  return arm < 0.7f ? 0.9f - 0.4f * r : 0.0f;
}

// The peacock's burst: a ring of feather eyes round its core, where the straight volley flies
// out.
float peacock_burst(int, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  if (r < 0.3f) return 1.0f;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    if (disc(x - 0.7f * std::cos(a), y - 0.7f * std::sin(a), 0.16f) > 0)
      return disc(x - 0.7f * std::cos(a), y - 0.7f * std::sin(a), 0.07f) > 0 ? 0.2f : 0.9f;
  }
  return r > 0.9f && r < 0.97f ? 0.6f : 0.0f;
}

// A training room's floor sign: as many rings as the room's size round its kind's mark (an
// arrow up for experience, a star for skill points, a coin for coins). Variant: kind * 3 + size
// - 1.
float floor_sign(int variant, float x, float y) {
  const int kind = variant / 3, size = variant % 3 + 1;
  const float r = std::sqrt(x * x + y * y);
  for (int i = 0; i < size; ++i) {
    const float ring = 0.95f - 0.1f * static_cast<float>(i);
    if (r > ring - 0.035f && r < ring) return 1.0f;
  }
  static const std::vector<P> kStar = star(5, 0.45f, 0, 0.45f);
  switch (kind) {
    case 0:
      if (y > 0.05f && std::fabs(x) < 0.5f - y * 0.8f && y < 0.55f) return 0.9f;  // the head
      return std::fabs(x) < 0.14f && y <= 0.05f && y > -0.45f ? 0.9f : 0.0f;
    case 1:
      return in_polygon(kStar, x, y) ? 0.9f : 0.0f;
    default:
      if (r < 0.42f && r > 0.3f) return 0.9f;
      return std::fabs(x) < 0.06f && std::fabs(y) < 0.22f ? 0.9f : 0.0f;
  }
}

struct Kind {
  Shader shader;
  int variant;
  float width, height;  // world units
};

Kind kind_of(const std::string& name) {
  if (name.rfind("monster_m", 0) == 0) {
    int n = std::atoi(name.c_str() + 9);
    return {monster, std::clamp(n, 1, 30), 1.15f, 1.15f};
  }
  // Bosses stand twice a field monster's height, so a player tells them from the crowd at once.
  for (int i = 0; i < static_cast<int>(std::size(kFieldBossSprites)); ++i)
    if (name == kFieldBossSprites[i]) return {field_boss, i, 2.3f, 2.3f};
  if (name == "boss_icon") return {boss, 0, 1.1f, 1.1f};
  if (name.rfind("boss_", 0) == 0 || name == "dragon_double") return {boss, 0, 2.3f, 2.3f};
  if (name.rfind("floor_sign_", 0) == 0 && name.size() == 14) {
    const int kind = std::clamp(name[11] - '0', 0, 2), size = std::clamp(name[13] - '0', 1, 3);
    return {floor_sign, kind * 3 + size - 1, 1.0f, 1.0f};
  }
  if (name.rfind("pickup_", 0) == 0) {
    static constexpr const char* kStones[] = {"pickup_普通星石", "pickup_稀有星石",
                                              "pickup_史诗星石", "pickup_传说星石",
                                              "pickup_神话星石"};
    for (int i = 0; i < 5; ++i)
      if (name == kStones[i]) return {star_stone, 4 + i, 0.8f, 0.8f};
    if (name == "pickup_魔矿石") return {ore, 0, 0.8f, 0.8f};
    return {star_mark, 0, 0.8f, 0.8f};
  }
  // The field bosses' skills, sized to their areas.
  if (name == "skill_fireball") return {fireball, 0, 2.2f, 1.4f};
  if (name == "skill_laser") return {laser, 0, 1.0f, 1.0f};  // stretched along the beam
  if (name == "skill_blue_ground_fire") return {black_fire, 0, 3.0f, 3.0f};
  if (name == "skill_ghost_descent") return {ghost_descent, 0, 5.0f, 5.0f};
  if (name == "skill_ghost_gust") return {ghost_gust, 0, 2.4f, 2.4f};
  if (name == "skill_peacock_burst") return {peacock_burst, 0, 1.6f, 1.6f};
  if (name.rfind("npc_", 0) == 0) {
    for (int i = 0; i < static_cast<int>(std::size(kNpcSprites)); ++i)
      if (name == kNpcSprites[i]) return {npc, i, 1.5f, 1.8f};
  }
  if (name == "orb_bullet") return {orb_bullet, 0, 0.6f, 0.6f};
  if (name == "orb_scatter") return {orb_scatter, 0, 1.0f, 1.0f};
  if (name == "evil_eye") return {evil_eye, 0, 1.0f, 1.0f};
  if (name == "fire_breath") return {fire_breath, 0, 1.0f, 1.0f};
  if (name == "half_moon_slash") return {half_moon_slash, 0, 1.0f, 1.0f};
  if (name == "black_fire") return {black_fire, 0, 1.0f, 1.0f};
  if (name == "chimera_summon") return {chimera_summon, 0, 1.0f, 1.0f};
  if (name == "hero") return {hero, 0, 1.5f, 1.6f};
  if (name == "bow") return {bow, 0, 1.0f, 1.0f};
  if (name == "crystal") return {crystal, 0, 2.6f, 3.4f};
  if (name == "tower") return {tower, 0, 1.6f, 1.9f};
  if (name == "arrow" || name == "crystal_arrow") return {arrow, 0, 0.8f, 0.3f};
  if (name == "tower_bullet") return {bullet, 0, 0.35f, 0.35f};
  if (name == "effect_level_up") return {ring_effect, 0, 3.2f, 3.2f};  // seen round the hero
  if (name == "monster_death") return {burst, 0, 1.2f, 1.2f};
  if (name == "aim_icon") return {aim, 0, 1.0f, 1.0f};
  // A radius of one unit; a burst area is scaled by its own radius.
  if (name == "effect_blood_burst" || name == "effect_mana_burst")
    return {burst_area, 0, 2.0f, 2.0f};
  if (name == "passive_icon") return {passive_icon, 0, 1.0f, 1.0f};
  if (name == "effect_storm") return {storm, 0, 1.0f, 1.0f};
  if (name == "effect_meteor") return {meteor, 0, 1.0f, 1.0f};
  if (name == "effect_shockwave") return {shock_arc, 0, 1.0f, 1.0f};
  if (name == "effect_rage" || name == "effect_void_flame") return {aura, 0, 1.0f, 1.0f};
  if (name.rfind("skill_", 0) == 0) {
    static constexpr const char* kIcons[] = {"skill_storm", "skill_meteor", "skill_shockwave",
                                             "skill_rage"};
    int variant = 4;  // the void flame
    for (int i = 0; i < 4; ++i)
      if (name == kIcons[i]) variant = i;
    return {skill_icon, variant, 1.0f, 1.0f};
  }
  if (name == "wall" || name == "panel" || name == "button") return {block, 0, 1.0f, 1.0f};
  if (name == "stick_ring") return {stick_ring, 0, 1.0f, 1.0f};
  if (name.rfind("potion", 0) == 0) return {potion, 0, 1.0f, 1.0f};
  return {plain_disc, 0, 1.0f, 1.0f};
}

SDL_Surface* shade(Shader shader, int variant, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<std::uint8_t*>(s->pixels);
  const float invx = 2.0f / static_cast<float>(w), invy = 2.0f / static_cast<float>(h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // 2×2 samples: the coverage gives soft edges, the brightness the colour.
      float cover = 0, value = 0;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) {
          float x = (static_cast<float>(i) + 0.25f + 0.5f * static_cast<float>(sx)) * invx - 1;
          float y = 1 - (static_cast<float>(j) + 0.25f + 0.5f * static_cast<float>(sy)) * invy;
          float v = shader(variant, x, y);
          if (v > 0) {
            cover += 0.25f;
            value = std::max(value, v);
          }
        }
      std::uint8_t* p = px + j * s->pitch + i * 4;
      auto c = static_cast<std::uint8_t>(std::lround(value * 255));
      p[0] = p[1] = p[2] = c;
      p[3] = static_cast<std::uint8_t>(std::lround(cover * 255));
    }
  }
  return s;
}

// ---- icons -------------------------------------------------------------------------------------

struct IconFiles {
  std::filesystem::path dir;
  std::map<std::string, std::optional<std::string>, std::less<>> svg;  // by sprite, read once
};

IconFiles& icon_files() {
  static IconFiles files = [] {
    IconFiles f;
    if (const char* dir = std::getenv("CRYSTALKEEP_ICONS_DIR"))
      f.dir = dir;
    else
      f.dir = default_icon_dir();
    return f;
  }();
  return files;
}

const std::optional<std::string>& icon_svg(const std::string& name) {
  IconFiles& files = icon_files();
  auto it = files.svg.find(name);
  if (it != files.svg.end()) return it->second;
  std::optional<std::string> text;
  if (!files.dir.empty()) {
    std::ifstream in(files.dir / (name + ".svg"), std::ios::binary);
    std::ostringstream body;
    if (in && (body << in.rdbuf())) text = body.str();
  }
  return files.svg.emplace(name, std::move(text)).first->second;
}

// The icon as a white shape with a dark rim, centred in `w` × `h` like the drawn shapes, so that
// a tint colours it and the rim keeps it apart from the ground.
SDL_Surface* draw_icon(const std::string& svg, int w, int h) {
  const int side = std::min(w, h);
  const int rim = std::max(1, side / 40);
  const int inner = side - 2 * rim;
  if (inner < 1) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, inner, inner);
  SDL_RWclose(rw);
  if (!raster) return nullptr;
  SDL_Surface* icon = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raster);
  if (!icon) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    SDL_FreeSurface(icon);
    return nullptr;
  }
  // The coverage of the icon, placed in the middle.
  std::vector<float> cover(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
  const int ox = (w - icon->w) / 2, oy = (h - icon->h) / 2;
  const auto* ip = static_cast<const std::uint8_t*>(icon->pixels);
  for (int j = 0; j < icon->h; ++j)
    for (int i = 0; i < icon->w; ++i) {
      const int x = ox + i, y = oy + j;
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      cover[static_cast<std::size_t>(y * w + x)] = ip[j * icon->pitch + i * 4 + 3] / 255.0f;
    }
  SDL_FreeSurface(icon);
  auto* px = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = cover[static_cast<std::size_t>(y * w + x)];
      float o = 0;  // the rim: the most covered neighbour within `rim` pixels
      if (a < 1)
        for (int dy = -rim; dy <= rim; ++dy)
          for (int dx = -rim; dx <= rim; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || dx * dx + dy * dy > rim * rim) continue;
            o = std::max(o, cover[static_cast<std::size_t>(ny * w + nx)]);
          }
      const float alpha = a + o * (1 - a);
      const float value = alpha > 0 ? (a + 0.25f * o * (1 - a)) / alpha : 0;
      std::uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(value * 255));
      p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  return s;
}

// A soft shadow: an ellipse filling the box, darkest at its middle.
SDL_Surface* soft_shadow(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<std::uint8_t*>(s->pixels);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) * 2.0f / static_cast<float>(w) - 1;
      const float y = (static_cast<float>(j) + 0.5f) * 2.0f / static_cast<float>(h) - 1;
      const float d = 1 - (x * x + y * y);
      std::uint8_t* p = px + j * s->pitch + i * 4;
      p[0] = p[1] = p[2] = 0;
      p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(d * 1.6f, 0.0f, 1.0f) * 110));
    }
  return s;
}

SDL_Surface* draw_shape(const std::string& name, int w, int h) {
  if (name == "shadow") return soft_shadow(w, h);
  if (const std::optional<std::string>& svg = icon_svg(name))
    if (SDL_Surface* s = draw_icon(*svg, w, h)) return s;
  Kind k = kind_of(name);
  return shade(k.shader, k.variant, w, h);
}

}  // namespace

std::filesystem::path default_icon_dir() {
#ifdef CK_ICONS_DIR
  return CK_ICONS_DIR;
#else
  return {};
#endif
}

void set_icon_dir(const std::filesystem::path& dir) {
  IconFiles& files = icon_files();
  files.dir = dir;
  files.svg.clear();
}

const std::filesystem::path& icon_dir() {
  return icon_files().dir;
}

bool has_icon(const std::string& name) {
  return icon_svg(name).has_value();
}

bool faces_left(const std::string& name) {
  // The scorpion and the wyvern among the monsters' icons.
  return (name == "monster_m8" || name == "monster_m11") && has_icon(name);
}

SDL_Surface* draw_sprite_surface(const std::string& name, int pixels, float* width, float* height) {
  Kind k = kind_of(name);
  if (width) *width = k.width;
  if (height) *height = k.height;
  return draw_shape(name, pixels, pixels);
}

SDL_Surface* draw_sprite_surface(const std::string& name, int w, int h) {
  return draw_shape(name, w, h);
}

SDL_Surface* draw_icon_surface(int pixels) {
  SDL_Surface* s = shade(crystal, 0, pixels, pixels);
  if (!s) return nullptr;
  auto* px = static_cast<std::uint8_t*>(s->pixels);
  const float inv = 2.0f / static_cast<float>(pixels);
  for (int j = 0; j < pixels; ++j)
    for (int i = 0; i < pixels; ++i) {
      std::uint8_t* p = px + j * s->pitch + i * 4;
      float x = (static_cast<float>(i) + 0.5f) * inv - 1;
      float y = 1 - (static_cast<float>(j) + 0.5f) * inv;
      bool tile = x * x + y * y <= 1.0f;
      float a = static_cast<float>(p[3]) / 255.0f;
      // Crystal blue over a dark blue tile.
      float cr = 0.4f * p[0], cg = 0.8f * p[1], cb = 1.0f * p[2];
      p[0] = static_cast<std::uint8_t>(cr * a + 20 * (1 - a));
      p[1] = static_cast<std::uint8_t>(cg * a + 26 * (1 - a));
      p[2] = static_cast<std::uint8_t>(cb * a + 48 * (1 - a));
      p[3] = tile || a > 0 ? 255 : 0;
    }
  return s;
}

SpriteAtlas::~SpriteAtlas() {
  for (auto& [name, art] : art_)
    if (art.texture) SDL_DestroyTexture(art.texture);
  for (auto& [key, texture] : sized_)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [key, surface] : surfaces_)
    if (surface) SDL_FreeSurface(surface);
  for (auto& [key, shape] : shapes_)
    if (shape) SDL_FreeSurface(shape);
}

namespace {

std::uint32_t tint_key(SDL_Color tint) {
  return (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) |
         (std::uint32_t{tint.b} << 8) | tint.a;
}

bool drawable_size(int w, int h) {
  return w >= 1 && h >= 1 && w <= 1024 && h <= 1024;
}

}  // namespace

SDL_Surface* SpriteAtlas::tinted(const std::string& name, int w, int h, SDL_Color tint) {
  auto shape_it = shapes_.find(Key{name, w, h, 0});
  if (shape_it == shapes_.end()) {
    if (shapes_.size() > 1024) {
      for (auto& [k, shape] : shapes_)
        if (shape) SDL_FreeSurface(shape);
      shapes_.clear();
    }
    shape_it = shapes_.emplace(SizedKey{name, w, h, 0}, draw_sprite_surface(name, w, h)).first;
  }
  SDL_Surface* shape = shape_it->second;
  SDL_Surface* s = shape ? SDL_DuplicateSurface(shape) : nullptr;
  if (!s) return nullptr;
  auto* px = static_cast<std::uint8_t*>(s->pixels);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      std::uint8_t* p = px + j * s->pitch + i * 4;
      p[0] = static_cast<std::uint8_t>(p[0] * tint.r / 255);
      p[1] = static_cast<std::uint8_t>(p[1] * tint.g / 255);
      p[2] = static_cast<std::uint8_t>(p[2] * tint.b / 255);
      p[3] = static_cast<std::uint8_t>(p[3] * tint.a / 255);
    }
  return s;
}

SDL_Texture* SpriteAtlas::sized(const std::string& name, int w, int h, SDL_Color tint) {
  if (!drawable_size(w, h)) return nullptr;
  const Key key{name, w, h, tint_key(tint)};
  auto it = sized_.find(key);
  if (it != sized_.end()) return it->second;
  if (sized_.size() > 4096) {  // a long series of window sizes or colours: start again
    for (auto& [k, texture] : sized_)
      if (texture) SDL_DestroyTexture(texture);
    sized_.clear();
  }
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* s = tinted(name, w, h, tint)) {
    texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  sized_.emplace(SizedKey{name, w, h, key.tint}, texture);
  return texture;
}

PackedPicture pack_picture(SDL_Surface* source, bool mirrored) {
  PackedPicture p;
  SDL_Surface* s = source ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  p.rows.resize(static_cast<std::size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    auto at = [&](int x) { return row[mirrored ? s->w - 1 - x : x]; };
    int begin = 0, end = s->w;
    while (begin < end && (at(begin) >> 24) == 0) ++begin;
    while (end > begin && (at(end - 1) >> 24) == 0) --end;
    PackedPicture::Row& r = p.rows[static_cast<std::size_t>(y)];
    r.begin = begin;
    r.end = end;
    r.at = static_cast<std::uint32_t>(p.pixels.size());
    for (int x = begin; x < end; ++x) p.pixels.push_back((at(x) >> 24) ? at(x) : 0);
    while ((p.pixels.size() - r.at) % 4) p.pixels.push_back(0);
  }
  SDL_FreeSurface(s);
  return p;
}

bool packable_target(const SDL_Surface* dst) {
  const SDL_PixelFormat* f = dst ? dst->format : nullptr;
  return f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
         f->Bmask == 0x000000FFu && !SDL_MUSTLOCK(dst);
}

namespace {

// dst += (src − dst) × alpha / 256 per channel, with an alpha of 255 counted as 256 so that
// opaque pixels replace dst exactly and clear ones leave it; the result is opaque. The same
// arithmetic as SDL's own blits, so both paths draw the same picture. Two channels share one
// word, meant to wrap when dst is the brighter: the mask keeps what is right.
CK_WRAPS inline std::uint32_t blend_one(std::uint32_t s, std::uint32_t d) {
  std::uint32_t a = s >> 24;
  a += a >> 7;
  const std::uint32_t s_rb = s & 0x00FF00FFu, d_rb = d & 0x00FF00FFu;
  const std::uint32_t s_g = s & 0x0000FF00u, d_g = d & 0x0000FF00u;
  const std::uint32_t rb = (d_rb + (((s_rb - d_rb) * a) >> 8)) & 0x00FF00FFu;
  const std::uint32_t g = (d_g + (((s_g - d_g) * a) >> 8)) & 0x0000FF00u;
  return rb | g | 0xFF000000u;
}

// `n` pixels; four at a time where SSE2 is there.
inline void blend_span(const std::uint32_t* src, std::uint32_t* dst, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0x00FF);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // four clear pixels
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xFFFF) {
      _mm_storeu_si128(out, s);  // four opaque ones
      continue;
    }
    a = _mm_add_epi32(a, _mm_srli_epi32(a, 7));
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i d = _mm_loadu_si128(out);
    // Only the low 16 bits of each product matter: the result's bits 8 to 15 are its channel.
    auto half = [&](__m128i s16, __m128i d16, __m128i a16) {
      const __m128i t = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s16, d16), a16), 8);
      return _mm_and_si128(_mm_add_epi16(d16, t), low);
    };
    const __m128i lo =
        half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a, a));
    const __m128i hi =
        half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a, a));
    _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i) dst[i] = blend_one(src[i], dst[i]);
}

}  // namespace

void blit_packed(const PackedPicture& p, SDL_Surface* dst, int x, int y) {
  const SDL_Rect& clip = dst->clip_rect;
  const int y0 = std::max(y, clip.y), y1 = std::min(y + p.h, clip.y + clip.h);
  const int cx0 = clip.x, cx1 = clip.x + clip.w;
  auto* base = static_cast<std::uint8_t*>(dst->pixels);
  for (int yy = y0; yy < y1; ++yy) {
    const PackedPicture::Row& r = p.rows[static_cast<std::size_t>(yy - y)];
    if (r.begin >= r.end) continue;
    const int a = std::max(x + r.begin, cx0);
    int b = std::min(x + r.end, cx1);
    if (a >= b) continue;
    // Not cut on the right: the span's clear padding may be blended too, where the row has room.
    if (b == x + r.end) {
      const int padded = x + r.begin + ((r.end - r.begin + 3) & ~3);
      if (padded <= cx1) b = padded;
    }
    auto* row =
        reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(yy) * dst->pitch);
    blend_span(p.pixels.data() + r.at + (a - x - r.begin), row + a, b - a);
  }
}

const PackedPicture* SpriteAtlas::packed(const std::string& name, int w, int h, SDL_Color tint,
                                         bool mirrored) {
  if (!drawable_size(w, h)) return nullptr;
  auto& table = packed_[mirrored ? 1 : 0];
  const Key key{name, w, h, tint_key(tint)};
  auto it = table.find(key);
  if (it == table.end()) {
    if (table.size() > 4096) {  // a long series of window sizes or colours: start again
      table.clear();
      ++generation_;
    }
    SDL_Surface* s = tinted(name, w, h, tint);
    it = table.emplace(SizedKey{name, w, h, key.tint}, pack_picture(s, mirrored)).first;
    if (s) SDL_FreeSurface(s);
  }
  return it->second.w > 0 ? &it->second : nullptr;
}

SDL_Surface* SpriteAtlas::sized_surface(const std::string& name, int w, int h, SDL_Color tint) {
  if (!drawable_size(w, h)) return nullptr;
  const Key key{name, w, h, tint_key(tint)};
  auto it = surfaces_.find(key);
  if (it != surfaces_.end()) return it->second;
  if (surfaces_.size() > 4096) {
    for (auto& [k, surface] : surfaces_)
      if (surface) SDL_FreeSurface(surface);
    surfaces_.clear();
  }
  SDL_Surface* s = tinted(name, w, h, tint);
  if (s) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    // Encoded on the first blit, for the format of the surface it goes to.
    SDL_SetSurfaceRLE(s, 1);
  }
  surfaces_.emplace(SizedKey{name, w, h, key.tint}, s);
  return s;
}

const SpriteArt& SpriteAtlas::get(const std::string& name) {
  auto it = art_.find(name);
  if (it != art_.end()) return it->second;
  SpriteArt art;
  const int pixels = name.rfind("boss_", 0) == 0 || name == "crystal" ? 128 : 64;
  if (SDL_Surface* s =
          draw_sprite_surface(name, name == "wall" ? 16 : pixels, &art.width, &art.height)) {
    art.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (art.texture) SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  return art_.emplace(name, art).first->second;
}

}  // namespace ck::frontend
