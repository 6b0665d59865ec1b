// The talent registry as the rules below the talents reach it. The registry (TalentStaste) sits
// above every folder whose rules test its flags or raise its counts: the hero's arrows and
// regeneration, the skills' casts, a monster's death, the blacksmith, the clones. It installs these
// calls when it is created, and each call reads the live registry, so a rule asks exactly what it
// would ask the registry itself: with no registry every flag reads clear and every call does
// nothing.
#pragma once

#include "engine/handle.hpp"

namespace ck {

// The registry's flags that rules below the talents test or set. A flag also names its talent,
// whose numbers number() gives. The registry's table (talents/talent_flags.cpp) gives each flag its
// field and its talent.
enum class TalentFlag {
  弱点感知I,
  弱点感知II,
  嗜血I,
  嗜血II,
  成长,
  野性呼吸I,
  野性呼吸II,
  野蛮I,
  野蛮II,
  明镜I,
  明镜II,
  魔眼I,
  魔眼II,
  奥术大师,
  神器被动_水晶箭_就绪,
  觉醒点,
  魔法分身,
  count  // not a flag: the number of flags
};

struct TalentLink {
  bool* (*flag)(TalentFlag) = nullptr;          // the flag's field, null without a registry
  float (*number)(TalentFlag, int) = nullptr;   // number i of the flag's talent
  void (*surge)() = nullptr;                    // at a skill cast and at each void-flame burn
  void (*count_blood_burst)() = nullptr;        // at each hit the hero takes
  void (*count_mana_burst)() = nullptr;         // at each successful skill cast
  void (*add_crystal_arrow_layer)() = nullptr;  // at each auto-attack shot
  void (*arcane_master)(engine::ObjectRef) = nullptr;  // at an auto-attack on the target
  void (*add_extra_damage)(float) = nullptr;           // the running total of talent extra damage
};

inline TalentLink talent_link;

inline bool talent_flag(TalentFlag f) {
  const bool* field = talent_link.flag ? talent_link.flag(f) : nullptr;
  return field && *field;
}
inline void set_talent_flag(TalentFlag f) {
  if (bool* field = talent_link.flag ? talent_link.flag(f) : nullptr) *field = true;
}
inline float talent_number(TalentFlag f, int i) {
  return talent_link.number ? talent_link.number(f, i) : 0.0f;
}
// A percentage as a share: 3 % is 0.03f, divided as the talent's own numbers divide it.
inline float talent_share(TalentFlag f, int i) {
  return talent_number(f, i) / 100;
}
// Runs one of the registry's calls, if it is installed: talent_call(&TalentLink::surge).
template <class... Args>
void talent_call(void (*TalentLink::*call)(Args...), Args... args) {
  if (void (*f)(Args...) = talent_link.*call) f(args...);
}

}  // namespace ck
