// The town's world: its ground and walls, the main crystal, the gates, the towers, the hero and
// the six wave bosses.
#include <memory>
#include <string>
#include <vector>

#include "defence/crystal.hpp"
#include "defence/tower.hpp"
#include "defence/tower_top.hpp"
#include "engine/bodies.hpp"
#include "engine/camera.hpp"
#include "engine/contacts.hpp"
#include "engine/nav_agent.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "hero/hero_attributes.hpp"
#include "hero/player_control.hpp"
#include "hero/player_move.hpp"
#include "hero/player_point.hpp"
#include "scene/layers.hpp"
#include "scene/object_builders.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"
#include "scene/wave_boss_table.hpp"
#include "scene/world_map.hpp"

namespace ck::town {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using engine::Vec3;

// The town's ground and walls come from the map's table like every zone's; the navigation of the
// whole map is built once every zone is there.
void build_ground(engine::Scene& scene, Town&) {
  configure_contact_layers(scene.contacts());
  world::build_zone(scene, world::zone(world::ZoneId::town));
}

void build_crystal(engine::Scene& scene, Town& town) {
  ObjectRef crystal =
      scene.create(scene_names::kCrystal, {kCrystalPosition.x, kCrystalPosition.y, 0});
  crystal->tag = "Tower";
  crystal->layer = kLayerTower;
  add_sprite(*crystal, "crystal", {0.4f, 0.8f, 1.0f, 1}, 5);
  auto& area = crystal->add_component<engine::TriggerArea>();
  area.shape = engine::AreaShape::box;
  area.half_extents = {kCrystalHalfSize, kCrystalHalfSize};
  auto& c = crystal->add_component<Crystal>();
  c.crystal_lv = kCrystalStartLevel;
  c.current_crystal_hp = kCrystalStartHp;
  c.max_crystal_hp = kCrystalStartHp;
  c.need_coin = kCrystalFirstUpgradePrice;
  town.crystal = crystal;
  town.gate_left = scene.create(scene_names::kGateLeft, {kGateLeft.x, kGateLeft.y, 0});
  town.gate_right = scene.create(scene_names::kGateRight, {kGateRight.x, kGateRight.y, 0});
}

void build_towers(engine::Scene& scene, Town&) {
  ObjectRef all = scene.create("防御塔");
  int i = 0;
  for (Vec2 p : kTowerPositions) {
    ObjectRef t = scene.create("塔" + std::to_string(++i), {p.x, p.y, 0}, all);
    // Tagged like the crystal, but without an area on the crystal's layer: monsters cannot
    // strike a tower (it has no health to lose), so they must not stop at one.
    t->tag = "Tower";
    add_sprite(*t, "tower", {0.7f, 0.7f, 0.75f, 1}, 5);
    ObjectRef top = scene.create("塔尖", {0, 0.5f, 0}, t);
    top->layer = kLayerTowerRange;
    auto& range = top->add_component<engine::TriggerArea>();
    range.radius = kTowerRange;
    auto& tower_top = top->add_component<Tower_Top>();
    tower_top.塔基 = t;
    auto& tower = t->add_component<Tower>();
    tower.bullet = &default_templates().tower_bullet;
    tower.bullet_speed = kTowerBulletSpeed;
    tower.塔尖 = top;
  }
}

void build_hero(engine::Scene& scene, Town& town) {
  const DefaultTemplates& t = default_templates();
  ObjectRef hero = scene.create(scene_names::kHero, {kHeroStart.x, kHeroStart.y, 0});
  hero->tag = "Player";
  hero->layer = kLayerHero;
  add_sprite(*hero, "hero", {1, 1, 1, 1}, 10);
  hero->add_component<engine::TriggerArea>().radius = kHeroRadius;
  auto& body = hero->add_component<engine::Body>();
  body.radius = kHeroRadius;
  body.blocked_by_walls = true;
  hero->add_component<人物属性>();
  ObjectRef bow = scene.create("开弓", {0, 0, 0}, hero);
  add_sprite(*bow, "bow", {0.8f, 0.6f, 0.3f, 1}, 11);
  auto& control = hero->add_component<PlayerControl>();
  control.开弓 = bow;
  control.弓旋转角度 = kBowTurnDegrees;
  control.bow_arrow = &t.arrow;
  control.水晶箭 = &t.crystal_arrow;
  control.arrow_speed = kArrowPush;
  control.水晶箭速度 = kCrystalArrowPush;
  control.speed = kHeroKeyboardStep;
  // After the keyboard: the stick's movement comes second in each step.
  auto& move = hero->add_component<Player_move>();
  move.speed = kHeroStickSpeed;
  ObjectRef targeting = scene.create("攻击范围", {}, hero);
  targeting->layer = kLayerHeroTargeting;
  targeting->add_component<engine::TriggerArea>().radius = kHeroTargetingRadius;
  auto& point = targeting->add_component<PlayerPoint>();
  point.玩家自身 = hero;
  point.aim_icon = &t.aim_icon;
  town.hero = hero;
}

void build_bosses(engine::Scene& scene, Town& town) {
  // Placed hidden at the left gate; the wave director shows each on its wave.
  static_assert(kWaveBosses.size() == std::tuple_size_v<decltype(town.bosses)>);
  for (std::size_t i = 0; i < kWaveBosses.size(); ++i) {
    engine::Template placed{
        kWaveBosses[i].key,
        [i](GameObject& root) { author_boss(root, default_templates(), static_cast<int>(i)); },
        {kGateLeft.x, kGateLeft.y, 0},
        false};
    town.bosses[i] = scene.instantiate(placed);
  }
  build_boss_skills(scene, town);
}

void build_camera(engine::Scene& scene, Town&) {
  ObjectRef camera = scene.create(scene_names::kCamera, {0, 0, -10});
  camera->add_component<engine::Camera>().size = kCameraHalfHeight;
}

}  // namespace ck::town
