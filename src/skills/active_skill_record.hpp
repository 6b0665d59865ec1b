// ActiveSkill_SO: the record of one active skill (its level, costs, cooldown and the price of its
// next upgrade). Records live outside the scene and are shared by the skill's caster, its effect,
// its upgrade entry and the talents; each caster resets its record at the start of a run.
#pragma once

#include <string>

#include "skills/skill_table.hpp"

namespace ck {

struct ActiveSkill_SO {
  int ID = 0;  // the skill's number (10 to 14), from its row; nothing reads it
  int Lv = 0;  // 0 at the start of a run, raised by upgrades; the effects scale with it
  std::string sk_name;
  std::string sprite;  // the button's picture
  std::string des;
  int max_layers = 0;       // used by the passive records, not by these skills
  float duration = 0;       // seconds the rage lasts
  float cool_time = 0;      // cooldown in seconds
  float cool_remain = 0;    // seconds of cooldown left; 0: ready
  float cost_hp = 0;        // health spent per cast
  float cost_mp = 0;        // mana spent per cast
  float extra_cost_mp = 0;  // extra mana per cast, from the Evil Eye talent
  float cost_point = 0;     // skill points for the next upgrade
  float cost_coin = 0;      // coins for the next upgrade
};

// The records' names in the scene's record store: the keys of the skill table.
namespace skill_records {
inline constexpr const char* k雷暴 = skill_row(SkillId::雷暴).key;
inline constexpr const char* k紫流星 = skill_row(SkillId::紫流星).key;
inline constexpr const char* k冲击波 = skill_row(SkillId::冲击波).key;
inline constexpr const char* k狂怒 = skill_row(SkillId::狂怒).key;
inline constexpr const char* k虚无之炎 = skill_row(SkillId::虚无之炎).key;
}  // namespace skill_records

}  // namespace ck
