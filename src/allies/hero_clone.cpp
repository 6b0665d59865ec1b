/*
 * Summons hero clones and runs their fighting. Talents write costs, limits and ratios into the
 * shared manager; the summon button checks them, creates a clone with its values fixed, then takes
 * the payment. The clone's area collects monsters by contact and hands the nearest one to the
 * clone, which shoots at it on its own timer. Arrows look up their damage through the manager when
 * they hit. The manager's count goes up at summoning and down at removal, so both must stay
 * paired.
 */
#include "allies/hero_clone.hpp"

#include <algorithm>
#include <cmath>

#include "common/messages.hpp"
#include "common/monster_link.hpp"
#include "common/talent_link.hpp"
#include "engine/bodies.hpp"
#include "engine/nearest.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double kArrowLifetime = 3;   // seconds an arrow that hits nothing flies
constexpr float kBaseInterval = 1.5f;  // the clone's interval before its attack-speed bonus
constexpr float kDegreesPerRadian = 57.29578f;

void learn(const clone_detail::CloneTier& t) {
  玩家分身管理器* m = 玩家分身管理器::instance;
  if (!m) return;
  // Learned in order, the limit goes 1, 1, 1, 2, 2: the fourth tier adds one, the fifth assigns
  // two.
  if (t.adds_limit) {
    m->玩家分身上限 += t.limit;
    return;  // tier IV changes nothing else
  }
  // Assigned, not added: a later talent overwrites earlier increases of the limit.
  m->玩家分身上限 = t.limit;
  m->所需魔术值 = t.mana;
  m->所需传说星石数量 = t.stones;
  m->生命值倍率 = t.health_ratio;
  m->攻击值倍率 = t.attack_ratio;
  m->额外攻速倍率 = t.speed_ratio;
  m->永久分身基础血量 = t.base_health;
}

}  // namespace

// ---- summoning ---------------------------------------------------------------------------------

void 创造分身::update(float) {
  engine::Text* label = text.try_get();
  const 人物属性* hero = 人物属性::instance;
  const 玩家分身管理器* m = 玩家分身管理器::instance;
  if (!label || !hero || !m) return;
  // Uses the same formula as create_else, rounded for display only: 20000 base plus 1000 maximum
  // mana times 10 shows 30000.
  label->set_text(
      engine::format(":{0}", engine::round_even(分身基础血量 + hero->p_maxmp * m->生命值倍率)));
}

void 创造分身::create_else() {
  玩家分身管理器* m = 玩家分身管理器::instance;
  人物属性* hero = 人物属性::instance;
  if (!m || !hero) return;
  // All checks come before the first change, so a refused summoning costs nothing and leaves the
  // count alone.
  if (m->玩家分身上限 <= static_cast<float>(m->已召唤分身数量)) {
    toast("分身数量已到上限!");
    return;
  }
  if (hero->p_current_mp < m->所需魔术值) {
    toast("魔法值不足！");
    return;
  }
  if (!传说星石 || 传说星石->itemCount < m->所需传说星石数量) {
    toast("传说星石不足！");
    return;
  }
  if (!玩家分身预制体) return;
  ObjectRef clone = scene().instantiate(*玩家分身预制体, hero->game_object().world_position());
  clone->transform.rotation = 0;
  const float M = hero->p_maxmp;
  if (玩家分身* c = clone->get_component<玩家分身>()) {
    c->else_player_hp = 分身基础血量 + M * m->生命值倍率;
    c->else_player_atk = M * m->攻击值倍率;
    // A larger bonus divides the interval: with 2000 maximum mana and a ratio of 20 the divisor is
    // 1.4, giving about 1.07 seconds between shots.
    c->玩家攻击速度 = kBaseInterval / (M / 1000 * m->额外攻速倍率 * 0.01f + 1);
  }
  m->玩家分身 = clone;
  m->已召唤分身数量 += 1;
  // Raised after this clone's health is set, so only later clones gain: at the first tier the base
  // goes from 20000 to 20300.
  分身基础血量 += m->永久分身基础血量;
  hero->p_current_mp -= m->所需魔术值;
  传说星石->itemCount -= m->所需传说星石数量;
  announce("魔法分身！");
}

// ---- the clone ---------------------------------------------------------------------------------

void 玩家分身::fixed_update(float step) {
  if (已移除) return;
  分身存活时间计时器 += step;
  // The timer advances only while attacking and keeps its value during rest. If it is full but the
  // target is gone, the shot waits for the next live target.
  if (player_sta == Player_Sta::攻击) {
    玩家攻击速度计时器 += step;
    if (玩家攻击速度计时器 >= 玩家攻击速度 && 攻击目标.alive()) {
      射击();
      玩家攻击速度计时器 = 0;
    }
  }
  if (else_player_hp > 0 && 分身存活时间计时器 < clone_detail::kCloneLifetime) return;
  // Health and lifetime may both end in this step: the clone is counted off once.
  已移除 = true;
  if (玩家分身管理器* m = 玩家分身管理器::instance) m->已召唤分身数量 -= 1;
  // The marker is created without a parent, so it has to be destroyed separately from the clone.
  if (玩家分身巡逻范围* range = 巡逻范围.try_get()) scene().destroy(range->aim);
  scene().destroy(object_ref());
}

void 玩家分身::射击() {
  if (!分身的弓箭) return;
  const Vec3 from = game_object().world_position();
  ObjectRef shot = scene().instantiate(*分身的弓箭, from);
  GameObject* arrow = shot.try_get();
  GameObject* target = 攻击目标.try_get();
  if (!arrow || !target) return;
  const Vec3 to = target->world_position();
  arrow->transform.rotation = arrow_turn_toward(from, to);
  Vec2 dir{to.x - from.x, to.y - from.y};
  const float len = engine::length(dir);
  // Scales to unit length so the push does not depend on distance: an offset of (3, 4) becomes
  // (0.6, 0.8). The guard avoids dividing by zero when the target is on the clone.
  if (len > 1e-5f) dir = dir * (1 / len);
  if (engine::Body* body = arrow->get_component<engine::Body>()) body->add_force(dir * arrow_speed);
}

void 玩家分身::update(float) {
  GameObject* target = 攻击目标.try_get();
  GameObject* bow = 开弓.try_get();
  if (!target || !bow) return;
  const Vec3 b = bow->world_position();
  const Vec3 t = target->world_position();
  // A target straight above gives 90 degrees, to which the bow's own offset is added.
  bow->transform.rotation = std::atan2(t.y - b.y, t.x - b.x) * kDegreesPerRadian + 弓旋转角度;
}

// ---- its targeting -----------------------------------------------------------------------------

void 玩家分身巡逻范围::start() {
  if (aim_icon) aim = scene().instantiate(*aim_icon);
}

void 玩家分身巡逻范围::fixed_update(float) {
  // Runs before the new choice, so the marker follows the monster chosen in an earlier step.
  move_aim_icon();
  if (!怪物列表.empty()) {
    算出距离最近();
    return;
  }
  if (玩家分身* clone = 玩家自身.alive() ? 玩家自身->get_component<玩家分身>() : nullptr) {
    clone->攻击目标 = ObjectRef{};
    clone->player_sta = Player_Sta::休息;
  }
}

void 玩家分身巡逻范围::on_trigger_enter(ObjectRef other) {
  if (GameObject* o = other.try_get(); o && o->tag == "Enemy") 怪物列表.push_back(other);
}

void 玩家分身巡逻范围::on_trigger_exit(ObjectRef other) {
  // Removes a single entry, matching the one that each enter adds.
  auto it = std::find(怪物列表.begin(), 怪物列表.end(), other);
  if (it != 怪物列表.end()) 怪物列表.erase(it);
}

void 玩家分身巡逻范围::算出距离最近() {
  GameObject* self = 玩家自身.try_get();
  if (!self) return;
  const ObjectRef nearest = engine::nearest_listed(怪物列表, self->world_position());
  玩家分身* clone = self->get_component<玩家分身>();
  // A list with entries can still yield no live monster; the clone then rests as it does with an
  // empty list.
  if (!nearest.alive()) {
    if (clone) {
      clone->攻击目标 = ObjectRef{};
      clone->player_sta = Player_Sta::休息;
    }
    return;
  }
  距离最近的怪物 = nearest;
  if (clone) {
    clone->攻击目标 = nearest;
    clone->player_sta = Player_Sta::攻击;
  }
}

void 玩家分身巡逻范围::move_aim_icon() {
  GameObject* marker = aim.try_get();
  if (!marker) return;
  GameObject* nearest = 距离最近的怪物.try_get();
  marker->set_active(nearest != nullptr);
  if (nearest) marker->set_world_position(nearest->world_position());
}

// ---- its arrows --------------------------------------------------------------------------------

void 分身弓箭::start() {
  scene().destroy(object_ref(), kArrowLifetime);
}

void 分身弓箭::on_trigger_enter(ObjectRef other) {
  GameObject* o = other.try_get();
  // Contacts without the enemy tag neither stop nor use up the arrow.
  if (!o || o->tag != "Enemy") return;
  // The newest clone's attack, whichever clone shot: nothing once that clone is gone.
  const 玩家分身管理器* m = 玩家分身管理器::instance;
  GameObject* newest = m ? m->玩家分身.try_get() : nullptr;
  const 玩家分身* clone = newest ? newest->get_component<玩家分身>() : nullptr;
  if (clone && is_monster(*o)) {
    const float a = clone->else_player_atk;
    // Varies the damage by up to a tenth either way: an attack of 1000 deals about 900 to 1100.
    // Only the variation is rounded, not the attack.
    monster_call(&MonsterLink::take_damage, *o,
                 a + engine::round_even(scene().random().range(-0.1f * a, 0.1f * a)),
                 DamageSource::clones);
  }
  scene().destroy(object_ref());
}

// ---- the talents -------------------------------------------------------------------------------

void clone_detail::learn_tier(std::size_t tier, GameObject* summon_button) {
  // The index is not checked here, so the tier must be 0 to 4.
  learn(clone_detail::kCloneTiers[tier]);
  if (tier != 0) return;
  set_talent_flag(TalentFlag::魔法分身);
  if (summon_button) summon_button->set_active(true);
}

}  // namespace ck
