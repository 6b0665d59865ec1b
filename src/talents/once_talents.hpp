// The talents that act once, from the start hook of their effect object (shown when the talent is
// learned): each adds to the hero's attributes or sets its flags in the registry, where other
// parts of the game test them. Tier II clears the flag of tier I; an attribute bonus of tier II
// comes on top of tier I's.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {

// Physique: + 200 extra health.
class 体魄 : public engine::Component {
 public:
  static constexpr int execution_order = order::体魄;
  void start() { skill(); }

 private:
  void skill();
};

// Awakening Spirit: + 50 extra mana.
class 启灵 : public engine::Component {
 public:
  static constexpr int execution_order = order::启灵;
  void start() { skill(); }

 private:
  void skill();
};

// Growth: from now on every level-up adds 10 extra health and 2 extra attack.
class 成长 : public engine::Component {
 public:
  static constexpr int execution_order = order::成长;
  void start() { skill(); }

 private:
  void skill();
};

// Wild Breath I: health regenerates 3 % of the maximum a second instead of 2 %.
class 野性呼吸I : public engine::Component {
 public:
  static constexpr int execution_order = order::野性呼吸I;
  void start() { skill(); }

 private:
  void skill();
};

// Wild Breath II: 4.5 %.
class 野性呼吸II : public engine::Component {
 public:
  static constexpr int execution_order = order::野性呼吸II;
  void start() { skill(); }

 private:
  void skill();
};

// Clear Mirror I: mana regenerates 3 % of the maximum a second instead of 2 %.
class 明镜I : public engine::Component {
 public:
  static constexpr int execution_order = order::明镜I;
  void start() { skill(); }

 private:
  void skill();
};

// Clear Mirror II: 4.5 %.
class 明镜II : public engine::Component {
 public:
  static constexpr int execution_order = order::明镜II;
  void start() { skill(); }

 private:
  void skill();
};

// Savagery I: at each level-up the extra attack carries 0.5 % of the base health.
class 野蛮I : public engine::Component {
 public:
  static constexpr int execution_order = order::野蛮I;
  void start() { skill(); }

 private:
  void skill();
};

// Savagery II: 1.5 %.
class 野蛮II : public engine::Component {
 public:
  static constexpr int execution_order = order::野蛮II;
  void start() { skill(); }

 private:
  void skill();
};

// Surge I: a skill cast shortens the other skills' cooldowns 30 % of the time.
class 涌动I : public engine::Component {
 public:
  static constexpr int execution_order = order::涌动I;
  void start() { skill(); }

 private:
  void skill();
};

// Surge II: 50 % of the time.
class 涌动II : public engine::Component {
 public:
  static constexpr int execution_order = order::涌动II;
  void start() { skill(); }

 private:
  void skill();
};

// Heavenly Sound II: the potions of tier I come every 8 s and heal twice as much.
class 天籁II : public engine::Component {
 public:
  static constexpr int execution_order = order::天籁II;
  void start() { skill(); }

 private:
  void skill();
};

// Arcane Master: a shot may release a skill at its target.
class 奥术大师 : public engine::Component {
 public:
  static constexpr int execution_order = order::奥术大师;
  void start() { skill(); }

 private:
  void skill();
};

// Sharpness: + 50 extra attack on `player`.
class 锋利 : public engine::Component {
 public:
  static constexpr int execution_order = order::锋利;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Fighting Spirit: + 10 % attack speed on `player`.
class 战意 : public engine::Component {
 public:
  static constexpr int execution_order = order::战意;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Hawk Eye: + 2 critical rate and + 20 critical damage on `player`.
class 鹰眼 : public engine::Component {
 public:
  static constexpr int execution_order = order::鹰眼;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Quickness I: + 20 % attack speed.
class 迅捷I : public engine::Component {
 public:
  static constexpr int execution_order = order::迅捷I;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Quickness II: + 35 % attack speed, on top of tier I.
class 迅捷II : public engine::Component {
 public:
  static constexpr int execution_order = order::迅捷II;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Bloodthirst I: each arrow hit heals 3 % of its damage.
class 嗜血I : public engine::Component {
 public:
  static constexpr int execution_order = order::嗜血I;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Bloodthirst II: 6 %.
class 嗜血II : public engine::Component {
 public:
  static constexpr int execution_order = order::嗜血II;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Weakness Sense I: an arrow hit on a monster at 70 % health or less deals 20 % more.
class 弱点感知I : public engine::Component {
 public:
  static constexpr int execution_order = order::弱点感知I;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Weakness Sense II: 30 %.
class 弱点感知II : public engine::Component {
 public:
  static constexpr int execution_order = order::弱点感知II;
  engine::ObjectRef player;  // the hero

  void start() { skill(); }

 private:
  void skill();
};

// Evil Eye I: the thunderstorm, purple meteor and shockwave hit harder and cost 50 mana more.
class 魔眼I : public engine::Component {
 public:
  static constexpr int execution_order = order::魔眼I;
  ActiveSkill_SO* 雷暴 = nullptr;
  ActiveSkill_SO* 紫流星 = nullptr;
  ActiveSkill_SO* 冲击波 = nullptr;

  void start() { skill(); }

 private:
  void skill();
};

// Evil Eye II: harder still, for 150 mana more.
class 魔眼II : public engine::Component {
 public:
  static constexpr int execution_order = order::魔眼II;
  ActiveSkill_SO* 雷暴 = nullptr;
  ActiveSkill_SO* 紫流星 = nullptr;
  ActiveSkill_SO* 冲击波 = nullptr;

  void start() { skill(); }

 private:
  void skill();
};

}  // namespace ck
