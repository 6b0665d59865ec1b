// Hero clones. The magic-clone talents (玩家分身I..V) unlock a button that summons a clone of the
// hero for mana and legendary star stones. A clone stands where it was summoned for 20 seconds
// and shoots the nearest monster in its own area; monsters take it for the hero ("Player") and
// wound it. Its health, attack and attack speed are fixed at summoning from the hero's maximum
// mana.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/execution_order.hpp"
#include "economy/item_records.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "hero/player_control.hpp"

namespace ck {

// The summoning rules the talents set, and the count of living clones.
class 玩家分身管理器 : public engine::Component {
 public:
  static inline 玩家分身管理器* instance = nullptr;

  engine::ObjectRef 玩家分身;         // the newest clone; it may be gone since
  std::int32_t 已召唤分身数量 = 0;    // living clones
  float 所需魔术值 = 0;               // mana per summoning
  std::int32_t 所需传说星石数量 = 0;  // legendary star stones per summoning
  float 玩家分身上限 = 0;             // most clones alive at once
  float 生命值倍率 = 0;               // clone health per point of the hero's maximum mana
  float 攻击值倍率 = 0;               // clone attack per point of the hero's maximum mana
  float 额外攻速倍率 = 0;
  float 永久分身基础血量 = 0;  // added to later clones' base health after each summoning

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }
};

// On the summon button's panel.
class 创造分身 : public engine::Component {
 public:
  static constexpr int execution_order = order::创造分身;
  const engine::Template* 玩家分身预制体 = nullptr;
  Item_SO* 传说星石 = nullptr;
  engine::Ref<engine::Text> text;  // the next clone's health

 private:
  float 分身基础血量 = 20000;

 public:
  void update(float dt);
  // Bound to the summon button.
  void create_else();
};

class 玩家分身巡逻范围;

class 玩家分身 : public engine::Component {
 public:
  static constexpr int execution_order = order::玩家分身;
  Player_Sta player_sta = Player_Sta::休息;
  engine::ObjectRef 开弓;
  float 弓旋转角度 = 0;
  float else_player_hp = 0;
  float else_player_atk = 0;
  const engine::Template* 分身的弓箭 = nullptr;
  float 分身存活时间计时器 = 0;  // seconds alive
  float arrow_speed = 0;         // the push given to its arrows
  engine::ObjectRef 攻击目标;
  engine::Ref<玩家分身巡逻范围> 巡逻范围;

 private:
  float 玩家攻击速度计时器 = 0;
  bool 已移除 = false;  // removed once, even if health and lifetime end in the same step

 public:
  float 玩家攻击速度 = 0;  // seconds between shots

  void start() { player_sta = Player_Sta::休息; }
  void fixed_update(float step);
  void update(float dt);
  void take_damage(float damage) { else_player_hp -= damage; }

 private:
  void 射击();
};

// The clone's targeting area: the hero's targeting, for the clone, without the skills' target.
class 玩家分身巡逻范围 : public engine::Component {
 public:
  static constexpr int execution_order = order::玩家分身巡逻范围;
  std::vector<engine::ObjectRef> 怪物列表;
  engine::ObjectRef 玩家自身;  // the clone
  engine::ObjectRef 距离最近的怪物;
  const engine::Template* aim_icon = nullptr;
  engine::ObjectRef aim;  // the aim marker, created at start

  void start();
  void fixed_update(float step);
  void on_trigger_enter(engine::ObjectRef other);
  void on_trigger_exit(engine::ObjectRef other);
  void 算出距离最近();

 private:
  void move_aim_icon();
};

// A clone's arrow: it strikes with the newest clone's attack, and nothing once that clone is gone.
class 分身弓箭 : public engine::Component {
 public:
  static constexpr int execution_order = order::分身弓箭;
  void start();
  void on_trigger_enter(engine::ObjectRef other);
};

namespace clone_detail {
inline constexpr float kCloneLifetime = 20;  // seconds a clone stands

// The summoning rules of one talent; tier IV only adds to the limit. The talents' descriptions
// show these numbers.
struct CloneTier {
  float limit;
  bool adds_limit;
  float mana;
  int stones;
  float health_ratio, attack_ratio, speed_ratio, base_health;
};
inline constexpr CloneTier kCloneTiers[5] = {
    {1, false, 200, 1, 10, 2, 20, 300},   {1, false, 400, 1, 20, 3, 25, 500},
    {1, false, 700, 2, 35, 4, 30, 700},   {1, true, 0, 0, 0, 0, 0, 0},
    {2, false, 1200, 3, 50, 6, 35, 1000},
};

// The summon button, which the first tier shows.
template <bool First>
struct SummonButton {};
template <>
struct SummonButton<true> {
  engine::ObjectRef 魔法分身技能按钮;
};
// Sets the summoning rules of `tier` (0 is the first); the first also opens summoning, showing
// `summon_button`.
void learn_tier(std::size_t tier, engine::GameObject* summon_button);
inline constexpr order::Place kPlaces[] = {order::玩家分身I, order::玩家分身II, order::玩家分身III,
                                           order::玩家分身IV, order::玩家分身V};
}  // namespace clone_detail

// The magic-clone talents, one type for each tier; learning one (its object shown) sets the
// summoning rules of its tier once.
template <std::size_t Tier>
class CloneTalent : public engine::Component, public clone_detail::SummonButton<Tier == 0> {
 public:
  static constexpr int execution_order = clone_detail::kPlaces[Tier];
  void start() {
    engine::GameObject* button = nullptr;
    if constexpr (Tier == 0) button = this->魔法分身技能按钮.try_get();
    clone_detail::learn_tier(Tier, button);
  }
};
using 玩家分身I = CloneTalent<0>;
using 玩家分身II = CloneTalent<1>;
using 玩家分身III = CloneTalent<2>;
using 玩家分身IV = CloneTalent<3>;
using 玩家分身V = CloneTalent<4>;

}  // namespace ck
