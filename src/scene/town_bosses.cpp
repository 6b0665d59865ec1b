// The six wave bosses of the town with their skills, and the templates of what they fire and
// summon: orb bullets, the Cerberus's split copies, the Chimera's summons, the Goblin's scatter,
// the Commander's evil eye, the endless burst, the dragon's breath, doubles and new dragon, and
// the Marshal's half-moon slash and black ground fire.
#include <cstddef>
#include <string>

#include "common/table_check.hpp"
#include "engine/bodies.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "monsters/boss_skill_manager.hpp"
#include "monsters/cerberus.hpp"
#include "monsters/chimera.hpp"
#include "monsters/demon_commander.hpp"
#include "monsters/endless_boss.hpp"
#include "monsters/giant_goblin.hpp"
#include "monsters/great_dragon.hpp"
#include "monsters/marshal.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/orb_bullet.hpp"
#include "scene/layers.hpp"
#include "scene/object_builders.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"
#include "scene/wave_boss_table.hpp"

namespace ck::town {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Template;

namespace {

// The size of a full boss, shared by author_boss and the new dragon; copies, summons and doubles
// set sizes of their own or keep the default.
constexpr float kBossScale = 2.2f;

// `index` is a position in kWaveBosses, written as kCerberus, kDragon and so on. The same index
// picks the boss's bullet in BossTemplates::bullets, so the two must stay in step.
const WaveBossRow& row(int index) {
  return kWaveBosses[static_cast<std::size_t>(index)];
}

float wave_of(int index) {
  return static_cast<float>(row(index).wave);
}

// Health, attack and rewards on the boss curve; `share` scales health and attack (copies and
// summons), `reward_share` the rewards.
怪物属性& boss_numbers(GameObject& root, int index, float health_share, float attack_share,
                       float reward_share) {
  // The row's wave is the one input to the curve: health and attack come from boss_health and
  // boss_attack, while experience and coins grow in proportion to the wave. Skill points do not
  // depend on the wave, just on reward_share.
  const float w = wave_of(index);
  auto& attributes = root.add_component<怪物属性>();
  attributes.是波数怪物 = false;
  author_numbers(attributes, {boss_health(w) * health_share, boss_attack(w) * attack_share,
                              kBossAttackSeconds, kBossExperienceFactor * w * reward_share,
                              kBossCoinFactor * w * reward_share, kBossSkillPoints * reward_share});
  return attributes;
}

// Call boss_numbers first: build_walker gives the object what every monster carries, and
// attributes are kept only if they are already there.
void boss_body(GameObject& root, const DefaultTemplates& t, int index, float scale) {
  add_sprite(root, row(index).icon, row(index).tint, 25);
  root.transform.scale = {scale, scale};
  build_walker(root, t, kBossRadius, kBossReach, kBossSpeed);
}

// The breath: a hidden flame under a head that turns; the flame reaches along the head's -y axis.
ObjectRef build_breath(GameObject& dragon) {
  engine::Scene& scene = dragon.scene();
  ObjectRef head = scene.create("龙首", {}, dragon.ref());
  // The flame's centre lies half its length down the head's -y axis, so its near end is at the
  // head (-L/2 + L/2 = 0) and its far end at -L. Being the head's child, it swings round the
  // dragon as the head turns.
  ObjectRef flame = scene.create("火焰吐息", {0, -kBreathLength * 0.5f, 0}, head);
  // On this layer the flame meets the bodies of the hero and his clones, and neither the crystal
  // nor the towers.
  flame->layer = kLayerEnemyBullet;
  auto& area = flame->add_component<engine::TriggerArea>();
  area.shape = engine::AreaShape::box;
  area.half_extents = {kBreathHalfWidth, kBreathLength * 0.5f};
  add_sprite(*flame, "fire_breath", {1.0f, 0.55f, 0.15f, 0.85f}, 35);
  flame->transform.scale = {kBreathHalfWidth * 2, kBreathLength};
  auto& breath = flame->add_component<巨龙火焰吐息>();
  breath.speed = kBreathTurnRate;
  breath.所属BOSS = dragon.ref();
  breath.子弹伤害百分比 = kBreathRatio;
  breath.duration = kBreathSeconds;
  // The field is named for the dragon but takes the head; the dragon itself goes into 所属BOSS.
  breath.巨龙 = head;
  // The flame is built once along with its dragon and starts switched off; the skill component
  // holds the reference through which it can be reached.
  flame->set_active(false);
  return flame;
}

// Shared by the real dragon and the new one, which differ here in `kind` alone. Each call builds a
// breath of its own, while the bullets, double, new dragon and burst are pointers into `b`, so `b`
// must stay in place as long as any dragon uses them.
void dragon_skills(GameObject& root, const BossTemplates& b, Staste kind) {
  auto& s = root.add_component<巨龙_球形子弹技能>();
  s.状态 = kind;
  s.巨龙_球形子弹 = &b.bullets[kDragon];
  s.火焰吐息 = build_breath(root);
  s.魔龙分身 = &b.dragon_double;
  s.新巨龙 = &b.new_dragon;
  s.bullet_speed = row(kDragon).bullet_speed;
  s.无尽模式爆裂子弹 = &b.endless_burst;
}

// `split` is the template of the copies to split into, or null for a Cerberus that has none. The
// boss passes cerberus_copy and a copy passes null, which ends the chain after one generation.
void cerberus_skills(GameObject& root, const BossTemplates& b, const Template* split) {
  auto& s = root.add_component<地狱三头犬_球形子弹技能>();
  s.地狱三头犬_球形子弹 = &b.bullets[kCerberus];
  s.分裂的狱三头犬 = split;
  s.bullet_speed = row(kCerberus).bullet_speed;
  s.无尽模式爆裂子弹 = &b.endless_burst;
}

// The bullet shared by the six bosses and the endless burst: tint and damage ratio vary, while
// size, layer and boss type are the same for all. Speed is not set here; it is authored on the
// component that fires the bullet.
void orb_bullet(GameObject& root, Color tint, float ratio) {
  build_projectile(root, kLayerEnemyBullet, kBossBulletRadius, "orb_bullet", tint);
  auto& orb = root.add_component<球形子弹>();
  orb.boss_Type = Boss_Type::波数BOSS;
  orb.子弹伤害百分比 = ratio;
}

// The scatter gets no contact area here: the hitting is left to the bullets made from `bullet`.
// The component keeps that template's address, so a caller must pass one that outlives the
// scatter, as those in default_templates() do.
void scatter(GameObject& root, const Template& bullet, int num, float speed, Color tint) {
  add_sprite(root, "orb_scatter", tint, 15);
  root.transform.scale = {1.6f, 1.6f};
  auto& s = root.add_component<巨型哥布林_球形子弹爆裂>();
  s.球形子弹 = &bullet;
  s.num = num;
  s.bullet_speed = speed;
}

}  // namespace

void add_cerberus_skills(GameObject& root, const BossTemplates& b) {
  cerberus_skills(root, b, &b.cerberus_copy);
}

void add_chimera_skills(GameObject& root, const BossTemplates& b) {
  auto& s = root.add_component<合成兽_球形子弹技能>();
  s.合成兽_球形子弹 = &b.bullets[kChimera];
  s.召唤物 = &b.chimera_summon;
  s.bullet_speed = row(kChimera).bullet_speed;
  s.无尽模式爆裂子弹 = &b.endless_burst;
}

void add_goblin_skills(GameObject& root, const BossTemplates& b) {
  auto& s = root.add_component<巨型哥布林_球形子弹技能>();
  s.巨型哥布林_球形子弹 = &b.bullets[kGoblin];
  s.球形散弹 = &b.goblin_scatter;
  s.bullet_speed = row(kGoblin).bullet_speed;
}

// The evil eye goes into the summon field, and its own bullets come from the same
// bullets[kCommander] template as the Commander's.
void add_commander_skills(GameObject& root, const BossTemplates& b) {
  auto& s = root.add_component<恶魔统领_球形子弹技能>();
  s.恶魔统领_球形子弹 = &b.bullets[kCommander];
  s.召唤物 = &b.evil_eye;
  s.bullet_speed = row(kCommander).bullet_speed;
  s.无尽模式爆裂子弹 = &b.endless_burst;
}

void add_dragon_skills(GameObject& root, const BossTemplates& b) {
  dragon_skills(root, b, Staste::本体);
}

void add_marshal_skills(GameObject& root, const BossTemplates& b) {
  auto& s = root.add_component<魔王主帅_球形子弹技能>();
  s.魔王主帅_球形子弹 = &b.bullets[kMarshal];
  s.半月斩 = &b.half_moon_slash;
  // The field is named a speed, but the value it takes is a push per unit.
  s.半月斩弹道速度 = kSlashPushPerUnit;
  s.黑色地火 = &b.black_ground_fire;
  // This is the spread of the fires, not the size of one: each fire's own area is
  // kGroundFireRadius, set in the black_ground_fire template.
  s.黑色地火半径 = kGroundFireSpread;
  s.bullet_speed = row(kMarshal).bullet_speed;
  s.无尽模式爆裂子弹 = &b.endless_burst;
}

// The result here is an object whose problems() gives the text, unlike ck::content::check_rows,
// which returns the string itself.
std::string check_wave_bosses(std::span<const WaveBossRow> rows) {
  return check_rows("kWaveBosses", rows).problems();
}

// Builds a full boss in a fixed order: numbers with every share at 1, then the body, which keeps
// those numbers, then the skills through the row's factory. The factory receives t.bosses, the
// lasting set of templates that the skill components point into.
void author_boss(GameObject& root, const DefaultTemplates& t, int index) {
  boss_numbers(root, index, 1, 1, 1);
  boss_body(root, t, index, kBossScale);
  row(index).factory(root, t.bosses);
}

// The builders below look up default_templates() when an object is created instead of capturing
// `b`: `b` is a local returned by value, so a reference to it would not outlive this call.
BossTemplates make_boss_templates() {
  BossTemplates b;
  // Slot i holds the bullet of row i, which is what lets bullets[kGoblin] mean the Goblin's. The
  // builder captures i by value because it runs long after the loop has ended.
  for (std::size_t i = 0; i < kWaveBosses.size(); ++i)
    b.bullets[i] = Template{
        std::string(kWaveBosses[i].key) + "_球形子弹",
        [i](GameObject& root) { orb_bullet(root, kWaveBosses[i].bullet_tint, kBossBulletRatio); },
        {},
        true};

  b.cerberus_copy = Template{"分裂的狱三头犬",
                             [](GameObject& root) {
                               const DefaultTemplates& t = default_templates();
                               // The health share is passed again as the reward share, so a copy
                               // pays in proportion to its health: a share of 0.25 would give a
                               // quarter of the boss's health and a quarter of its rewards.
                               boss_numbers(root, kCerberus, kCerberusCopyHealthShare,
                                            kCerberusCopyAttackShare, kCerberusCopyHealthShare);
                               boss_body(root, t, kCerberus, kCerberusCopyScale);
                               cerberus_skills(root, t.bosses, nullptr);  // copies never split
                               root.add_component<无尽模式BOSS分身>();
                             },
                             {},
                             true};
  b.chimera_summon =
      Template{"合成兽_召唤物",
               [](GameObject& root) {
                 const DefaultTemplates& t = default_templates();
                 boss_numbers(root, kChimera, kChimeraSummonHealthShare, kChimeraSummonAttackShare,
                              kChimeraSummonHealthShare);
                 add_sprite(root, "chimera_summon", row(kChimera).tint, 22);
                 // A summon takes its health and attack from the boss curve but its radius and
                 // reach from the ordinary monsters, which is why boss_body is not used. It gets
                 // no boss skills either.
                 build_walker(root, t, kMonsterRadius, kMonsterReach, kChimeraSummonSpeed);
                 root.add_component<无尽模式BOSS分身>();
               },
               {},
               true};
  b.goblin_scatter =
      Template{"球形散弹",
               [](GameObject& root) {
                 scatter(root, default_templates().bosses.bullets[kGoblin], kGoblinScatterBullets,
                         kGoblinScatterSpeed, row(kGoblin).bullet_tint);
               },
               {},
               true};
  // The eye is a sprite and a firing component: it is given no attributes, health bar or area
  // here, unlike the Chimera's summon.
  b.evil_eye = Template{"恶魔之眼",
                        [](GameObject& root) {
                          add_sprite(root, "evil_eye", row(kCommander).bullet_tint, 28);
                          root.transform.scale = {1.4f, 1.4f};
                          auto& eye = root.add_component<恶魔统领_魔眼技能>();
                          eye.球形子弹 = &default_templates().bosses.bullets[kCommander];
                          eye.num = kEvilEyeBullets;
                          eye.bullet_speed = kEvilEyeBulletSpeed;
                        },
                        {},
                        true};
  // The burst has a bullet template of its own because its ratio, kEndlessBurstRatio, differs from
  // the bosses' kBossBulletRatio. Its red is repeated in endless_burst below, so change both
  // together.
  b.endless_bullet = Template{"无尽模式爆裂子弹_球形子弹",
                              [](GameObject& root) {
                                orb_bullet(root, {1.0f, 0.25f, 0.25f, 1}, kEndlessBurstRatio);
                              },
                              {},
                              true};
  b.endless_burst =
      Template{"无尽模式爆裂子弹",
               [](GameObject& root) {
                 scatter(root, default_templates().bosses.endless_bullet, kEndlessBurstBullets,
                         kEndlessBurstSpeed, {1.0f, 0.25f, 0.25f, 1});
               },
               {},
               true};
  b.dragon_double =
      Template{"魔龙分身",
               [](GameObject& root) {
                 // An attack share of 0 makes the double's attack boss_attack(w) * 0 = 0, while
                 // its health and rewards follow one common share.
                 boss_numbers(root, kDragon, kDragonDoubleHealthShare, 0, kDragonDoubleHealthShare);
                 add_sprite(root, "dragon_double", {1.0f, 0.7f, 0.35f, 0.7f}, 24);
                 root.transform.scale = {1.4f, 1.4f};
                 // build_enemy rather than build_walker: the double can be hit and shows a health
                 // bar, but gets neither the fighter's strike nor the walk to the crystal. Its
                 // movement speed is set on its own component.
                 build_enemy(root, default_templates(), kBossRadius);
                 root.add_component<魔龙分身>().speed = kDragonDoubleSpeed;
               },
               {},
               true};
  b.new_dragon = Template{"新巨龙",
                          [](GameObject& root) {
                            const DefaultTemplates& t = default_templates();
                            boss_numbers(root, kDragon, 1, 1, 1);
                            boss_body(root, t, kDragon, kBossScale);
                            // Calls dragon_skills directly because the route through
                            // add_dragon_skills would mark it 本体. Apart from this mark it is built
                            // like the dragon of author_boss, full rewards included.
                            dragon_skills(root, t.bosses, Staste::分身);
                          },
                          {},
                          true};
  b.half_moon_slash = Template{"半月斩",
                               [](GameObject& root) {
                                 build_projectile(root, kLayerEnemyBullet, kSlashRadius,
                                                  "half_moon_slash", {0.85f, 0.75f, 1.0f, 0.95f});
                                 root.transform.scale = {kSlashSize, kSlashSize};
                                 // The crescent: a box across the flight at its front, turning
                                 // with the slash.
                                 auto* area = root.get_component<engine::TriggerArea>();
                                 // build_projectile has already added an area, so the pointer is
                                 // set; that area is reshaped instead of adding a second one.
                                 area->shape = engine::AreaShape::box;
                                 area->half_extents = kSlashHalfExtents;
                                 // Shifted forward by its own half length, the box runs from 0 to
                                 // twice kSlashHalfExtents.x: with a half length of 0.5 it would
                                 // cover 0 to 1, leaving nothing behind the slash's origin.
                                 area->offset = {kSlashHalfExtents.x, 0};
                                 auto& slash = root.add_component<魔王主帅技能_半月斩>();
                                 slash.子弹伤害百分比 = kSlashRatio;
                                 slash.lifetime = kSlashSeconds;
                               },
                               {},
                               true};
  // The fire is assembled by hand rather than with build_projectile, as it stays where it is put
  // and needs no body. It shares the bullets' layer and therefore meets the hero and his clones.
  b.black_ground_fire = Template{"黑色地火",
                                 [](GameObject& root) {
                                   root.layer = kLayerEnemyBullet;
                                   add_sprite(root, "black_fire", {0.6f, 0.25f, 0.8f, 0.9f}, 8);
                                   root.transform.scale = {2.6f, 2.6f};
                                   add_circle(root, kLayerEnemyBullet, kGroundFireRadius);
                                   auto& fire = root.add_component<魔王主帅技能_黑色地火>();
                                   fire.子弹伤害百分比 = kGroundFireRatio;
                                   fire.lifetime = kGroundFireSeconds;
                                 },
                                 {},
                                 true};
  return b;
}

void build_boss_skills(engine::Scene& scene, Town& town) {
  // The launcher stands at the origin: its rings start straight up.
  auto& launcher = scene.create("BossSkillManager")->add_component<BossSkillManager>();
  // The hero is read when the link is run, not now, so he may be built after the launcher. Both
  // captures are references: the town and the launcher must still exist at that point.
  town.links.push_back([&town, &launcher] { launcher.player = town.hero; });
}

}  // namespace ck::town
