// 人物属性: the hero's numbers. Every fixed step the totals are recomputed from their base and
// extra parts, health and mana regenerate once a second, and the hero levels up when his
// experience reaches his level. It also owns the two damage rules of the hero: the damage of one
// auto-attack hit (To_Damage, with its spread and critical roll) and the intake of damage
// (take_damage, with the flat reduction and a minimum of 1).
//
// Other parts of the game change the hero by writing the extra and current fields directly; the
// totals follow at the next fixed step.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

namespace ck {

class 人物属性 : public engine::Component {
 public:
  static constexpr int execution_order = order::人物属性;
  static inline 人物属性* instance = nullptr;

  float p_lv = 0;       // level; a whole number kept in a real
  float p_exp = 0;      // experience gathered toward the next level
  float p_base_hp = 0;  // set by levelling
  float p_extra_hp = 0;
  float p_current_hp = 0;
  float p_maxhp = 0;  // p_base_hp + p_extra_hp
  float p_base_mp = 0;
  float p_extra_mp = 0;
  float p_current_mp = 0;
  float p_maxmp = 0;
  float p_total_hp_recovery = 0;  // health regenerated per second
  float p_total_mp_recovery = 0;  // mana regenerated per second
  float total_atk = 0;            // p_base_atk + p_extra_atk
  float p_base_atk = 0;
  float p_extra_atk = 0;
  float 总暴击率 = 0;  // critical rate in percent
  float 基础暴击率 = 0;
  float 额外暴击率 = 0;
  float 总暴击伤害 = 0;  // critical damage in percent
  float 基础暴击伤害 = 0;
  float 额外暴击伤害 = 0;
  float p_total_speed = 0;  // attack interval in seconds: p_base_speed / (1 + p_extra_speed / 100)

 private:
  float p_base_speed = 1.5f;  // never changes

 public:
  float p_extra_speed = 0;  // attack-speed bonus in percent

 private:
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Color current_color;  // the sprite's tint at start; a hit flash returns to it

 public:
  bool is_big = false;  // the last To_Damage was a critical hit

 private:
  float 计时器 = 0;  // seconds toward the next regeneration tick
  float 野蛮值 = 0;  // the attack bonus Savagery currently grants, kept so it can be replaced

 public:
  // The damage of one auto-attack hit; sets is_big.
  float To_Damage();
  // The hero takes `damage` points from a monster, boss or projectile.
  void take_damage(float damage);

  void awake();
  void start();
  void fixed_update(float step);
  void on_destroy();

 private:
  void 时刻计算攻击力速度(float step);
  void 人物升级方法();
  void 玩家初始化();
  void p_lv_up();
  void flsh_color();
  void rest_color();
  void 野性呼吸();
  void 明镜();
  void 回血_魔法与限制血量();
  void 成长();
  void 野蛮();
};

}  // namespace ck
