/*
 * Assembles monsters and projectiles by adding components and child objects to a root the caller
 * has already created. The monster builders layer on one another: a walker is a navigation agent
 * plus a fighter, and a fighter adds movement and a sensing child between the same body and health
 * bar steps a plain enemy gets. Call just one of them per root, since a second call would add
 * another area and another bar.
 */
#include "scene/object_builders.hpp"

#include "engine/bodies.hpp"
#include "engine/nav_agent.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/monster_move.hpp"
#include "monsters/monster_point.hpp"
#include "scene/layers.hpp"
#include "scene/town_tuning.hpp"

namespace ck::town {

using engine::GameObject;
using engine::ObjectRef;

void add_sprite(GameObject& o, const std::string& name, engine::Color tint, int order) {
  auto& sprite = o.add_component<engine::SpriteRenderer>();
  sprite.sprite = name;
  sprite.color = tint;
  sprite.sorting_order = order;
}

// Sets the layer of the area alone; callers set the object's own layer themselves.
void add_circle(GameObject& o, int layer, float radius) {
  auto& area = o.add_component<engine::TriggerArea>();
  area.layer = layer;
  area.radius = radius;
}

void build_projectile(GameObject& root, int layer, float radius, const std::string& sprite,
                      engine::Color tint) {
  root.layer = layer;
  add_sprite(root, sprite, tint, 30);
  add_circle(root, layer, radius);
  root.add_component<engine::Body>().radius = radius;
}

namespace {
void enemy_body(GameObject& root, float radius) {
  root.tag = "Enemy";
  root.layer = kLayerEnemy;
  add_circle(root, kLayerEnemy, radius);
}

void health_and_bar(GameObject& root, const DefaultTemplates& t) {
  // The health bar floats over the monster; the front end draws it at the monster.
  ObjectRef bar = root.scene().create("血条", {}, root.ref());
  bar->add_component<engine::UiRect>().size_delta = {60, 8};
  auto& slider = bar->add_component<engine::Slider>();
  slider.interactable = false;
  slider.set_value_without_notify(1);
  // Attributes the caller added beforehand are reused, so values already set on them survive.
  auto& attributes = root.get_component<怪物属性>() ? *root.get_component<怪物属性>()
                                                    : root.add_component<怪物属性>();
  attributes.血条 = engine::ref_of(slider);
  // These are addresses inside t, not copies, so t must outlive the monsters built from it.
  attributes.ps = &t.monster_death_effect;
  attributes.font_prefab = &t.damage_number;
}
}  // namespace

void build_enemy(GameObject& root, const DefaultTemplates& t, float radius) {
  enemy_body(root, radius);
  health_and_bar(root, t);
}

// Pass reach unsquared: 1.5 is stored as 2.25.
void build_fighter(GameObject& root, const DefaultTemplates& t, float radius, float reach) {
  enemy_body(root, radius);
  auto& move = root.add_component<MonsterMove>();
  move.攻击距离 = reach * reach;  // compared with the squared distance
  // Sensing needs its own child and layer because the body's enemy layer meets neither the hero
  // nor the towers.
  ObjectRef sensing = root.scene().create("感知范围", {}, root.ref());
  sensing->layer = kLayerEnemySensing;
  add_circle(*sensing, kLayerEnemySensing, kMonsterSensingRadius);
  sensing->add_component<MonsterPoint>().怪物自身 = root.ref();
  health_and_bar(root, t);
}

void build_walker(GameObject& root, const DefaultTemplates& t, float radius, float reach,
                  float speed) {
  auto& agent = root.add_component<engine::NavAgent>();
  agent.speed = speed;
  agent.radius = radius;
  build_fighter(root, t, radius, reach);
}

}  // namespace ck::town
