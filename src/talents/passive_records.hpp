// PassiveSkill_SO: the record of an artifact passive (blood burst, mana burst, crystal arrow) and
// of the attack-stacking passive. Records live in the scene's records and keep their values across
// reloads; the start of a run resets the three artifact records.
#pragma once

#include <cstdint>
#include <string>

namespace ck {

struct PassiveSkill_SO {
  std::int32_t ID = 0;          // authored; no rule reads it
  std::int32_t Lv = 0;          // level, raised by ascension (1 to 10 for the artifact passives)
  std::string sk_name;          // authored; no rule reads it
  std::string sprite;           // the icon's sprite name; no rule reads it
  std::string des;              // authored; no rule reads it
  std::int32_t max_layers = 0;  // the layer count of the attack-stacking passive
  float duration = 0;           // seconds left of the attack-stacking passive's stack
  float cool_time = 0;          // no rule reads it
  float cool_remain = 0;        // no rule reads it
  float cost_hp = 0;            // no rule reads it
  float cost_mp = 0;            // no rule reads it
  std::int32_t layers = 0;      // charge layers of an artifact passive
  float 伤害百分比 = 0;         // the passive's damage factor
};

// The damage factor of each artifact passive by level (index 0 is level 1), as ascension sets it.
// The blood burst and the crystal arrow are percentages; the mana burst is a multiple.
inline constexpr float kBloodBurstRatio[10] = {20, 21, 23, 27, 30, 33, 39, 42, 45, 50};
inline constexpr float kManaBurstRatio[10] = {2, 3, 4, 5, 6, 7.5f, 9, 11, 13, 15};
inline constexpr float kCrystalArrowRatio[10] = {100, 110, 120, 135, 150, 170, 190, 220, 260, 300};

}  // namespace ck
