#include "scene/forest_and_lairs.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "economy/item_on_world.hpp"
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
#include "scene/forest_tuning.hpp"
#include "scene/layers.hpp"
#include "scene/object_builders.hpp"
#include "scene/town_tuning.hpp"
#include "scene/ui_builders.hpp"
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
    clip.length = std::max(clip.length, time);
    clip.events.push_back({time, method});
  }
  ani.add_clip(clip);
  for (const auto& [name, method] : methods) ani.bind_method(name, component, method);
  if (play) ani.play(state);
}

struct Templates {
  Template pickups[7];  // by the material names below
  Template mushroom, werewolf, ghoul;
  Template peacock, golem, reaper;
  Template burst, ground_fire, descent, gust;
  Template dragon, demon, gate, paladin;
  Template fireball;
  Template forest_orb, lair_orb;  // the forest's and the lairs' bosses' orb bullets
};

constexpr const char* kPickupItems[7] = {"魔矿石",   "普通星石", "稀有星石", "史诗星石",
                                         "传说星石", "神话星石", "星之痕"};

// The pickups' colours: ore teal; the star stones white, blue, purple, orange and red from common
// to mythic; the star mark pink.
constexpr Color kPickupTints[7] = {
    {0.3f, 0.85f, 0.8f, 1}, {0.92f, 0.92f, 0.9f, 1}, {0.35f, 0.6f, 1, 1}, {0.75f, 0.4f, 1, 1},
    {1, 0.65f, 0.2f, 1},    {1, 0.3f, 0.3f, 1},      {1, 0.6f, 0.85f, 1}};

const Template* pickup(const Templates& t, const char* item) {
  if (!item) return nullptr;
  for (int i = 0; i < 7; ++i)
    if (std::string(kPickupItems[i]) == item) return &t.pickups[i];
  return nullptr;
}

// What every field monster and boss carries: its numbers, its walk's agent, its body area, its
// health bar, its patrol range and its death drops.
void build_field_monster(GameObject& root, const Templates& t, const FieldMonsterNumbers& n,
                         const DropNumbers& drops, float patrol, const char* sprite, Color tint,
                         float scale) {
  root.tag = "Enemy";
  root.layer = kLayerEnemy;
  add_circle(root, kLayerEnemy, n.radius);
  add_sprite(root, sprite, tint, 20);
  root.transform.scale = {scale, scale};
  auto& agent = root.add_component<engine::NavAgent>();
  agent.speed = n.speed;
  agent.radius = n.radius;
  auto& attrs = root.add_component<怪物属性>();
  attrs.mon_hp = attrs.mon_maxhp = n.hp;
  attrs.mon_atk = n.atk;
  attrs.mon_atk_speed = n.atk_seconds;
  attrs.drop_exp = n.exp;
  attrs.drop_coin = n.coin;
  attrs.drop_skill = n.skill;
  ObjectRef bar = root.scene().create("血条", {}, root.ref());
  bar->add_component<engine::UiRect>().size_delta = {60, 8};
  auto& slider = bar->add_component<engine::Slider>();
  slider.interactable = false;
  slider.set_value_without_notify(1);
  attrs.血条 = engine::ref_of(slider);
  ObjectRef range = root.scene().create("巡逻范围", {}, root.ref());
  range->layer = kLayerEnemySensing;
  add_circle(*range, kLayerEnemySensing, patrol);
  range->add_component<野怪巡逻范围>().怪物自身 = root.ref();
  auto& death = root.add_component<野怪死亡时>();
  death.范围 = kDropSpread;
  death.item_1 = pickup(t, drops.item_1);
  death.pro_1 = drops.pro_1;
  death.item_2 = pickup(t, drops.item_2);
  death.pro_2 = drops.pro_2;
  death.item_3 = pickup(t, drops.item_3);
  death.pro_3 = drops.pro_3;
}

template <class Boss>
Boss& add_boss(GameObject& root, const FieldMonsterNumbers& n) {
  auto& boss = root.add_component<Boss>();
  boss.攻击距离 = n.reach * n.reach;
  return boss;
}

Templates make_templates() {
  Templates t;
  for (int i = 0; i < 7; ++i) {
    const char* item = kPickupItems[i];
    t.pickups[i] = Template{std::string(item) + "_掉落",
                            [item, tint = kPickupTints[i]](GameObject& root) {
                              root.layer = kLayerZone;
                              add_circle(root, kLayerZone, kPickupRadius);
                              add_sprite(root, std::string("pickup_") + item, tint, 15);
                              root.add_component<ItemOnWorld>().item =
                                  &root.scene().records().get<Item_SO>(item);
                            },
                            {},
                            true};
  }
  auto kind = [&t](const char* name, const FieldMonsterNumbers& n, const DropNumbers& d,
                   const char* sprite, Color tint) {
    return Template{name,
                    [&t, n, d, sprite, tint](GameObject& root) {
                      build_field_monster(root, t, n, d, kFieldPatrolRadius, sprite, tint, 1.0f);
                      root.add_component<野怪脚本>().攻击距离 = n.reach * n.reach;
                    },
                    {},
                    true};
  };
  t.mushroom = kind("蘑菇怪", kMushroom, kMushroomDrops, "monster_m3", {0.8f, 0.5f, 0.9f, 1});
  t.werewolf = kind("野怪狼人", kWerewolf, kWerewolfDrops, "monster_m12", {0.6f, 0.5f, 0.4f, 1});
  t.ghoul = kind("森林恶鬼", kForestGhoul, kForestGhoulDrops, "monster_m21", {0.4f, 0.8f, 0.6f, 1});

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
                             animate(root, "地火", f, {{"damage_Self", &远古魔像技能::damage_Self}},
                                     {{"damage_Self", kGroundFireSeconds}});
                           },
                           {},
                           true};
  t.descent = Template{"恶鬼降临",
                       [](GameObject& root) {
                         add_sprite(root, "skill_ghost_descent", {0.6f, 0.3f, 0.8f, 0.8f}, 36);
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
  t.peacock = Template{"四眼孔雀",
                       [&t](GameObject& root) {
                         build_field_monster(root, t, kPeacock, kPeacockDrops, kBossPatrolRadius,
                                             "boss_四眼孔雀", {0.3f, 0.7f, 1, 1}, 2.0f);
                         auto& b = add_boss<四眼孔雀>(root, kPeacock);
                         b.球形子弹 = &t.forest_orb;
                         b.球形子弹爆裂 = &t.burst;
                         b.bullet_speed = kBossBulletSpeed;
                       },
                       {},
                       true};
  t.golem = Template{"远古魔像",
                     [&t](GameObject& root) {
                       build_field_monster(root, t, kGolem, kGolemDrops, kBossPatrolRadius,
                                           "boss_远古魔像", {0.6f, 0.6f, 0.7f, 1}, 2.3f);
                       auto& b = add_boss<远古魔像>(root, kGolem);
                       b.球形子弹 = &t.forest_orb;
                       b.蓝色地火 = &t.ground_fire;
                       b.bullet_speed = kBossBulletSpeed;
                     },
                     {},
                     true};
  t.reaper = Template{"荒野死神",
                      [&t](GameObject& root) {
                        build_field_monster(root, t, kReaper, kReaperDrops, kBossPatrolRadius,
                                            "boss_荒野死神", {0.4f, 0.3f, 0.5f, 1}, 2.2f);
                        auto& b = add_boss<荒野死神>(root, kReaper);
                        b.球形子弹 = &t.forest_orb;
                        b.恶鬼降临 = &t.descent;
                        b.阴风阵阵 = &t.gust;
                        b.bullet_speed = kBossBulletSpeed;
                      },
                      {},
                      true};

  t.fireball = Template{"火球术",
                        [](GameObject& root) {
                          root.layer = kLayerEnemyBullet;
                          add_circle(root, kLayerEnemyBullet, 0.7f);
                          add_sprite(root, "skill_fireball", {1, 0.5f, 0.1f, 1}, 32);
                          root.add_component<engine::Body>().radius = 0.7f;
                          auto& f = root.add_component<千年青龙_火球术>();
                          f.子弹伤害百分比 = kFireballRatio;
                          f.存在时间 = kFireballSeconds;
                        },
                        {},
                        true};
  t.dragon =
      Template{"千年青龙",
               [&t](GameObject& root) {
                 build_field_monster(root, t, kAzureDragon, kLairBossDrops, kBossPatrolRadius,
                                     "boss_千年青龙", {0.2f, 0.7f, 0.6f, 1}, 2.6f);
                 auto& b = add_boss<千年青龙>(root, kAzureDragon);
                 b.球形子弹 = &t.lair_orb;
                 b.火球术 = &t.fireball;
                 b.火球术速度 = kFireballForce;
                 b.火球术角度 = kFireballAngle;
                 b.bullet_speed = kBossBulletSpeed;
               },
               {},
               true};
  t.demon =
      Template{"独眼恶魔",
               [&t](GameObject& root) {
                 build_field_monster(root, t, kOneEyedDemon, kLairBossDrops, kBossPatrolRadius,
                                     "boss_独眼恶魔", {0.8f, 0.2f, 0.2f, 1}, 2.4f);
                 auto& b = add_boss<独眼恶魔>(root, kOneEyedDemon);
                 b.球形子弹 = &t.lair_orb;
                 b.bullet_speed = kBossBulletSpeed;
                 ObjectRef laser = root.scene().create("激光", {}, root.ref());
                 laser->layer = kLayerEnemyBullet;
                 auto& beam = add_circle(*laser, kLayerEnemyBullet, 0);
                 beam.shape = engine::AreaShape::box;
                 beam.half_extents = {kLaserLength * 0.5f, kLaserHalfWidth};
                 beam.offset = {kLaserLength * 0.5f, 0};
                 {  // the beam's picture, from the eye along the area
                   ObjectRef beam_picture = root.scene().create("光束", {}, laser);
                   beam_picture->transform.position = {kLaserLength * 0.5f, 0, 0};
                   beam_picture->transform.scale = {kLaserLength, kLaserHalfWidth * 2};
                   add_sprite(*beam_picture, "skill_laser", {1, 0.2f, 0.3f, 0.85f}, 33);
                 }
                 laser->add_component<engine::SoundSource>();
                 auto& l = laser->add_component<独眼恶魔技能_激光>();
                 l.所属BOSS.set(root.ref());
                 l.子弹伤害百分比 = kLaserRatio;
                 l.au = engine::ref_of(*laser->get_component<engine::SoundSource>());
                 animate(*laser, kLaserState, l,
                         {{"判断玩家位置", &独眼恶魔技能_激光::判断玩家位置},
                          {"显示攻击帧", &独眼恶魔技能_激光::显示攻击帧},
                          {"隐藏此技能", &独眼恶魔技能_激光::隐藏此技能}},
                         {{"判断玩家位置", kLaserAimAt},
                          {"显示攻击帧", kLaserFireAt},
                          {"隐藏此技能", kLaserHideAt}},
                         false);
                 laser->set_active(false);
                 b.激光 = laser;
               },
               {},
               true};
  t.gate = Template{"恶魔之门",
                    [&t](GameObject& root) {
                      build_field_monster(root, t, kDemonGate, kLairBossDrops, kBossPatrolRadius,
                                          "boss_恶魔之门", {0.5f, 0.1f, 0.4f, 1}, 2.6f);
                      auto& b = add_boss<恶魔之门>(root, kDemonGate);
                      b.球形子弹 = &t.lair_orb;
                      b.bullet_speed = kBossBulletSpeed;
                    },
                    {},
                    true};
  t.paladin = Template{"圣骑士",
                       [&t](GameObject& root) {
                         build_field_monster(root, t, kPaladin, kLairBossDrops, kBossPatrolRadius,
                                             "boss_圣骑士", {1, 0.9f, 0.5f, 1}, 2.0f);
                         auto& b = add_boss<圣骑士>(root, kPaladin);
                         auto& ani = root.add_component<engine::Animator>();
                         ani.add_clip({kPaladinState, 1.0f, true, {}, {}});
                         ani.play(kPaladinState);
                         b.ani = engine::ref_of(ani);
                       },
                       {},
                       true};
  return t;
}

const Templates& templates() {
  static const Templates t = make_templates();
  return t;
}

ObjectRef named(engine::Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  return o ? o->ref() : ObjectRef{};
}

// The lairs' entries on the mage guild's panel, in its teleport column under the forest's: a
// button each and a status line under it. The Trial Tower's and the Death Abyss's buttons show
// their layer (their managers' 按钮信息); the Ancient Ruins' and Purgatory's lines their boss's
// rest.
struct LairEntries {
  ObjectRef buttons[4];
  engine::Ref<engine::Text> status[4];
};

LairEntries build_lair_entries(engine::Scene& scene, ObjectRef panel) {
  LairEntries e;
  constexpr float kColumn = 360, kFirstRow = -280, kRowStep = 84, kStatusBelow = 38;
  constexpr engine::Vec2 kButtonSize{320, 48}, kStatusSize{340, 24};
  const char* captions[4] = {"远古遗迹", "炼狱", "试炼之塔第0层", "死亡深渊第0层"};
  for (std::size_t i = 0; i < 4; ++i) {
    const float y = kFirstRow - kRowStep * static_cast<float>(i);
    e.buttons[i] = town::unbound_button(scene, scene_names::kLairButtons[i], panel, {0.5f, 1.0f},
                                        {kColumn, y}, kButtonSize, captions[i]);
    e.status[i] = town::label(scene, scene_names::kLairStatusLabels[i], panel, {0.5f, 1.0f},
                              {kColumn, y - kStatusBelow}, kStatusSize, "", 18);
  }
  e.status[2]->set_text(engine::format_fixed("门票：{0}金币+1神话星石", kTrialTowerCoins));
  e.status[3]->set_text("免费 · 每10层恶魔之门强度倍增");
  return e;
}

engine::Ref<engine::Text> caption_of(ObjectRef button) {
  auto* text = button->get_component_in_children<engine::Text>();
  return text ? engine::ref_of(*text) : engine::Ref<engine::Text>{};
}

}  // namespace

std::span<const char* const> later_texts() {
  static constexpr const char* kTexts[] = {
      "你已经到达了塔顶!",         "材料不足！门票：20000金币，一颗神话星石",
      "0123456789秒后重生！",      "远古遗迹BOOS:千年青龙已重生！",
      "炼狱BOOS:独眼恶魔已重生！", "恶魔之门奖励：额外生命值攻击力魔法值速度+",
      " · 战斗中可挑战",           "星夜森林四眼孔雀远古魔像荒野死神圣骑士魔矿石星之痕"};
  return kTexts;
}

void build_forest_and_lairs(engine::Scene& scene) {
  const Templates& t = templates();
  ObjectRef managers = scene.create("森林与巢穴");
  ObjectRef hero = named(scene, scene_names::kHero);

  auto& forest = managers->add_component<星夜森林野怪管理器>();
  forest.最上 = named(scene, scene_names::kForestTopLine);
  forest.中1 = named(scene, scene_names::kForestMiddleLine1);
  forest.中2 = named(scene, scene_names::kForestMiddleLine2);
  forest.最下 = named(scene, scene_names::kForestBottomLine);
  forest.左 = named(scene, scene_names::kForestLeftEnd);
  forest.右 = named(scene, scene_names::kForestRightEnd);
  forest.四眼孔雀复活点 = named(scene, scene_names::kForestBossSpawns[0]);
  forest.远古魔像复活点 = named(scene, scene_names::kForestBossSpawns[1]);
  forest.荒野死神复活点 = named(scene, scene_names::kForestBossSpawns[2]);
  forest.野怪boss = {&t.peacock, &t.golem, &t.reaper};
  forest.蘑菇怪 = &t.mushroom;
  forest.蘑菇怪上限 = kMushroomCap;
  forest.野怪狼人 = &t.werewolf;
  forest.野怪狼人上限 = kWerewolfCap;
  forest.森林恶鬼 = &t.ghoul;
  forest.森林恶鬼上限 = kForestGhoulCap;

  auto& ruins = managers->add_component<远古遗迹管理器>();
  ruins.player = hero;
  ruins.千年青龙 = &t.dragon;
  ruins.复活点 = named(scene, scene_names::kAncientRuinsBossSpawn);
  ruins.魔矿石 = &t.pickups[0];
  ruins.设置重生时间 = kAncientRuinsRest;

  auto& purgatory = managers->add_component<炼狱管理器>();
  purgatory.player = hero;
  purgatory.独眼恶魔 = &t.demon;
  purgatory.复活点 = named(scene, scene_names::kPurgatoryBossSpawn);
  purgatory.魔矿石 = &t.pickups[0];
  purgatory.设置重生时间 = kPurgatoryRest;

  auto& abyss = managers->add_component<死亡深渊管理器>();
  abyss.player = hero;
  abyss.恶魔之门 = &t.gate;
  abyss.复活点 = named(scene, scene_names::kDeathAbyssBossSpawn);

  // The Trial Tower's manager also holds the hero's damage reduction; one may already exist.
  auto* tower = scene.find_component<试炼之塔管理器>();
  if (!tower) tower = &managers->add_component<试炼之塔管理器>();
  {
    tower->player = hero;
    tower->圣骑士 = &t.paladin;
    tower->基础血量 = kTrialTowerBaseHp;
    tower->基础攻击 = kTrialTowerBaseAtk;
    tower->复活点 = named(scene, scene_names::kTrialTowerBossSpawn);
    tower->神话星石 = &scene.records().get<Item_SO>("神话星石");
  }

  // Each lair's entry on the mage guild's panel, which each manager hides after an entry.
  const ObjectRef panel = named(scene, scene_names::kMageGuildPanel);
  if (!panel.alive()) return;
  const LairEntries e = build_lair_entries(scene, panel);
  ruins.魔法师协会面板 = purgatory.魔法师协会面板 = tower->魔法师协会面板 = abyss.魔法师协会面板 =
      panel;
  town::bind_button(e.buttons[0], ruins, &远古遗迹管理器::前往远古遗迹, "前往远古遗迹");
  town::bind_button(e.buttons[1], purgatory, &炼狱管理器::前往炼狱, "前往炼狱");
  town::bind_button(e.buttons[2], *tower, &试炼之塔管理器::前往试炼之塔, "前往试炼之塔");
  town::bind_button(e.buttons[3], abyss, &死亡深渊管理器::前往死亡深渊, "前往死亡深渊");
  tower->按钮信息 = caption_of(e.buttons[2]);
  abyss.按钮信息 = caption_of(e.buttons[3]);
  const char* bosses[2] = {"千年青龙", "独眼恶魔"};
  for (std::size_t i = 0; i < 2; ++i) {
    auto& line = e.status[i]->game_object().add_component<LairStatusLabel>();
    line.text = e.status[i];
    line.boss = bosses[i];
  }
  e.status[0]->get_component<LairStatusLabel>()->ruins = engine::ref_of(ruins);
  e.status[1]->get_component<LairStatusLabel>()->purgatory = engine::ref_of(purgatory);
}

}  // namespace ck::forest
