// The town's templates: toasts, effects, arrows, the tower bullet, the thirty wave monsters and
// the endless copies of the six wave bosses (whose making is in town_bosses.cpp).
#include <string>

#include "common/messages.hpp"
#include "defence/tower_bullet.hpp"
#include "engine/animation.hpp"
#include "engine/bodies.hpp"
#include "engine/nav_agent.hpp"
#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "hero/bow_arrow.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/monster_move.hpp"
#include "monsters/monster_point.hpp"
#include "scene/default_scene.hpp"
#include "scene/layers.hpp"
#include "scene/object_builders.hpp"
#include "scene/talent_tuning.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"
#include "scene/world_map.hpp"
#include "talents/crystal_arrow.hpp"
#include "talents/heavenly_sound.hpp"
#include "world/training_monster.hpp"

namespace ck {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Template;
using engine::Vec2;
using engine::Vec3;
using town::add_sprite;
using town::build_fighter;
using town::build_projectile;
using town::build_walker;

namespace {

// Toasts stand in the upper middle of the screen, one line each, in canvas units (1920 x 1080).
constexpr Vec3 kToastPosition{0.0f, 260.0f, 0.0f};
constexpr Vec2 kToastSize{900.0f, 64.0f};
constexpr int kToastFontSize = 36;
constexpr int kAnnouncementFontSize = 48;
// A toast's life runs from this start value to 2.5 s; the negative part is shown unfaded.
constexpr float kToastStartTime = -0.5f;
// Starting at -1 gives an announcement 3.5 s up to the 2.5 s end, the first second unfaded,
// against 3 s and half a second for a plain toast.
constexpr float kAnnouncementStartTime = -1.0f;
constexpr float kDamageNumberSeconds = 0.8f;
// Serves as both the clip's length and the time of its event, so the two stay together when it is
// changed.
constexpr float kLevelUpEffectSeconds = 1.0f;

// Shared by the plain toast and the announcement, which differ in font size, colour and start
// time.
void build_toast(GameObject& root, int font_size, Color color, float start_time) {
  auto& rect = root.add_component<engine::UiRect>();
  rect.size_delta = kToastSize;
  auto& group = root.add_component<engine::CanvasGroup>();
  // The toast lies over the interface, so it takes no input and lets clicks through to the buttons
  // beneath it.
  group.interactable = false;
  group.blocks_raycasts = false;
  // A dark band behind the words, so that they read over a panel as over the world.
  auto& band = root.add_component<engine::Image>();
  band.color = {0.04f, 0.05f, 0.08f, 0.72f};
  band.raycast_target = false;
  auto& label = root.add_component<engine::Text>();
  label.alignment = engine::TextAlign::middle_center;
  label.set_font_size(font_size);
  label.set_color(color);
  // Added last because it holds references to the label and the group made above, and its time
  // starts below zero to delay the fade.
  auto& toast = root.add_component<Text_Prefab>();
  toast.text = engine::ref_of(label);
  toast.canvasgroup = engine::ref_of(group);
  toast.time = start_time;
}

// Monster colours climb from green through yellow and red to violet with the type.
Color monster_tint(int n) {
  // Maps n from 1 to 30 onto t from 0 to 1: type 15 gives 14/29, about 0.48, and type 16 about
  // 0.52, so the two halves of the ramp split between them.
  float t = static_cast<float>(n - 1) / 29.0f;
  // Runs from (0.3, 0.9, 0.3) to (1.0, 0.8, 0.3) at t = 0.5, which is where the next line starts,
  // so the colour doesn't jump. The second half ends at (1.0, 0.1, 0.9).
  if (t < 0.5f) return Color{0.3f + 1.4f * t, 0.9f - 0.2f * t, 0.3f, 1};
  return Color{1.0f, 0.8f - 1.4f * (t - 0.5f), 0.3f + 1.2f * (t - 0.5f), 1};
}

// A training room's monster: no agent, so it stands where it appears and strikes a hero in reach.
void build_training_monster(GameObject& root, const DefaultTemplates& t,
                            const world::TrainingRoom& room) {
  const town::TrainingMonster& m = room.monster;
  auto& attributes = root.add_component<怪物属性>();
  author_numbers(attributes, m);
  root.add_component<Exp_Skill_Mon>();
  add_sprite(root, room.icon, room.tint, 20);
  root.transform.scale = {m.scale, m.scale};
  // The body radius grows with the room's scale, like the picture, while the reach is the same in
  // every room.
  build_fighter(root, t, town::kMonsterRadius * m.scale, town::kMonsterReach);
}

// Builds type n, counted from 1 to 30. The number picks the record type, the sprite, the tint and
// the speed.
void build_wave_monster(GameObject& root, const DefaultTemplates& t, int n) {
  auto& attributes = root.add_component<怪物属性>();
  attributes.是波数怪物 = true;
  // The enum counts from 0 while n counts from 1: m1 becomes value 0 and m30 becomes 29, the same
  // index its template has in wave_monsters.
  attributes.mon_Type = static_cast<Mon_type>(n - 1);
  attributes.drop_skill = town::kMonsterSkillPoints;
  add_sprite(root, "monster_m" + std::to_string(n), monster_tint(n), 20);
  // Types 1 to 10 walk at the slow speed and 11 to 30 at the fast one; radius and reach are the
  // same for all thirty.
  build_walker(root, t, town::kMonsterRadius, town::kMonsterReach,
               n <= 10 ? town::kMonsterSpeedSlow : town::kMonsterSpeedFast);
}

}  // namespace

namespace {

// Fills a local set that is returned by value, so no builder may keep a pointer to t. Those that
// need other templates call default_templates() when they run, which must be after this function
// has returned, since the set is still being initialised until then.
DefaultTemplates make_templates() {
  DefaultTemplates t;
  t.toast = Template{"mes_prefab",
                     [](GameObject& root) {
                       build_toast(root, kToastFontSize, {1, 1, 1, 1}, kToastStartTime);
                     },
                     kToastPosition, true};
  t.announcement = Template{
      "mes_skill_prefab",
      [](GameObject& root) {
        build_toast(root, kAnnouncementFontSize, {1.0f, 0.85f, 0.3f, 1}, kAnnouncementStartTime);
      },
      kToastPosition, true};
  t.damage_number = Template{"Damage_Font",
                             [](GameObject& root) {
                               auto& text = root.add_component<engine::WorldText>();
                               text.font_size = 0.6f;
                               text.sorting_order = 100;
                               root.add_component<Damage_Font>().des_time = kDamageNumberSeconds;
                             },
                             {},
                             true};
  t.level_up_effect = Template{
      "升级特效",
      [](GameObject& root) {
        add_sprite(root, "effect_level_up", {1, 0.9f, 0.4f, 1}, 50);
        auto& effect = root.add_component<升级特效>();
        auto& animator = root.add_component<engine::Animator>();
        // A single pass without looping, whose one event at the very end names damage_Self.
        animator.add_clip(engine::AnimationClip{
            "升级", kLevelUpEffectSeconds, false, {{kLevelUpEffectSeconds, "damage_Self"}}, ""});
        // The name must match the event's string in the clip exactly, as that is what ties the
        // event to the component. It is bound before play starts the clip.
        animator.bind_method("damage_Self", effect, &升级特效::damage_Self);
        animator.play("升级");
      },
      {},
      true};
  t.monster_death_effect = Template{"particle_mondie",
                                    [](GameObject& root) {
                                      add_sprite(root, "monster_death", {1, 1, 1, 0.8f}, 40);
                                      root.add_component<particle_mondie>();
                                    },
                                    {},
                                    true};
  t.arrow =
      Template{"bow_arrow",
               [](GameObject& root) {
                 build_projectile(root, kLayerArrow, town::kArrowRadius, "arrow", {1, 1, 1, 1});
                 root.add_component<Bow_Arrow>();
               },
               {},
               true};
  t.crystal_arrow = Template{"水晶箭",
                             [](GameObject& root) {
                               build_projectile(root, kLayerArrow, town::kArrowRadius,
                                                "crystal_arrow", {0.5f, 0.8f, 1, 1});
                               // The record is looked up by key in the scene the arrow is built
                               // in, so the arrow points at that scene's shared record.
                               root.add_component<水晶箭>().水晶箭SO =
                                   &root.scene().records().get<PassiveSkill_SO>("水晶箭");
                             },
                             {},
                             true};
  t.health_potion = Template{"血瓶",
                             [](GameObject& root) {
                               root.layer = kLayerZone;
                               town::add_circle(root, kLayerZone, town::kHealthPotionRadius);
                               add_sprite(root, "potion_health", {1, 0.3f, 0.35f, 1}, 20);
                               root.add_component<血瓶>();
                             },
                             {},
                             true};
  // Just a picture with no component of its own to move or end it, so that is left to whoever
  // creates it.
  t.aim_icon = Template{"aim_icon",
                        [](GameObject& root) {
                          add_sprite(root, "aim_icon", {1, 0.3f, 0.3f, 0.9f}, 60);
                        },
                        {},
                        true};
  t.tower_bullet = Template{"tower_bullet",
                            [](GameObject& root) {
                              build_projectile(root, kLayerArrow, town::kTowerBulletRadius,
                                               "tower_bullet", {1, 0.8f, 0.3f, 1});
                              root.add_component<BulletScript>().bullet_atk =
                                  town::kTowerBulletDamage;
                            },
                            {},
                            true};
  // Writes the skill slots of t through skill_effect; a row for which that returns null, such as
  // the void flame, is skipped.
  town::make_skill_templates(t);
  // The builder captures n by value because it runs after the loop has ended; a reference would
  // dangle.
  for (int n = 1; n <= 30; ++n) {
    t.wave_monsters[static_cast<std::size_t>(n - 1)] =
        Template{"m" + std::to_string(n),
                 [n](GameObject& root) { build_wave_monster(root, default_templates(), n); },
                 {},
                 true};
  }
  for (std::size_t i = 0; i < town::kWaveBosses.size(); ++i) {
    t.wave_bosses[i] = Template{town::kWaveBosses[i].key,
                                [i](GameObject& root) {
                                  town::author_boss(root, default_templates(), static_cast<int>(i));
                                },
                                {},
                                true};
  }
  for (std::size_t i = 0; i < world::kTrainingRooms.size(); ++i) {
    // Refers to the table's own element, which lasts as long as the program, so the builder may
    // capture it by reference. A local copy here would be gone by the time the builder runs.
    const world::TrainingRoom& room = world::kTrainingRooms[i].room;
    t.training_monsters[i] = Template{
        std::string(room.key) + "怪",
        [&room](GameObject& root) { build_training_monster(root, default_templates(), room); },
        {},
        true};
  }
  t.bosses = town::make_boss_templates();
  return t;
}

}  // namespace

// The set is built on the first call and stays at one address until the program ends, so callers
// may keep pointers to its members, as the skill manager does with the level-up effect.
const DefaultTemplates& default_templates() {
  static const DefaultTemplates templates = make_templates();
  return templates;
}

}  // namespace ck
