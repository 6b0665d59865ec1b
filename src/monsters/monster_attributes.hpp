// 怪物属性: the numbers every monster and boss carries (health, attack, attack interval and the
// rewards of its death), the damage it takes with its floating number and red flash, the health
// bar over its head, and the death that pays the hero and removes the monster.
//
// Wave monsters fill their numbers from the type table by Mon_type; every other monster keeps
// the numbers of its template or those written by whoever creates it.
#pragma once

#include "common/execution_order.hpp"
#include "engine/camera.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "common/damage_ledger.hpp"

namespace ck {

// The type of a wave monster: mN has the value N - 1.
// clang-format off
enum class Mon_type : int {
  m1, m2, m3, m4, m5, m6, m7, m8, m9, m10,
  m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
  m21, m22, m23, m24, m25, m26, m27, m28, m29, m30,
};
// clang-format on

// A monster's numbers: those of a wave monster's type (before the extra health, and without skill
// points, which its template authors), or all of those a template authors on a monster that is
// not a wave monster (a boss, a field or a training monster).
struct MonsterNumbers {
  float hp = 0;         // health and maximum health
  float atk = 0;        // damage of one attack
  float atk_speed = 0;  // seconds between two attacks
  float exp = 0;        // experience paid on death
  float coin = 0;       // coins paid on death
  float skill = 0;      // skill points paid on death
};
// One row of the wave-monster type table.
using MonTypeRow = MonsterNumbers;

// The type number n of a type: 1 for m1 up to 30 for m30.
constexpr int mon_type_number(Mon_type type) {
  return static_cast<int>(type) + 1;
}

// The type table of wave monsters.
MonTypeRow mon_type_row(Mon_type type);

class 怪物属性 : public engine::Component {
 public:
  static constexpr int execution_order = order::怪物属性;
  // Installs the calls by which the rules below the monsters strike a monster
  // (common/monster_link).
  怪物属性();
  bool 是波数怪物 = false;  // a wave monster: its numbers come from the type table
  Mon_type mon_Type = Mon_type::m1;
  float mon_hp = 0;  // current health; may go below 0
  float mon_maxhp = 0;
  float mon_atk = 0;
  float mon_atk_speed = 0;  // seconds between two attacks
  float drop_exp = 0;
  float drop_coin = 0;
  float drop_skill = 0;  // skill points; authored, never set by the type table

 private:
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Color current_color;  // the tint at creation, restored after a flash

 public:
  const engine::Template* ps = nullptr;  // the death effect
  engine::Ref<engine::Slider> 血条;      // the health bar over the monster

 private:
  engine::Ref<engine::Camera> cam;

 public:
  const engine::Template* font_prefab = nullptr;  // the floating damage number

  // A hit with a floating number and a red flash. Death waits for the next fixed step. `source`
  // only counts it in the damage ledger.
  void take_damage(float damage, DamageSource source = DamageSource::other);
  // A hit without number or flash.
  void extra_damage(float damage, DamageSource source = DamageSource::other);

  // Fills the numbers from the type table.
  void Set_Mon();
  // The extra health of the stronger types, applied after the table.
  void 增加怪物额外血量();

  void awake();
  void fixed_update(float step);

 private:
  bool 已死亡 = false;  // the rewards have been paid
  // Where the bar hangs, found once for the parent it had then: a canvas to place it on, or
  // none for a bar in the world (the town's), which moves with its monster by itself.
  engine::ObjectRef bar_parent_;
  engine::Ref<engine::Canvas> bar_canvas_;
  bool bar_placed_ = false;

  void flash_color();
  void rest_color();
  void 血条跟随();
  void 死亡();
};

// Gives `attrs` the numbers `n`: health and maximum health alike.
void author_numbers(怪物属性& attrs, const MonsterNumbers& n);

}  // namespace ck
