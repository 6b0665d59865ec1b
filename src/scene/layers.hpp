// The contact layers of the game's scene objects and which of them meet. Pairs that do not meet
// cost nothing, which is what keeps thousands of monsters with sensing areas cheap.
#pragma once

#include "engine/contacts.hpp"

namespace ck {

enum Layer : int {
  kLayerDefault = 0,
  kLayerHero = 1,           // the hero's and clones' bodies
  kLayerHeroTargeting = 2,  // the hero's targeting area: lists the monsters near him
  kLayerEnemy = 3,          // monster and boss bodies
  kLayerEnemySensing = 4,   // a monster's sensing area: finds the crystal, towers and the hero
  kLayerTower = 5,          // the crystal and the towers
  kLayerTowerRange = 6,     // a tower's range: lists the monsters it may shoot
  kLayerArrow = 7,          // the hero's, towers' and clones' arrows: hit monsters
  kLayerEnemyBullet = 8,    // boss projectiles: hit the hero and clones
  kLayerZone = 9,           // teleports, NPC areas and other areas the hero walks into
  kLayerSkill = 10,         // the hero's skill effects (storm, meteor, shockwave, void flame)
};

inline void configure_contact_layers(engine::ContactWorld& world) {
  world.set_layers_meet(kLayerHeroTargeting, kLayerEnemy, true);
  world.set_layers_meet(kLayerEnemySensing, kLayerHero, true);
  world.set_layers_meet(kLayerEnemySensing, kLayerTower, true);
  world.set_layers_meet(kLayerTowerRange, kLayerEnemy, true);
  world.set_layers_meet(kLayerArrow, kLayerEnemy, true);
  world.set_layers_meet(kLayerEnemyBullet, kLayerHero, true);
  world.set_layers_meet(kLayerZone, kLayerHero, true);
  world.set_layers_meet(kLayerSkill, kLayerEnemy, true);
}

}  // namespace ck
