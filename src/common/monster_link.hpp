// A monster's attributes as the rules below the monsters reach them: the towers' bullets, the
// wave director that sets a new monster's numbers, the hero's and the clones' arrows. Each call
// takes the struck object and works on the monster's attributes it carries (怪物属性); an object
// without them is left alone, as those rules leave it. The monsters install the calls when the
// first attributes are made, so while no monster exists every object reads as no monster.
#pragma once

#include "common/damage_ledger.hpp"

namespace ck {

namespace engine {
class GameObject;
}

struct MonsterLink {
  bool (*is_monster)(const engine::GameObject& o) = nullptr;  // o carries a monster's attributes
  // A hit with its number and flash, and one with neither; both counted for what dealt them.
  void (*take_damage)(engine::GameObject& o, float damage, DamageSource source) = nullptr;
  void (*extra_damage)(engine::GameObject& o, float damage, DamageSource source) = nullptr;
  float (*health)(const engine::GameObject& o) = nullptr;      // mon_hp
  float (*max_health)(const engine::GameObject& o) = nullptr;  // mon_maxhp
  // The endless numbers of a wave monster just made: its health (current and maximum) and its
  // attack, on the attributes found in the object or its children, hidden ones too.
  void (*set_numbers)(engine::GameObject& o, float hp, float atk) = nullptr;
};

inline MonsterLink monster_link;

inline bool is_monster(const engine::GameObject& o) {
  return monster_link.is_monster && monster_link.is_monster(o);
}
inline float monster_health(const engine::GameObject& o) {
  return monster_link.health ? monster_link.health(o) : 0.0f;
}
inline float monster_max_health(const engine::GameObject& o) {
  return monster_link.max_health ? monster_link.max_health(o) : 0.0f;
}
// Runs one of the monsters' calls, if they are installed: monster_call(&MonsterLink::take_damage,
// *o, 10.0f, DamageSource::towers).
template <class... Params, class... Args>
void monster_call(void (*MonsterLink::*call)(Params...), Args&&... args) {
  if (void (*f)(Params...) = monster_link.*call) f(static_cast<Args&&>(args)...);
}

}  // namespace ck
