// The six wave bosses, one row each in the order of their waves: the boss's key (its object's and
// template's name, and its name on the boss bar), its wave, which puts its health, attack and
// rewards on the boss curve of town_tuning.hpp, the speed of its orb bullets, its icon and colours,
// and the factory that adds its skill component. The scripted bosses, their endless copies, their
// bullets, the boss bar's names and the fonts' texts are all made by looping over this table.
#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace ck {
struct BossTemplates;
}

namespace ck::town {

struct WaveBossRow {
  const char* key;     // 地狱三头犬
  int wave;            // the wave that brings it
  float bullet_speed;  // units per second; the hero runs at 5
  const char* icon;    // its sprite
  engine::Color tint;
  engine::Color bullet_tint;  // its orb bullets'
  // Adds the boss's skill component, with the templates of what it fires and summons.
  void (*factory)(engine::GameObject& root, const BossTemplates& b);
};

void add_cerberus_skills(engine::GameObject& root, const BossTemplates& b);
void add_chimera_skills(engine::GameObject& root, const BossTemplates& b);
void add_goblin_skills(engine::GameObject& root, const BossTemplates& b);
void add_commander_skills(engine::GameObject& root, const BossTemplates& b);
void add_dragon_skills(engine::GameObject& root, const BossTemplates& b);
void add_marshal_skills(engine::GameObject& root, const BossTemplates& b);

// Their places in the table, for what belongs to one boss (its copies, summons and doubles).
enum WaveBossIndex : int { kCerberus, kChimera, kGoblin, kCommander, kDragon, kMarshal };

// The later bosses' bullets are faster, so their fans are harder to sidestep. Each boss's colour,
// and that of its bullets, is bright enough to see against the ground.
// clang-format off
inline constexpr std::array<WaveBossRow, 6> kWaveBosses = {{
    {"地狱三头犬", 5, 6.0f, "boss_地狱三头犬", {0.85f, 0.25f, 0.2f, 1}, {1.0f, 0.45f, 0.3f, 1},
     add_cerberus_skills},
    {"合成兽", 10, 6.5f, "boss_合成兽", {0.55f, 0.75f, 0.25f, 1}, {0.8f, 1.0f, 0.35f, 1},
     add_chimera_skills},
    {"巨型哥布林", 15, 7.0f, "boss_巨型哥布林", {0.3f, 0.65f, 0.3f, 1}, {0.5f, 1.0f, 0.45f, 1},
     add_goblin_skills},
    {"恶魔统领", 20, 7.5f, "boss_恶魔统领", {0.65f, 0.2f, 0.75f, 1}, {0.95f, 0.4f, 1.0f, 1},
     add_commander_skills},
    {"巨龙", 25, 8.0f, "boss_巨龙", {0.9f, 0.55f, 0.15f, 1}, {1.0f, 0.75f, 0.25f, 1},
     add_dragon_skills},
    {"魔王主帅", 30, 8.5f, "boss_魔王主帅", {0.35f, 0.3f, 0.55f, 1}, {0.75f, 0.6f, 1.0f, 1},
     add_marshal_skills},
}};
// clang-format on

// The table's problems, one line each naming the row; empty when there are none.
std::string check_wave_bosses(std::span<const WaveBossRow> rows);

}  // namespace ck::town
