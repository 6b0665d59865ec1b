/*
 * Turns a volley request into bullets in flight. A public volley method works out a base
 * direction, fills the shared direction list through one of the free functions, and passes that
 * list to fire, which creates one bullet per entry, names its owner and starts it. Fans, straight
 * spreads and single skills need the hero and do nothing without him; a ring does not. The list is
 * reused between volleys, so it holds only the latest one.
 */
#include "monsters/boss_skill_manager.hpp"

#include <cmath>

#include "engine/bodies.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/orb_bullet.hpp"

namespace ck {

namespace {
// The ring's base direction points from the launcher to this world point.
constexpr engine::Vec2 kRingBasePoint{0, 1};
}  // namespace

void fan_directions(engine::Vec2 aim, int num, float angle, std::vector<engine::Vec2>& out) {
  out.clear();
  // Whole-number num / 2 sets the first offset: 4 bullets at 15 degrees get -30, -15, 0 and 15,
  // while 5 get -30 to 30 with the middle one straight at the aim.
  for (int i = 0; i < num; ++i)
    out.push_back(engine::rotated(aim, static_cast<float>(i - num / 2) * angle));
}

void straight_directions(engine::Vec2 aim, int num, std::vector<engine::Vec2>& out) {
  out.clear();
  for (int i = 0; i < num; ++i) {
    // The division comes first and the 1 is added last, so 5 bullets get 1, 73, 145, 217 and 289
    // degrees. A negative cosine mirrors the sideways part of the aim.
    const float theta = static_cast<float>(360 / num * i + 1) * engine::kRadiansPerDegree;
    out.push_back({aim.x * std::cos(theta), aim.y});
  }
}

void ring_directions(engine::Vec2 base, int num, std::vector<engine::Vec2>& out) {
  out.clear();
  // 360 / num is cut to a whole number before it is multiplied: 7 bullets turn by 0, 51, 102 and
  // so on up to 306 degrees.
  for (int i = 0; i < num; ++i)
    out.push_back(engine::rotated(base, static_cast<float>(360 / num * i)));
}

std::vector<engine::Vec2> fan_directions(engine::Vec2 aim, int num, float angle) {
  std::vector<engine::Vec2> out;
  fan_directions(aim, num, angle, out);
  return out;
}

std::vector<engine::Vec2> straight_directions(engine::Vec2 aim, int num) {
  std::vector<engine::Vec2> out;
  straight_directions(aim, num, out);
  return out;
}

std::vector<engine::Vec2> ring_directions(engine::Vec2 base, int num) {
  std::vector<engine::Vec2> out;
  ring_directions(base, num, out);
  return out;
}

void BossSkillManager::awake() {
  engine::claim_instance(instance, this);
}

void BossSkillManager::on_destroy() {
  engine::release_instance(instance, this);
}

bool BossSkillManager::aim_from(engine::Vec2 from, engine::Vec2& aim) const {
  const engine::GameObject* hero = player.try_get();
  if (!hero) return false;
  // The aim is written only when the hero exists, so callers must check the result before reading
  // it.
  aim = engine::normalized(hero->position2() - from);
  return true;
}

void BossSkillManager::fire(const engine::Template& go, const std::vector<engine::Vec2>& directions,
                            float speed, const engine::GameObject& trans, const BossOwner* owner) {
  // Read once before the loop, so the whole volley starts from a single point.
  const engine::Vec3 at = trans.world_position();
  BossOwner belongs_to;
  if (owner)
    belongs_to = *owner;
  else
    belongs_to.set(trans.ref());
  // By index: a creation hook that fired a volley of its own would refill the list.
  for (std::size_t i = 0; i < directions.size(); ++i) {
    // Copied before the bullet is created: the list passed in is directions_ itself, and a refill
    // during creation could leave a reference dangling.
    const engine::Vec2 d = directions[i];
    engine::ObjectRef bullet = scene().instantiate(go, at);
    if (auto* orb = bullet->get_component<球形子弹>()) {
      // The owner is set before the flight starts, so the bullet already knows its boss when 飞行
      // runs. Objects without this component are still created but get neither owner nor
      // direction.
      orb->所属BOSS = belongs_to;
      orb->飞行(d, speed);
    }
  }
}

void BossSkillManager::发射扇形散弹(const engine::Template& go, int num, float angle, float speed,
                                    const engine::GameObject& trans, const BossOwner* owner) {
  engine::Vec2 aim;
  if (num <= 0 || !aim_from(trans.position2(), aim)) return;
  fan_directions(aim, num, angle, directions_);
  fire(go, directions_, speed, trans, owner);
}

void BossSkillManager::发射直形散弹(const engine::Template& go, int num, float speed,
                                    const engine::GameObject& trans, const BossOwner* owner) {
  engine::Vec2 aim;
  if (num <= 0 || !aim_from(trans.position2(), aim)) return;
  straight_directions(aim, num, directions_);
  fire(go, directions_, speed, trans, owner);
}

void BossSkillManager::发射圆形散弹(const engine::Template& go, int num, float speed,
                                    const engine::GameObject& trans, const BossOwner* owner) {
  if (num <= 0) return;
  // Measured from the launcher's own object, not from `trans`: a launcher at (3, 1) gives the base
  // (-1, 0) wherever the firing boss stands.
  const engine::Vec2 base = engine::normalized(kRingBasePoint - game_object().position2());
  ring_directions(base, num, directions_);
  fire(go, directions_, speed, trans, owner);
}

void BossSkillManager::发射类技能(const engine::GameObject& monster_pos,
                                  const engine::Template& skill_prfab, float fly_speed) {
  engine::Vec2 aim;
  if (!aim_from(monster_pos.position2(), aim)) return;
  engine::ObjectRef skill = scene().instantiate(skill_prfab, monster_pos.world_position());
  // The body may sit on a child object. This path sets no owner, unlike fire.
  if (auto* body = skill->get_component_in_children<engine::Body>())
    body->add_force(aim * fly_speed);
}

}  // namespace ck
