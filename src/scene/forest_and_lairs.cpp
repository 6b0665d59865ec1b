/*
 * Turns the rows of the monster and boss tables into templates, and sets up the managers that hold
 * them together with the lairs' entries on the mage guild's panel. Building a scene first creates
 * one shared manager object, then runs each zone's fill function, which adds that zone's manager
 * and gives it pointers into a single kit of templates. The kit is made on first use and lives as
 * long as the program. A template's work happens later, when an object is built from it: the
 * common body comes first, then the row's factory adds the walk and skills, taking bullets and
 * effects from the same kit.
 */
#include "scene/forest_and_lairs.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "common/table_check.hpp"
#include "economy/item_on_world.hpp"
#include "economy/item_table.hpp"
#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/bodies.hpp"
#include "engine/nav_agent.hpp"
#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/orb_bullet.hpp"
#include "scene/default_scene.hpp"
#include "scene/field_tables.hpp"
#include "scene/forest_tuning.hpp"
#include "scene/guidance.hpp"
#include "scene/layers.hpp"
#include "scene/object_builders.hpp"
#include "scene/town_tuning.hpp"
#include "scene/ui_builders.hpp"
#include "scene/world_map.hpp"
#include "ui/lair_level_warning.hpp"
#include "ui/lair_status_label.hpp"
#include "world/ancient_golem.hpp"
#include "world/ancient_ruins.hpp"
#include "world/azure_dragon.hpp"
#include "world/death_abyss.hpp"
#include "world/demon_gate.hpp"
#include "world/field_monster.hpp"
#include "world/field_monster_death.hpp"
#include "world/forest_manager.hpp"
#include "world/four_eyed_peacock.hpp"
#include "world/one_eyed_demon.hpp"
#include "world/paladin.hpp"
#include "world/patrol_range.hpp"
#include "world/purgatory.hpp"
#include "world/trial_tower.hpp"
#include "world/wilderness_reaper.hpp"

namespace ck::forest {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Template;

void add_sprite(GameObject& o, const std::string& name, Color tint, int order) {
  auto& sprite = o.add_component<engine::SpriteRenderer>();
  sprite.sprite = name;
  sprite.color = tint;
  sprite.sorting_order = order;
}

// The area is returned so that a caller can go on changing it; the one-eyed demon's laser starts
// as a circle of radius 0 and is then reshaped into a box.
engine::TriggerArea& add_circle(GameObject& o, int layer, float radius) {
  auto& area = o.add_component<engine::TriggerArea>();
  area.layer = layer;
  area.radius = radius;
  return area;
}

// An animation that calls `events` (method, moment) once and stays on its end.
template <class C>
void animate(GameObject& o, const char* state, C& component,
             std::initializer_list<std::pair<const char*, void (C::*)()>> methods,
             std::initializer_list<std::pair<const char*, float>> events, bool play = true) {
  auto& ani = o.add_component<engine::Animator>();
  engine::AnimationClip clip;
  clip.name = state;
  for (const auto& [method, time] : events) {
    // The clip grows to its latest event, whatever order the events are listed in, so no event
    // lies beyond its end. With events at 0.5 and 2 seconds, the length becomes 2.
    clip.length = std::max(clip.length, time);
    clip.events.push_back({time, method});
  }
  ani.add_clip(clip);
  // Events carry only a method's name, so each name used in `events` needs its partner in
  // `methods`. Binding comes before playing, so that the clip does not start with names that lead
  // nowhere.
  for (const auto& [name, method] : methods) ani.bind_method(name, component, method);
  if (play) ani.play(state);
}

}  // namespace

// The three arrays run parallel to kItems, kFieldKinds and kFieldBosses: the same index means the
// same row, and other code here relies on that. Pointers to these members are handed to managers
// and components, so a filled kit must stay where it is and must not be copied in its place.
struct Kit {
  engine::Template pickups[std::size(kItems)];  // in the order of the items' table
  std::array<engine::Template, kFieldKinds.size()> kinds;
  std::array<engine::Template, kFieldBosses.size()> bosses;
  engine::Template burst, ground_fire, descent, gust;
  engine::Template fireball;
  engine::Template forest_orb, lair_orb;  // the forest's and the lairs' bosses' orb bullets
};

namespace {

// A null name and a name that no row has both give null. The first case is ordinary: the
// mushroom's third drop is authored as nullptr with 0, which leaves that slot of its death drops
// empty.
const Template* pickup(const Kit& t, const char* item) {
  if (!item) return nullptr;
  for (std::size_t i = 0; i < std::size(kItems); ++i)
    if (kItems[i].key == item) return &t.pickups[i];
  return nullptr;
}

// What every field monster and boss carries: its numbers, its walk's agent, its body area, its
// health bar, its patrol range and its death drops.
void build_field_monster(GameObject& root, const Kit& t, const FieldRow& row, float patrol) {
  const FieldMonsterNumbers& n = row.numbers;
  const DropNumbers& drops = row.drops;
  root.tag = "Enemy";
  root.layer = kLayerEnemy;
  add_circle(root, kLayerEnemy, n.radius);
  add_sprite(root, row.icon, row.tint, 20);
  root.transform.scale = {row.scale, row.scale};
  auto& agent = root.add_component<engine::NavAgent>();
  agent.speed = n.speed;
  agent.radius = n.radius;
  auto& attrs = root.add_component<怪物属性>();
  author_numbers(attrs, n);
  // The health bar is a child of the monster, starts full at 1 and cannot be dragged by the
  // player. The attributes keep a reference to its slider.
  ObjectRef bar = root.scene().create("血条", {}, root.ref());
  bar->add_component<engine::UiRect>().size_delta = {60, 8};
  auto& slider = bar->add_component<engine::Slider>();
  slider.interactable = false;
  slider.set_value_without_notify(1);
  attrs.血条 = engine::ref_of(slider);
  // The patrol range sits on a child with its own layer because it is a second circle with another
  // purpose: the body's area has the row's radius, this one the patrol radius. The child's
  // component is told which monster it belongs to.
  ObjectRef range = root.scene().create("巡逻范围", {}, root.ref());
  range->layer = kLayerEnemySensing;
  add_circle(*range, kLayerEnemySensing, patrol);
  range->add_component<野怪巡逻范围>().怪物自身 = root.ref();
  auto& death = root.add_component<野怪死亡时>();
  death.范围 = kDropSpread;
  // Each item is paired with the number of the same slot. For the werewolf that is 普通星石 with 45,
  // 稀有星石 with 11 and 史诗星石 with 3.
  death.item_1 = pickup(t, drops.item_1);
  death.pro_1 = drops.pro_1;
  death.item_2 = pickup(t, drops.item_2);
  death.pro_2 = drops.pro_2;
  death.item_3 = pickup(t, drops.item_3);
  death.pro_3 = drops.pro_3;
}

// A field monster's or boss's walk, with its reach.
template <class Walker>
Walker& add_walker(GameObject& root, const FieldRow& row) {
  auto& walker = root.add_component<Walker>();
  // The walker's field holds the square of the reach, while the tables hold the plain distance: a
  // reach of 1.5 is stored as 2.25. Code that sets this field elsewhere has to square its value
  // too.
  walker.攻击距离 = row.numbers.reach * row.numbers.reach;
  return walker;
}

// A forest or lair boss that fires orb bullets.
template <class Boss>
Boss& add_firing_boss(GameObject& root, const FieldRow& row, const Template& orb) {
  // The boss keeps the orb template's address, not a copy, so `orb` must outlive it; the factories
  // pass members of the kit.
  auto& boss = add_walker<Boss>(root, row);
  boss.球形子弹 = &orb;
  boss.bullet_speed = kBossBulletSpeed;
  return boss;
}

// Fills `t` in place: its templates refer to each other (and the factories to `t`) by address.
void make_kit(Kit& t) {
  for (std::size_t i = 0; i < std::size(kItems); ++i) {
    const ItemRow& item = kItems[i];
    // The lambda holds a reference to the table's row, which outlives this loop. The item's record
    // is looked up only when a pickup is built, in the records of the scene it is built in.
    t.pickups[i] = Template{std::string(item.key) + "_掉落",
                            [&item](GameObject& root) {
                              root.layer = kLayerZone;
                              add_circle(root, kLayerZone, kPickupRadius);
                              add_sprite(root, std::string(item.icon), item.tint, 15);
                              root.add_component<ItemOnWorld>().item =
                                  &root.scene().records().get<Item_SO>(item.key);
                            },
                            {},
                            true};
  }
  // A field monster's or boss's template: the body every one has, then its own parts.
  const auto monster = [&t](const FieldRow& row, float patrol) {
    // The body is built before the factory runs, so a factory can count on the attributes, agent
    // and areas being there. The row is held by reference to the table's own entry; for kinds and
    // bosses alike it is the FieldRow part of the larger row.
    return Template{row.key,
                    [&t, &row, patrol](GameObject& root) {
                      build_field_monster(root, t, row, patrol);
                      row.factory(root, row, t);
                    },
                    {},
                    true};
  };
  for (std::size_t i = 0; i < kFieldKinds.size(); ++i)
    t.kinds[i] = monster(kFieldKinds[i], kFieldPatrolRadius);
  for (std::size_t i = 0; i < kFieldBosses.size(); ++i)
    t.bosses[i] = monster(kFieldBosses[i], kBossPatrolRadius);

  // Makes an orb template; the two made below differ only in name and tint. The tint is captured
  // by value because the parameter is gone once this call returns, long before an orb is built.
  auto orb = [](const char* name, Color tint) {
    return Template{name,
                    [tint](GameObject& root) {
                      town::build_projectile(root, kLayerEnemyBullet, town::kBossBulletRadius,
                                             "orb_bullet", tint);
                      auto& orb = root.add_component<球形子弹>();
                      orb.boss_Type = Boss_Type::其他BOSS;
                      orb.子弹伤害百分比 = kFieldBossBulletRatio;
                    },
                    {},
                    true};
  };
  t.forest_orb = orb("野怪BOSS_球形子弹", {0.55f, 1.0f, 0.55f, 1});
  t.lair_orb = orb("巢穴BOSS_球形子弹", {1.0f, 0.45f, 0.2f, 1});

  t.burst = Template{"四眼孔雀_球形子弹爆裂",
                     [&t](GameObject& root) {
                       add_sprite(root, "skill_peacock_burst", {0.3f, 0.8f, 1, 0.9f}, 35);
                       auto& b = root.add_component<四眼孔雀_球形子弹爆裂>();
                       // Only the address is taken here, when a burst is built, so the burst fires
                       // whatever the kit's forest orb is at that time.
                       b.球形子弹 = &t.forest_orb;
                       b.num = kPeacockBurstBullets;
                       b.bullet_speed = kBossBulletSpeed;
                     },
                     {},
                     true};
  t.ground_fire = Template{"蓝色地火",
                           [](GameObject& root) {
                             root.layer = kLayerEnemyBullet;
                             add_circle(root, kLayerEnemyBullet, kGroundFireRadius);
                             add_sprite(root, "skill_blue_ground_fire", {0.3f, 0.5f, 1, 0.8f}, 12);
                             auto& f = root.add_component<远古魔像技能>();
                             f.子弹伤害百分比 = kGroundFireRatio;
                             f.间隔时间 = kGroundFireInterval;
                             // The single event falls on the clip's last moment, since the clip's
                             // length is taken from it: damage_Self is called once, after
                             // kGroundFireSeconds.
                             animate(root, "地火", f, {{"damage_Self", &远古魔像技能::damage_Self}},
                                     {{"damage_Self", kGroundFireSeconds}});
                           },
                           {},
                           true};
  t.descent = Template{"恶鬼降临",
                       [](GameObject& root) {
                         add_sprite(root, "skill_ghost_descent", {0.6f, 0.3f, 0.8f, 0.8f}, 36);
                         // The area that carries the damage ratio is a child rather than part of
                         // the root, and it starts inactive while the root's picture and animation
                         // already run. The root's component gets a reference to it, and its two
                         // events follow at kDescentShowAt and kDescentSeconds.
                         ObjectRef area = root.scene().create("攻击范围", {}, root.ref());
                         area->layer = kLayerEnemyBullet;
                         add_circle(*area, kLayerEnemyBullet, kDescentRadius);
                         area->add_component<荒野死神技能范围>().子弹伤害百分比 = kDescentRatio;
                         area->set_active(false);
                         auto& d = root.add_component<荒野死神技能>();
                         d.攻击范围 = area;
                         animate(root, "恶鬼降临", d,
                                 {{"显示范围", &荒野死神技能::显示范围},
                                  {"damage_Self", &荒野死神技能::damage_Self}},
                                 {{"显示范围", kDescentShowAt}, {"damage_Self", kDescentSeconds}});
                       },
                       {},
                       true};
  t.gust = Template{"阴风阵阵",
                    [](GameObject& root) {
                      root.layer = kLayerEnemyBullet;
                      add_circle(root, kLayerEnemyBullet, kGustRadius);
                      add_sprite(root, "skill_ghost_gust", {0.7f, 0.9f, 0.9f, 0.7f}, 34);
                      // Unlike the ground fire, which is otherwise built much the same way, the
                      // gust gets an agent with a speed of its own.
                      auto& agent = root.add_component<engine::NavAgent>();
                      agent.speed = kGustSpeed;
                      auto& g = root.add_component<荒野死神技能_阴风阵阵>();
                      g.子弹伤害百分比 = kGustRatio;
                      g.间隔时间 = kGustInterval;
                      animate(root, "阴风阵阵", g,
                              {{"damage_Self", &荒野死神技能_阴风阵阵::damage_Self}},
                              {{"damage_Self", kGustSeconds}});
                    },
                    {},
                    true};
  t.fireball = Template{"火球术",
                        [](GameObject& root) {
                          root.layer = kLayerEnemyBullet;
                          add_circle(root, kLayerEnemyBullet, 0.7f);
                          add_sprite(root, "skill_fireball", {1, 0.5f, 0.1f, 1}, 32);
                          // The body's radius repeats that of the trigger area above; change both
                          // together. The fireball has no animation to time it, so its lifetime is
                          // handed to its component as a number.
                          root.add_component<engine::Body>().radius = 0.7f;
                          auto& f = root.add_component<千年青龙_火球术>();
                          f.子弹伤害百分比 = kFireballRatio;
                          f.存在时间 = kFireballSeconds;
                        },
                        {},
                        true};
}

const Kit& kit() {
  // The kit is first given its final place and then filled there, because make_kit stores its
  // address in the lambdas. Returning a filled kit by value from a function could leave them
  // pointing at a dead object. The second static makes the filling happen once, on the first call;
  // make_kit itself must not call kit().
  static Kit t;
  static const bool made = (make_kit(t), true);
  (void)made;
  return t;
}

ObjectRef named(engine::Scene& scene, const char* name) {
  // A missing object gives an empty reference instead of an error, so callers can test it with
  // alive(), as add_entry does for the panel.
  GameObject* o = scene.find(name);
  return o ? o->ref() : ObjectRef{};
}

// The object that carries the forest's and the lairs' managers.
constexpr const char* kManagers = "森林与巢穴";

ObjectRef managers(engine::Scene& scene) {
  // The result is used without a test by the fill functions, so the object must have been created
  // before any of them runs.
  return named(scene, kManagers);
}

// The template of the boss that lives in `zone`.
const Template& boss_of(world::ZoneId zone) {
  // Table and kit share their index, so the matching row gives the template. The first match wins:
  // this suits lairs, which have one boss each, but for the forest it would find only the first of
  // three.
  for (std::size_t i = 0; i < kFieldBosses.size(); ++i)
    if (kFieldBosses[i].zone == zone) return kit().bosses[i];
  return kit().bosses.front();  // the check of the tables refuses a lair without its boss
}

// A lair's entry on the mage guild's panel, in its teleport column under the forest's: its button
// and a status line under it, in the order of the lairs. The Trial Tower's and the Death Abyss's
// buttons show their layer (their managers' 按钮信息); the Ancient Ruins' and Purgatory's lines
// their boss's rest. None without the panel.
struct LairEntryUi {
  ObjectRef panel;
  ObjectRef button;
  engine::Ref<engine::Text> status;
  // Looks the text up among the button and its children at each call, and gives an empty reference
  // when there is none.
  engine::Ref<engine::Text> caption() const {
    auto* text = button->get_component_in_children<engine::Text>();
    return text ? engine::ref_of(*text) : engine::Ref<engine::Text>{};
  }
};

// The health of the lair's boss as its row authors it.
float boss_hp_of(world::ZoneId zone) {
  // The Paladin's row holds 0 health, since the tower's layer decides it. Callers therefore use
  // kTrialTowerBaseHp for the Trial Tower and come here for the other lairs.
  for (const FieldBossRow& row : kFieldBosses)
    if (row.zone == zone) return row.numbers.hp;
  return 0;
}

std::optional<LairEntryUi> add_entry(engine::Scene& scene, const world::Zone& z) {
  const ObjectRef panel = named(scene, scene_names::kMageGuildPanel);
  // Without the panel nothing is created, and the callers skip their button work while still
  // keeping the manager they set up.
  if (!panel.alive()) return std::nullopt;
  constexpr float kColumn = 340, kFirstRow = -280, kRowStep = 80, kStatusBelow = 38;
  constexpr engine::Vec2 kButtonSize{250, 48}, kStatusSize{340, 24};
  // The button leaves the right of its row to the recommended level, inside the panel.
  constexpr float kHintWidth = 130, kButtonShift = -55;
  // The row is the zone id's distance from the first lair's, so the lairs' ids must follow one
  // another without gaps and the first in kLairs must have the lowest; an id below it would wrap
  // round in the unsigned subtraction.
  const auto row = static_cast<float>(static_cast<std::size_t>(z.id) -
                                      static_cast<std::size_t>(world::kLairs.front().id));
  // The first lair's button is at -280, the third at -280 - 80 * 2 = -440. Each status line is 38
  // lower, which keeps it above the next button's row.
  const float y = kFirstRow - kRowStep * row;
  LairEntryUi e;
  e.panel = panel;
  e.button = town::unbound_button(scene, z.entry.button, panel, {0.5f, 1.0f},
                                  {kColumn + kButtonShift, y}, kButtonSize, z.entry.caption);
  e.status = town::label(scene, z.entry.status_label, panel, {0.5f, 1.0f},
                         {kColumn, y - kStatusBelow}, kStatusSize, "", 20);
  // Beside the button, the level from which the hero can take its first boss on.
  const float boss_hp = z.id == world::ZoneId::trial_tower ? kTrialTowerBaseHp : boss_hp_of(z.id);
  // The hint starts where the button ends. The button's centre is 340 - 55 = 285 and its half
  // width 125, so its right edge is at 410; adding half the hint's width, 65, puts the hint's
  // centre at 475.
  town::label(
      scene, std::string(z.entry.button) + "推荐等级", panel, {0.5f, 1.0f},
      {kColumn + kButtonShift + kButtonSize.x / 2 + kHintWidth / 2, y}, {kHintWidth, kButtonSize.y},
      engine::format(guidance::kLairHint, guidance::recommended_level(boss_hp)), 20, town::kGold);
  // Zones without a status text keep the empty label made above, which their manager or a status
  // component may fill later.
  if (z.entry.status)
    e.status->set_text(
        engine::format_fixed(z.entry.status, z.entry.status_number, z.entry.status_name));
  return e;
}

// After the entry's own work: a toast for a hero who arrives below the recommended level.
void warn_below_level(engine::Scene& scene, const world::Zone& z, const LairEntryUi& e) {
  auto& warning = e.button->add_component<LairLevelWarning>();
  warning.lair = z.key;
  // The same choice of health as in add_entry, so that the toast and the hint beside the button
  // name the same level. A change to one must be made to the other.
  warning.recommended_level = guidance::recommended_level(
      z.id == world::ZoneId::trial_tower ? kTrialTowerBaseHp : boss_hp_of(z.id));
  warning.arrival = named(scene, z.arrival);
  warning.hero = named(scene, scene_names::kHero);
  town::bind_button(e.button, warning, &LairLevelWarning::等级提醒, "等级提醒");
}

// A lair that rests after each kill (the Ancient Ruins, Purgatory): its manager with its boss
// (under the manager's field `boss`) and its ore, and its entry, whose status line follows the
// boss's rest (the line's field `line` names the lair).
template <class Lair>
void fill_resting_lair(engine::Scene& scene, const world::Zone& z, const Template* Lair::*boss,
                       float rest, void (Lair::*entry)(), const char* entry_name,
                       engine::Ref<Lair> LairStatusLabel::*line) {
  // The manager is added and filled whether or not there is a panel; only the entry depends on it.
  // The member pointers let one function serve both lairs, whose managers name their boss field
  // and their entry method differently.
  auto& lair = managers(scene)->add_component<Lair>();
  lair.player = named(scene, scene_names::kHero);
  lair.*boss = &boss_of(z.id);
  lair.复活点 = named(scene, z.boss_spawn);
  // The ore is taken by position, not by key: it must stay the first row of kItems, or the lair is
  // given another item's pickup.
  lair.魔矿石 = &kit().pickups[0];
  lair.设置重生时间 = rest;
  if (const std::optional<LairEntryUi> e = add_entry(scene, z)) {
    lair.魔法师协会面板 = e->panel;
    town::bind_button(e->button, lair, entry, entry_name);
    // This binds a second handler to the same button, so it comes after the lair's own entry
    // method has been bound.
    warn_below_level(scene, z, *e);
    // The component goes on the status text's own object and gets three things: the text to write,
    // the boss's key from the table, and the manager. The manager goes into just the one field
    // that `line` picks, which is how the label is told its lair.
    auto& status = e->status->game_object().add_component<LairStatusLabel>();
    status.text = e->status;
    for (const FieldBossRow& b : kFieldBosses)
      if (b.zone == z.id) status.boss = b.key;
    status.*line = engine::ref_of(lair);
  }
}

}  // namespace

void add_field_walk(GameObject& root, const FieldRow& row, const Kit&) {
  add_walker<野怪脚本>(root, row);
}

void add_peacock(GameObject& root, const FieldRow& row, const Kit& t) {
  add_firing_boss<四眼孔雀>(root, row, t.forest_orb).球形子弹爆裂 = &t.burst;
}

void add_golem(GameObject& root, const FieldRow& row, const Kit& t) {
  add_firing_boss<远古魔像>(root, row, t.forest_orb).蓝色地火 = &t.ground_fire;
}

void add_reaper(GameObject& root, const FieldRow& row, const Kit& t) {
  auto& b = add_firing_boss<荒野死神>(root, row, t.forest_orb);
  b.恶鬼降临 = &t.descent;
  b.阴风阵阵 = &t.gust;
}

void add_azure_dragon(GameObject& root, const FieldRow& row, const Kit& t) {
  // The lairs' bosses take the lair orb, the forest's the forest orb; both carry the same bullet
  // speed, set in add_firing_boss.
  auto& b = add_firing_boss<千年青龙>(root, row, t.lair_orb);
  b.火球术 = &t.fireball;
  b.火球术速度 = kFireballForce;
  b.火球术角度 = kFireballAngle;
}

void add_one_eyed_demon(GameObject& root, const FieldRow& row, const Kit& t) {
  auto& b = add_firing_boss<独眼恶魔>(root, row, t.lair_orb);
  ObjectRef laser = root.scene().create("激光", {}, root.ref());
  laser->layer = kLayerEnemyBullet;
  // The circle becomes a box reaching forward from the boss. Half of kLaserLength as extent and
  // the same half as offset make it run from 0 to kLaserLength: with a length of 10, the centre is
  // at 5 and the box covers 0 to 10.
  auto& beam = add_circle(*laser, kLayerEnemyBullet, 0);
  beam.shape = engine::AreaShape::box;
  beam.half_extents = {kLaserLength * 0.5f, kLaserHalfWidth};
  beam.offset = {kLaserLength * 0.5f, 0};
  {  // the beam's picture, from the eye along the area
    ObjectRef beam_picture = root.scene().create("光束", {}, laser);
    // Position and scale repeat the box's measures, with full sizes where the box has halves, so
    // that the picture covers the area that strikes. Change them together.
    beam_picture->transform.position = {kLaserLength * 0.5f, 0, 0};
    beam_picture->transform.scale = {kLaserLength, kLaserHalfWidth * 2};
    add_sprite(*beam_picture, "skill_laser", {1, 0.2f, 0.3f, 0.85f}, 33);
    // Aimed, then harmful: until its window opens the player sees where it will strike.
    beam_picture->get_component<engine::SpriteRenderer>()->warning_seconds =
        kLaserFireAt - kLaserAimAt;
  }
  laser->add_component<engine::SoundSource>().clip = "boss_laser";
  auto& l = laser->add_component<独眼恶魔技能_激光>();
  l.所属BOSS.set(root.ref());
  l.子弹伤害百分比 = kLaserRatio;
  l.au = engine::ref_of(*laser->get_component<engine::SoundSource>());
  // The last argument keeps the clip from starting here: the laser waits inactive until it is
  // wanted, and its three moments count from the start of the clip, not from the boss's creation.
  animate(
      *laser, kLaserState, l,
      {{"判断玩家位置", &独眼恶魔技能_激光::判断玩家位置},
       {"显示攻击帧", &独眼恶魔技能_激光::显示攻击帧},
       {"隐藏此技能", &独眼恶魔技能_激光::隐藏此技能}},
      {{"判断玩家位置", kLaserAimAt}, {"显示攻击帧", kLaserFireAt}, {"隐藏此技能", kLaserHideAt}},
      false);
  // Switched off only after its components, sound and events are in place; the boss keeps the
  // reference, since a search might not find an inactive object.
  laser->set_active(false);
  b.激光 = laser;
}

void add_demon_gate(GameObject& root, const FieldRow& row, const Kit& t) {
  add_firing_boss<恶魔之门>(root, row, t.lair_orb);
}

void add_paladin(GameObject& root, const FieldRow& row, const Kit&) {
  // The Paladin gets the walk and reach alone, without an orb bullet, and so does not go through
  // add_firing_boss. Its animator has to exist before the boss can be given a reference to it.
  auto& b = add_walker<圣骑士>(root, row);
  auto& ani = root.add_component<engine::Animator>();
  ani.add_clip({kPaladinState, 1.0f, true, {}, {}});
  ani.play(kPaladinState);
  b.ani = engine::ref_of(ani);
}

std::string check_field_kinds(std::span<const FieldKindRow> rows) {
  return check_rows("kFieldKinds", rows,
                    [](TableCheck& check, const FieldKindRow& row) {
                      // fill_forest writes through both member pointers for every kind without
                      // testing them, so a row lacking either is reported here.
                      check.require(row.template_field && row.cap_field,
                                    "place in the forest manager");
                    })
      .problems();
}

std::string check_field_bosses(std::span<const FieldBossRow> rows) {
  // The check is kept rather than read at once, so that the count per lair below adds its problems
  // to those of the single rows.
  TableCheck check = check_rows("kFieldBosses", rows, [](TableCheck& check, const FieldBossRow& b) {
    const world::Zone& z = world::zone(b.zone);
    // A spawn point is asked only of forest bosses; a lair's boss may leave both fields null,
    // because its place comes from the zone.
    if (z.kind == world::ZoneKind::forest && (!b.spawn || !b.spawn_field))
      check.problem("a forest boss without its spawn point");
    if (z.kind != world::ZoneKind::forest && z.kind != world::ZoneKind::lair)
      check.problem("lives in " + std::string(z.key) + ", neither the forest nor a lair");
  });
  for (const world::Zone& lair : world::kLairs) {
    int bosses = 0;
    // Each comparison adds 0 or 1. Both a count of 0 and one of 2 are reported: boss_of would fall
    // back to the table's first boss in the one case and pass over the second boss in the other.
    for (const FieldBossRow& b : rows) bosses += b.zone == lair.id;
    if (bosses != 1)
      check.table_problem(std::to_string(bosses) + " bosses in the lair " + lair.key +
                          ", which has room for one");
  }
  return check.problems();
}

std::span<const char* const> later_texts() {
  // These are pieces of messages rather than whole ones: the countdown's number changes, so its
  // entry lists all ten digits. The array is static because the returned span only points at it.
  static constexpr const char* kTexts[] = {
      "你已经到达了塔顶!",    "材料不足！门票：金币，一颗",
      "0123456789秒后重生！", 远古遗迹管理器::kRespawned,
      炼狱管理器::kRespawned, "恶魔之门奖励：额外生命值攻击力魔法值速度+",
      " · 战斗中可挑战",      "魔矿石星之痕"};
  return kTexts;
}

void fill_forest(engine::Scene& scene, const world::Zone& z) {
  const Kit& t = kit();
  auto& forest = managers(scene)->add_component<星夜森林野怪管理器>();
  forest.最上 = named(scene, scene_names::kForestTopLine);
  forest.中1 = named(scene, scene_names::kForestMiddleLine1);
  forest.中2 = named(scene, scene_names::kForestMiddleLine2);
  forest.最下 = named(scene, scene_names::kForestBottomLine);
  forest.左 = named(scene, scene_names::kForestLeftEnd);
  forest.右 = named(scene, scene_names::kForestRightEnd);
  for (std::size_t i = 0; i < kFieldBosses.size(); ++i)
    if (kFieldBosses[i].zone == z.id) {
      forest.*kFieldBosses[i].spawn_field = named(scene, kFieldBosses[i].spawn);
      forest.野怪boss.push_back(&t.bosses[i]);
    }
  for (std::size_t i = 0; i < kFieldKinds.size(); ++i) {
    // Each row names the two manager fields it fills: the mushroom's template and its cap of 40,
    // the werewolf's and 30, the ghoul's and 20. A new kind needs its own pair of fields, or it
    // overwrites another's.
    forest.*kFieldKinds[i].template_field = &t.kinds[i];
    forest.*kFieldKinds[i].cap_field = kFieldKinds[i].cap;
  }
}

void fill_ancient_ruins(engine::Scene& scene, const world::Zone& z) {
  fill_resting_lair(scene, z, &远古遗迹管理器::千年青龙, kAncientRuinsRest,
                    &远古遗迹管理器::前往远古遗迹, "前往远古遗迹", &LairStatusLabel::ruins);
}

void fill_purgatory(engine::Scene& scene, const world::Zone& z) {
  fill_resting_lair(scene, z, &炼狱管理器::独眼恶魔, kPurgatoryRest, &炼狱管理器::前往炼狱,
                    "前往炼狱", &LairStatusLabel::purgatory);
}

void fill_trial_tower(engine::Scene& scene, const world::Zone& z) {
  // The Trial Tower's manager also holds the hero's damage reduction; one may already exist.
  auto* tower = scene.find_component<试炼之塔管理器>();
  // Reusing a manager that is already there leaves a single one in charge of the damage reduction;
  // the fields below are set on it either way.
  if (!tower) tower = &managers(scene)->add_component<试炼之塔管理器>();
  tower->player = named(scene, scene_names::kHero);
  tower->圣骑士 = &boss_of(z.id);
  tower->基础血量 = kTrialTowerBaseHp;
  tower->基础攻击 = kTrialTowerBaseAtk;
  tower->复活点 = named(scene, z.boss_spawn);
  tower->神话星石 = &scene.records().get<Item_SO>(kTrialTowerStone.key);
  if (const std::optional<LairEntryUi> e = add_entry(scene, z)) {
    tower->魔法师协会面板 = e->panel;
    town::bind_button(e->button, *tower, &试炼之塔管理器::前往试炼之塔, "前往试炼之塔");
    warn_below_level(scene, z, *e);
    // The manager gets the button's own text, not the status line, so it can show the layer there.
    tower->按钮信息 = e->caption();
  }
}

void fill_death_abyss(engine::Scene& scene, const world::Zone& z) {
  auto& abyss = managers(scene)->add_component<死亡深渊管理器>();
  abyss.player = named(scene, scene_names::kHero);
  abyss.恶魔之门 = &boss_of(z.id);
  abyss.复活点 = named(scene, z.boss_spawn);
  if (const std::optional<LairEntryUi> e = add_entry(scene, z)) {
    abyss.魔法师协会面板 = e->panel;
    town::bind_button(e->button, abyss, &死亡深渊管理器::前往死亡深渊, "前往死亡深渊");
    warn_below_level(scene, z, *e);
    abyss.按钮信息 = e->caption();
  }
}

void build_forest_and_lairs(engine::Scene& scene) {
  // Must come before the loop, since the fill functions add their managers to this object. Zones
  // with no fill function are passed over.
  scene.create(kManagers);
  for (const world::Zone& z : world::kZones)
    if (z.fill) z.fill(scene, z);
}

}  // namespace ck::forest
