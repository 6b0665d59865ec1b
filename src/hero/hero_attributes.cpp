#include "hero/hero_attributes.hpp"

#include "common/skill_link.hpp"
#include "common/talent_link.hpp"
#include "common/world_link.hpp"
#include "engine/numbers.hpp"

namespace ck {

using engine::round_even;

namespace {
// Regeneration rate of a pool: 2 % a second, or the share of tier I or II of its talent.
float regeneration_rate(TalentFlag one, TalentFlag two) {
  if (talent_flag(two)) return talent_share(two, 0);
  if (talent_flag(one)) return talent_share(one, 0);
  return 0.02f;
}
}  // namespace

void 人物属性::awake() {
  engine::claim_instance(instance, this);
}

void 人物属性::on_destroy() {
  engine::release_instance(instance, this);
}

void 人物属性::start() {
  if (auto* sprite = get_component<engine::SpriteRenderer>()) {
    sr = engine::ref_of(*sprite);
    current_color = sprite->color;
  }
  玩家初始化();
  // The bars and the attribute panel read the totals before the first fixed step.
  计算总值();
}

void 人物属性::玩家初始化() {
  p_lv = 1;
  // Level 1 is authored: the level formula would give 104 health, it applies from level 2 on.
  p_base_hp = 102;
  p_current_hp = 102;
  p_base_mp = 11;
  p_current_mp = 11;
  p_base_atk = 20;
  基础暴击率 = 5;
  基础暴击伤害 = 100;
  p_extra_speed = 0;
}

void 人物属性::fixed_update(float step) {
  时刻计算攻击力速度(step);
  人物升级方法();
}

void 人物属性::时刻计算攻击力速度(float step) {
  计时器 += step;
  计算总值();
  回血_魔法与限制血量();
}

void 人物属性::计算总值() {
  p_maxhp = p_base_hp + p_extra_hp;
  总暴击率 = 基础暴击率 + 额外暴击率;
  p_maxmp = p_base_mp + p_extra_mp;
  total_atk = p_base_atk + p_extra_atk;
  p_total_speed = p_base_speed / (p_extra_speed / 100 + 1);
  总暴击伤害 = 基础暴击伤害 + 额外暴击伤害;
  野性呼吸();
  明镜();
}

void 人物属性::野性呼吸() {
  p_total_hp_recovery =
      round_even(p_maxhp * regeneration_rate(TalentFlag::野性呼吸I, TalentFlag::野性呼吸II));
}

void 人物属性::明镜() {
  p_total_mp_recovery =
      round_even(p_maxmp * regeneration_rate(TalentFlag::明镜I, TalentFlag::明镜II));
}

void 人物属性::回血_魔法与限制血量() {
  if (计时器 >= 1) {
    计时器 = 0;  // the overshoot is dropped
    p_current_hp += round_even(p_total_hp_recovery);
    p_current_mp += round_even(p_total_mp_recovery);
  }
  // Clamped from above only: health below 0 is the run's business (death and rebirth).
  if (p_current_hp > p_maxhp) p_current_hp = p_maxhp;
  if (p_current_mp > p_maxmp) p_current_mp = p_maxmp;
}

void 人物属性::人物升级方法() {
  // The experience needed for the next level equals the current level; at most one level a step.
  if (p_exp < p_lv) return;
  float old_level = p_lv;
  p_lv = old_level + 1;
  p_exp = p_exp - old_level;
  p_lv_up();
  if (const engine::Template* effect = skill_level_up_effect())
    scene().instantiate(*effect, game_object().world_position());
  成长();
  野蛮();
}

void 人物属性::p_lv_up() {
  float n = p_lv;
  p_base_atk += n;
  p_base_mp = n + n * 10;
  基础暴击率 += 0.075f;
  p_base_hp = n * (4 * n + 100);
  p_current_mp = p_base_mp + p_extra_mp;
  p_current_hp = p_base_hp + p_extra_hp;
  基础暴击伤害 += 0.5f;
  p_extra_speed += n <= 50 ? 3 : 2;
}

void 人物属性::成长() {
  if (!talent_flag(TalentFlag::成长)) return;
  // After the refill, so current health does not receive these 10.
  p_extra_hp += talent_number(TalentFlag::成长, 0);
  p_extra_atk += talent_number(TalentFlag::成长, 1);
}

void 人物属性::野蛮() {
  auto replace_bonus = [this](float share) {
    p_extra_atk -= 野蛮值;
    野蛮值 = round_even(p_base_hp * share);
    p_extra_atk += 野蛮值;
  };
  if (talent_flag(TalentFlag::野蛮I)) replace_bonus(talent_share(TalentFlag::野蛮I, 0));
  if (talent_flag(TalentFlag::野蛮II)) replace_bonus(talent_share(TalentFlag::野蛮II, 0));
}

float 人物属性::To_Damage() {
  engine::Random& random = scene().random();
  float spread = round_even(random.range(-0.1f * total_atk, 0.1f * total_atk));
  float roll = random.range(0.0f, 100.0f);
  if (roll > 总暴击率) {
    is_big = false;
    return round_even(total_atk + spread);
  }
  // A roll exactly at the rate is critical; at the start value of 100 % a critical hit doubles.
  is_big = true;
  return round_even((total_atk + spread) * 2 * 总暴击伤害 / 100);
}

void 人物属性::take_damage(float damage) {
  const float* tower = world_damage_reduction();
  float reduction = tower ? *tower : 0.0f;
  float d = damage - reduction;
  // Every hit costs at least 1 health: damage never heals.
  if (d <= 0)
    p_current_hp -= 1;
  else
    p_current_hp -= d;
  talent_call(&TalentLink::count_blood_burst);
  flsh_color();
}

void 人物属性::flsh_color() {
  if (engine::SpriteRenderer* sprite = sr.try_get()) sprite->color = engine::Color{1, 0, 0, 1};
  // A hit during the flash schedules a further restore; the tint always returns to the start one.
  scene().invoke(*this, "rest_color", 0.2, [this] { rest_color(); });
}

void 人物属性::rest_color() {
  if (engine::SpriteRenderer* sprite = sr.try_get()) sprite->color = current_color;
}

}  // namespace ck
