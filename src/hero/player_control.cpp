#include "hero/player_control.hpp"

#include <cmath>

#include "common/skill_link.hpp"
#include "common/talent_link.hpp"
#include "engine/bodies.hpp"
#include "engine/input.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

using engine::GameObject;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

Vec3 normalized3(Vec3 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (len <= 1e-5f) return Vec3{};
  return Vec3{v.x / len, v.y / len, v.z / len};
}

// The unsigned angle in degrees between `v` and the up direction; 0 when `v` has no length.
float angle_from_up(Vec2 v) {
  float len = engine::length(v);
  if (len <= 1e-15f) return 0;
  float cosine = v.y / len;
  if (cosine > 1) cosine = 1;
  if (cosine < -1) cosine = -1;
  return std::acos(cosine) * kDegreesPerRadian;
}

}  // namespace

float arrow_turn_toward(Vec3 from, Vec3 to) {
  float a = angle_from_up(Vec2{to.x - from.x, to.y - from.y});
  float turn = 0;
  // Straight below: turned round. Straight above: as it is. Otherwise by the angle, to the side
  // of the target.
  if (to.x == from.x && to.y < from.y) turn += 180;
  if (to.x < from.x) turn += a;
  if (to.x > from.x) turn -= a;
  return turn;
}

void PlayerControl::fixed_update(float step) {
  player_move();
  攻击计时(step);
}

void PlayerControl::update(float) {
  弓旋转朝向目标();
}

void PlayerControl::player_move() {
  const engine::Input& input = scene().input();
  engine::Transform& t = game_object().transform;
  // A fixed distance per step while a key is held; opposite keys cancel, the last one sets the
  // facing.
  if (input.held(Key::W)) t.position.y += speed;
  if (input.held(Key::S)) t.position.y -= speed;
  if (input.held(Key::A)) {
    t.position.x -= speed;
    t.scale = Vec2{-1, 1};
  }
  if (input.held(Key::D)) {
    t.position.x += speed;
    t.scale = Vec2{1, 1};
  }
}

void PlayerControl::攻击计时(float step) {
  if (player_sta != Player_Sta::攻击) return;  // at rest the timer keeps what it gathered
  玩家攻击速度计时器 += step;
  const 人物属性* hero = 人物属性::instance;
  float interval = hero ? hero->p_total_speed : 0;
  if (玩家攻击速度计时器 < interval) return;
  // A target gone since the last step is replaced at the next one; the shot waits for it.
  if (!攻击目标.alive()) return;
  if (bool* shot = skill_normal_atk()) *shot = false;
  player_atking();
  玩家攻击速度计时器 = 0;  // the time beyond the interval is dropped
  if (bool* shot = skill_normal_atk()) *shot = true;
}

engine::ObjectRef PlayerControl::射出(const engine::Template& arrow, float push) {
  Vec3 from = game_object().world_position();
  engine::ObjectRef shot = scene().instantiate(arrow, from);
  GameObject* a = shot.try_get();
  GameObject* target = 攻击目标.try_get();
  if (!a || !target) return shot;
  Vec3 to = target->world_position();
  Vec3 dir = normalized3(Vec3{to.x - from.x, to.y - from.y, to.z - from.z});
  a->transform.rotation = arrow_turn_toward(from, to);
  if (engine::Body* body = a->get_component<engine::Body>())
    body->add_force(Vec2{dir.x, dir.y} * push);
  return shot;
}

void PlayerControl::player_atking() {
  if (bow_arrow) 射出(*bow_arrow, arrow_speed);
  talent_call(&TalentLink::add_crystal_arrow_layer);
  if (talent_flag(TalentFlag::神器被动_水晶箭_就绪)) 发射水晶箭();
  if (攻击目标.alive() && talent_flag(TalentFlag::奥术大师))
    talent_call(&TalentLink::arcane_master, 攻击目标);
}

void PlayerControl::发射水晶箭() {
  if (水晶箭) 射出(*水晶箭, 水晶箭速度);
}

void PlayerControl::弓旋转朝向目标() {
  GameObject* target = 攻击目标.try_get();
  GameObject* bow = 开弓.try_get();
  if (!target || !bow) return;
  Vec3 b = bow->world_position();
  Vec3 t = target->world_position();
  bow->transform.rotation = std::atan2(t.y - b.y, t.x - b.x) * kDegreesPerRadian + 弓旋转角度;
}

}  // namespace ck
