// PassiveSkill_SO: the record of an artifact passive (blood burst, mana burst, crystal arrow). For
// now it holds what the start of a run resets; the passives themselves come with the artifacts.
// Records live in the scene's records and keep their values across reloads.
#pragma once

#include <cstdint>

namespace ck {

struct PassiveSkill_SO {
  std::int32_t Lv = 0;      // level, raised by ascension
  std::int32_t layers = 0;  // charge layers
  float 伤害百分比 = 0;     // the passive's damage factor
};

}  // namespace ck
