/*
 * Runs the dragon's fire breath, its summoned doubles and the gathering that can bring a new
 * dragon. MonsterMove calls the skills after a strike on the hero, and each skill checks its own
 * timer, while the gathering is judged from after_timers. Doubles and dragon share one counter: an
 * arriving double raises it and is destroyed, and the judgement reads it and sets it back to 0.
 * The breath is a child object that the skill shows and that hides itself.
 */
#include "monsters/great_dragon.hpp"

#include <optional>

#include "common/messages.hpp"
#include "engine/numbers.hpp"
#include "monsters/boss_common.hpp"
#include "monsters/endless_boss.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

namespace {
// The breath's head points along its local -y axis: the turn adds a quarter turn to the aim.
constexpr float kBreathFacing = 90;

// The share of the new dragon's template health for k arrived doubles; none for 0 or more than 4.
std::optional<float> gathering_share(std::int32_t k) {
  switch (k) {
    case 1:
      return 0.25f;
    case 2:
      return 0.5f;
    case 3:
      return 0.75f;
    case 4:
      return 1.0f;
    default:
      return std::nullopt;
  }
}

巨龙_球形子弹技能* scripted_dragon() {
  engine::GameObject* dragon = scripted_boss(ScriptedBoss::巨龙);
  return dragon ? dragon->get_component<巨龙_球形子弹技能>() : nullptr;
}

engine::Vec2 move_towards(engine::Vec2 from, engine::Vec2 to, float max_step) {
  const engine::Vec2 d = to - from;
  const float distance = engine::length(d);
  // Returning `to` itself lets the caller test arrival with ==. The zero test also keeps the
  // division below from dividing by 0. From (0,0) to (3,4) with a step of 1 the result is (0.6,
  // 0.8).
  if (distance <= max_step || distance == 0.0f) return to;
  return from + d / distance * max_step;
}
}  // namespace

void 巨龙_球形子弹技能::after_timers(float dt) {
  if (is_技能CD_3_1) 技能CD_3_1 += dt;
  分身集合();
}

void 巨龙_球形子弹技能::boos_skill_2() {
  if (技能CD_2 < kBreathCooldown) return;
  技能CD_2 = 0;
  if (engine::GameObject* breath = 火焰吐息.try_get()) breath->set_active(true);
  announce("火焰吐息！");
}

void 巨龙_球形子弹技能::boos_skill_3() {
  // The state test keeps a dragon marked 分身 from summoning doubles of its own.
  if (技能CD_3 < kDoublesCooldown || 状态 != Staste::本体) return;
  技能CD_3 = 0;
  const engine::Vec2 p = game_object().position2();
  if (魔龙分身) {
    for (engine::Vec2 at : {engine::Vec2{p.x, p.y + dis}, engine::Vec2{p.x, p.y - dis},
                            engine::Vec2{p.x + dis, p.y}, engine::Vec2{p.x - dis, p.y}})
      scene().instantiate(*魔龙分身, {at.x, at.y, 0});
  }
  技能CD_3_1 = 0;
  is_技能CD_3_1 = true;
  announce("伟大的龙族！");
}

void 巨龙_球形子弹技能::boos_skill_4() {
  endless_burst(*this, 技能CD_4, 无尽模式爆裂子弹);
}

void 巨龙_球形子弹技能::分身集合() {
  if (技能CD_3_1 < kGatheringSeconds || 状态 != Staste::本体 || !is_技能CD_3_1) return;
  // Cleared before judging, so one summons is judged once.
  is_技能CD_3_1 = false;
  const std::int32_t k = 魔龙分身存活数量;
  if (k == 0) {
    announce("可恶的人类！");
  } else if (const std::optional<float> share = gathering_share(k); share && 新巨龙) {
    engine::ObjectRef dragon = scene().instantiate(*新巨龙, game_object().world_position());
    if (auto* attributes = dragon->get_component<怪物属性>()) {
      // Health and maximum shrink together, so the health bar's ratio is unchanged: with three
      // arrivals 2000 becomes 1500. Attack is not scaled.
      attributes->mon_hp *= *share;
      attributes->mon_maxhp *= *share;
    }
    announce("颤抖吧！人类");
  }
  魔龙分身存活数量 = 0;
}

void 巨龙火焰吐息::update(float dt) {
  计时器 += dt;
  计时器2 += dt;
  engine::GameObject* head = 巨龙.try_get();
  if (计时器2 >= duration) {
    计时器2 = 0;
    if (head) head->transform.rotation = 0;
    game_object().set_active(false);
  }
  const std::optional<engine::Vec2> hero = hero_position();
  if (!head || !hero) return;
  // An aim of 0 degrees gives 90, which turns a head pointing along -90 to 0.
  const float target = engine::angle_of(*hero - head->position2()) + kBreathFacing;
  head->transform.rotation = interpolate_rotation(head->transform.rotation, target, dt * speed);
}

void 巨龙火焰吐息::on_trigger_stay(engine::ObjectRef other) {
  engine::GameObject* target = other.try_get();
  // One timer serves all targets, so two players in the fire share a single hit per half second.
  if (!target || target->tag != "Player" || 计时器 < kHitSeconds) return;
  计时器 = 0;
  const engine::GameObject* owner = 所属BOSS.try_get();
  const auto* attributes = owner ? owner->get_component<怪物属性>() : nullptr;
  const float base = attributes ? attributes->mon_atk : kOwnerlessBase;
  hit_player(*target, boss_projectile_damage(base, 子弹伤害百分比));
}

void 魔龙分身::start() {
  // Read once: a dragon that walks on afterwards does not move the meeting point.
  if (const engine::GameObject* dragon = scripted_boss(ScriptedBoss::巨龙))
    巨龙 = dragon->position2();
}

void 魔龙分身::update(float dt) {
  engine::GameObject& self = game_object();
  const engine::Vec2 at = move_towards(self.position2(), 巨龙, speed * dt);
  self.set_world_position(at);
  巨龙_球形子弹技能* dragon = scripted_dragon();
  if (at == 巨龙 && dragon) {
    dragon->魔龙分身存活数量 += 1;
    scene().destroy(object_ref());
    return;
  }
  // Without a scripted dragon there is nothing to count towards, so the double goes uncounted.
  if (!dragon) scene().destroy(object_ref());
}

}  // namespace ck
