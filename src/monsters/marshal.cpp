/*
 * Throws the Marshal's slash and lights his ground fire, and gives both their own behaviour once
 * they exist. The Marshal creates the object and hands it a reference to himself; on contact the
 * object asks that reference for the damage. Each object schedules its own removal when it awakes.
 */
#include "monsters/marshal.hpp"

#include <optional>

#include "common/messages.hpp"
#include "engine/bodies.hpp"
#include "engine/diagnostics.hpp"
#include "monsters/endless_boss.hpp"

namespace ck {

namespace {

// Schedules `damage_Self` of a skill object after its lifetime.
template <class Skill>
void schedule_end(Skill& skill) {
  // The lifetime is read once, at awake, so a later change does not move the end.
  if (skill.lifetime > 0)
    skill.scene().invoke(skill, "damage_Self", skill.lifetime, [&skill] { skill.damage_Self(); });
}
}  // namespace

void 魔王主帅_球形子弹技能::boos_skill_2() {
  if (技能CD_2 < kSlashCooldown) return;
  技能CD_2 = 0;
  announce("半月斩");
  const std::optional<engine::Vec2> hero = hero_position();
  // The cooldown is already spent here, so a cast without a hero still waits the full time.
  if (!半月斩 || !hero) return;
  engine::ObjectRef slash = scene().instantiate(*半月斩, game_object().world_position());
  if (auto* skill = slash->get_component<魔王主帅技能_半月斩>()) skill->所属BOSS.set(object_ref());
  // Not normalised: a farther hero gets a faster slash.
  const engine::Vec2 toward = *hero - slash->position2();
  slash->transform.rotation = engine::angle_of(toward);
  // With a push of 2, a hero 3 right and 4 up gets a force of (6, 8), size 10; at twice the
  // distance it is 20.
  if (auto* body = slash->get_component<engine::Body>()) body->add_force(toward * 半月斩弹道速度);
}

void 魔王主帅_球形子弹技能::boos_skill_3() {
  if (技能CD_3 < kGroundFireCooldown) return;
  技能CD_3 = 0;
  const std::optional<engine::Vec2> hero = hero_position();
  if (!黑色地火 || !hero) return;
  // Each axis is drawn on its own, so the fire lands in a square: a radius of 2 allows about 2.83
  // at the corners.
  const float dx = scene().random().range(-黑色地火半径, 黑色地火半径);
  const float dy = scene().random().range(-黑色地火半径, 黑色地火半径);
  engine::ObjectRef fire = scene().instantiate(*黑色地火, {hero->x + dx, hero->y + dy, 0});
  if (auto* skill = fire->get_component<魔王主帅技能_黑色地火>()) skill->所属BOSS.set(object_ref());
}

void 魔王主帅_球形子弹技能::boos_skill_4() {
  endless_burst(*this, 技能CD_4, 无尽模式爆裂子弹);
}

void 魔王主帅技能_半月斩::awake() {
  schedule_end(*this);
}

void 魔王主帅技能_半月斩::on_trigger_enter(engine::ObjectRef other) {
  engine::GameObject* target = other.try_get();
  if (!target || target->tag != "Player") return;
  const std::optional<float> d = 所属BOSS.hit_damage(子弹伤害百分比);
  if (!d) return;
  hit_player(*target, *d);
  engine::diagnostic_log().write("aaa");
}

// Deals no damage, despite its name: it removes the slash.
void 魔王主帅技能_半月斩::damage_Self() {
  scene().destroy(object_ref());
}

void 魔王主帅技能_黑色地火::awake() {
  schedule_end(*this);
}

void 魔王主帅技能_黑色地火::update(float dt) {
  计时器 += dt;
}

void 魔王主帅技能_黑色地火::on_trigger_stay(engine::ObjectRef other) {
  engine::GameObject* target = other.try_get();
  if (!target || target->tag != "Player" || 计时器 < kHitSeconds) return;
  // Reset before the damage is known, so a hit without damage also uses up the half second.
  计时器 = 0;
  const std::optional<float> d = 所属BOSS.hit_damage(子弹伤害百分比);
  if (!d) return;
  hit_player(*target, *d);
  engine::diagnostic_log().write("造成了伤害");
}

void 魔王主帅技能_黑色地火::damage_Self() {
  scene().destroy(object_ref());
}

}  // namespace ck
