// The effect templates of the hero's skills: the thunderstorm's circle, the purple meteor's
// burning ground, the shockwave's flying arc and the rage's aura. The storm and the meteor end
// when their animation calls damage_Self.
#include <string>

#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/bodies.hpp"
#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "engine/trigger_area.hpp"
#include "scene/layers.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/purple_meteor.hpp"
#include "skills/rage.hpp"
#include "skills/shockwave.hpp"
#include "skills/thunderstorm.hpp"

namespace ck::town {

using engine::Color;
using engine::GameObject;
using engine::Template;

namespace {

// Holds four builders, each of which turns a bare GameObject into one skill's effect: a disc
// sprite, the skill's own component with its record, and, where the skill needs them, a trigger
// area, a sound, a body or a one-shot animation. make_skill_templates just stores the builders.
// Each looks up its record in the scene its root belongs to, so the templates are not tied to one
// scene.
constexpr float kSkillSoundSeconds = 1.0f;

// Returns a reference whose address the effects keep, so the record has to outlive them.
ActiveSkill_SO& record(GameObject& root, const char* name) {
  return root.scene().records().get<ActiveSkill_SO>(name);
}

// A round sprite `diameter` across, under the monsters or over them.
void add_disc_sprite(GameObject& o, const std::string& name, Color tint, float diameter,
                     int order) {
  auto& sprite = o.add_component<engine::SpriteRenderer>();
  sprite.sprite = name;
  sprite.color = tint;
  sprite.sorting_order = order;
  // The scale is the diameter itself, which treats the sprite as one unit across: a radius of 3 is
  // passed as 2 * 3 and gives a scale of 6.
  o.transform.scale = {diameter, diameter};
}

void add_skill_area(GameObject& o, float radius) {
  // The object and its TriggerArea each have a layer of their own, and both are set.
  o.layer = kLayerSkill;
  auto& area = o.add_component<engine::TriggerArea>();
  area.layer = kLayerSkill;
  area.radius = radius;
}

engine::Ref<engine::SoundSource> add_sound(GameObject& o, const char* clip) {
  auto& sound = o.add_component<engine::SoundSource>();
  sound.clip = clip;
  sound.length = kSkillSoundSeconds;
  return engine::ref_of(sound);
}

// An animation that plays once and calls damage_Self at its end.
template <class Effect>
void end_by_animation(GameObject& root, Effect& effect, const char* state, float seconds) {
  auto& animator = root.add_component<engine::Animator>();
  // The event time equals the clip's length, so the call comes at the very end. The event's name
  // must match the one bound below, and the clip has to be added before play() names its state.
  animator.add_clip(engine::AnimationClip{state, seconds, false, {{seconds, "damage_Self"}}, ""});
  animator.bind_method("damage_Self", effect, &Effect::damage_Self);
  animator.play(state);
}

void build_thunderstorm(GameObject& root) {
  // The sprite's width and the area's radius come from the same constant, which keeps the drawn
  // circle and the hit circle in step.
  add_disc_sprite(root, "effect_storm", {0.55f, 0.75f, 1.0f, 0.75f}, 2 * kStormRadius, 15);
  add_skill_area(root, kStormRadius);
  auto& storm = root.add_component<Active_10_Self>();
  storm.每级伤害百分比 = kStormRatioPerLevel;
  storm.雷暴 = &record(root, skill_records::k雷暴);
  storm.skill_audio = add_sound(root, "skill_storm");
  end_by_animation(root, storm, "雷暴", kStormSeconds);
}

void build_purple_meteor(GameObject& root) {
  add_disc_sprite(root, "effect_meteor", {0.75f, 0.35f, 1.0f, 0.7f}, 2 * kMeteorRadius, 15);
  add_skill_area(root, kMeteorRadius);
  auto& meteor = root.add_component<Active_11_Self>();
  meteor.计时器 = kMeteorTimerStart;
  meteor.间隔时间 = kMeteorInterval;
  meteor.每级伤害百分比 = kMeteorRatioPerLevel;
  meteor.紫流星 = &record(root, skill_records::k紫流星);
  meteor.skill_audio = add_sound(root, "skill_meteor");
  end_by_animation(root, meteor, "紫流星", kMeteorSeconds);
}

void build_shockwave(GameObject& root) {
  add_disc_sprite(root, "effect_shockwave", {0.5f, 1.0f, 0.9f, 0.9f}, 2 * kShockwaveHalfExtents.x,
                  35);
  root.layer = kLayerSkill;
  // The wave needs a box, so it sets up its own area instead of calling add_skill_area, which
  // gives a radius. The body takes the half height as its radius.
  auto& area = root.add_component<engine::TriggerArea>();
  area.layer = kLayerSkill;
  area.shape = engine::AreaShape::box;
  area.half_extents = kShockwaveHalfExtents;
  root.add_component<engine::Body>().radius = kShockwaveHalfExtents.y;
  auto& wave = root.add_component<Active_12_Self>();
  wave.冲击波 = &record(root, skill_records::k冲击波);
  wave.每级攻击提升百分比 = kShockwaveRatioPerLevel;
  wave.skill_audio = add_sound(root, "skill_shockwave");
}

// The aura has no area, sound or animation; nothing built here times its end.
void build_rage(GameObject& root) {
  add_disc_sprite(root, "effect_rage", {1.0f, 0.35f, 0.2f, 0.6f}, kRageAuraSize, 9);
  root.add_component<Active_13_self>().狂怒 = &record(root, skill_records::k狂怒);
}

}  // namespace

void make_skill_templates(DefaultTemplates& t) {
  // The casters keep pointers to these members of the default templates, so they must stay in
  // place once the skills are built.
  t.thunderstorm = Template{"雷暴", build_thunderstorm, {}, true};
  t.purple_meteor = Template{"紫流星", build_purple_meteor, {}, true};
  t.shockwave = Template{"冲击波", build_shockwave, {}, true};
  t.rage = Template{"狂怒", build_rage, {}, true};
}

}  // namespace ck::town
