// TalentStaste: the registry of talent and artifact flags. Talents set the flags when they are
// learned; other parts of the game test them. All flags start false and stay set for the rest of
// the run, except that learning tier II of a two-tier talent clears its tier I. The registry also
// owns the two rules that belong to talents but run at other moments (surge release at every skill
// cast, Arcane Master release at every auto-attack) and the layer counters of the artifact
// passives.
#pragma once

#include <vector>

#include "engine/scene.hpp"
#include "skills/active_skill_record.hpp"
#include "talents/passive_records.hpp"

namespace ck {

// Learning tier II of a two-tier talent: only the tier-II flag stays set.
inline void learn_tier_two(bool& tier_one, bool& tier_two) {
  tier_one = false;
  tier_two = true;
}

class TalentStaste : public engine::Component {
 public:
  static inline TalentStaste* instance = nullptr;

  // The skills whose remaining cooldowns Surge shortens.
  std::vector<ActiveSkill_SO*> act_list;
  // Templates Arcane Master releases: the first two are placed at the target, the third is
  // launched at it.
  std::vector<const engine::Template*> 奥术大师技能列表;
  bool 弱点感知I = false;  // Weakness Sense: extra damage to a monster at 70 % health or less
  bool 弱点感知II = false;
  bool 嗜血I = false;  // Bloodthirst: an arrow hit heals the hero
  bool 嗜血II = false;
  bool 成长 = false;       // Growth
  bool 野性呼吸I = false;  // Wild Breath
  bool 野性呼吸II = false;
  bool 野蛮I = false;  // Savagery
  bool 野蛮II = false;
  bool 天籁I = false;  // Heavenly Sound: health potions appear near the hero
  bool 天籁II = false;
  bool 绝对防御 = false;  // Absolute Defense
  bool 明镜I = false;     // Clear Mirror
  bool 明镜II = false;
  bool 涌动I = false;  // Surge: a skill cast may shorten the other skills' cooldowns
  bool 涌动II = false;
  bool 魔眼I = false;  // Evil Eye: stronger thunderstorm, purple meteor and shockwave
  bool 魔眼II = false;
  bool 奥术大师 = false;  // Arcane Master: a shot may release a skill at the target
  bool 觉醒点 = false;  // Awakening: an artifact has been forged; every monster death pays 1 point
  bool 神器被动_血气爆炸 = false;     // the blood-burst passive counts layers
  bool 神器被动_魔力爆发 = false;     // the mana-burst passive counts layers
  bool 神器被动_水晶箭 = false;       // the crystal-arrow passive counts layers
  bool 神器被动_水晶箭_就绪 = false;  // the crystal arrow is charged: every shot adds one
  PassiveSkill_SO* 血气爆炸 = nullptr;
  PassiveSkill_SO* 魔力爆发 = nullptr;
  PassiveSkill_SO* 水晶箭 = nullptr;
  bool 魔法分身 = false;    // the first clone talent has been learned
  bool 勇气与信念 = false;  // no rule reads it: the blessings keep their own switch

  // Also installs the calls by which the rules below the talents reach the registry.
  void awake();
  void on_destroy() { engine::release_instance(instance, this); }

  // Surge: at a skill cast (before its own cooldown starts) and at each burn of the void flame,
  // 30 % (tier I) or 50 % (tier II) of the time every skill still cooling gets 1 s shorter.
  void 涌动释放();
  // A blood-burst layer for every hit the hero takes, whatever its damage.
  void 计算血气爆炸层数();
  // A mana-burst layer for every successful skill cast.
  void 计算魔力爆发层数();
  // A crystal-arrow layer for every auto-attack shot.
  void 累加水晶箭层数();
  // Arcane Master: at an auto-attack on `go`, 15 % of the time one of the three skills strikes it.
  void 奥术大师释放(engine::ObjectRef go);
};

}  // namespace ck
