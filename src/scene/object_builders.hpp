// Small builders the town's template files share: sprites, areas, projectiles, and what every
// monster carries.
#pragma once

#include <string>

#include "engine/scene.hpp"
#include "scene/default_scene.hpp"

namespace ck::town {

// Sprite names stay within 15 bytes, the string's own buffer: what is created at every kill or
// shot (a death effect, an arrow) then costs no heap allocation.
void add_sprite(engine::GameObject& o, const std::string& name, engine::Color tint, int order);
void add_circle(engine::GameObject& o, int layer, float radius);
// A projectile: a body, a small area, a sprite.
void build_projectile(engine::GameObject& root, int layer, float radius, const std::string& sprite,
                      engine::Color tint);
// What every monster carries: the "Enemy" tag and area, its attributes (kept if the caller added
// them first) with the death effect and damage numbers, and the health bar over it.
void build_enemy(engine::GameObject& root, const DefaultTemplates& t, float radius);
// A monster that strikes what its sensing area finds within reach, standing where it is.
void build_fighter(engine::GameObject& root, const DefaultTemplates& t, float radius, float reach);
// A fighter that walks the town's navigation mesh to the crystal: every wave monster and boss.
void build_walker(engine::GameObject& root, const DefaultTemplates& t, float radius, float reach,
                  float speed);

}  // namespace ck::town
