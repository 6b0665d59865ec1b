// The registry of talent and artifact flags. The talent tree sets these flags; other parts of the
// game test them. Until talents can be learned every flag stays false and the registry is not in
// the scene, so its readers see `instance` empty and use the defaults.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"

namespace ck {

class TalentStaste : public engine::Component {
 public:
  static constexpr int execution_order = order::TalentStaste;
  static inline TalentStaste* instance = nullptr;

  bool 成长 = false;       // Growth
  bool 野性呼吸I = false;  // Wild Breath
  bool 野性呼吸II = false;
  bool 野蛮I = false;  // Savagery
  bool 野蛮II = false;
  bool 明镜I = false;  // Clear Mirror
  bool 明镜II = false;
  bool 弱点感知I = false;  // Weakness Sense: extra damage to a monster at 70 % health or less
  bool 弱点感知II = false;
  bool 嗜血I = false;  // Bloodthirst: an arrow hit heals the hero
  bool 嗜血II = false;
  bool 神器被动_水晶箭_就绪 = false;  // the crystal arrow is charged: every shot adds one
  bool 奥术大师 = false;              // Arcane Master: a shot may release a flying skill
  bool 魔眼I = false;  // Evil Eye: more damage from the storm, the meteor and the shockwave
  bool 魔眼II = false;
  bool 觉醒点 = false;  // Awakening: an artifact has been forged; every monster death pays 1 point

  void awake() { engine::claim_instance(instance, this); }
  void on_destroy() { engine::release_instance(instance, this); }

  // The artifact passives and the Arcane Master and Surge talents are not built yet; these do
  // nothing.
  void 计算血气爆炸层数() {}  // a blood-burst layer, when the hero is hit
  void 累加水晶箭层数() {}    // a crystal-arrow layer, for each shot
  void 奥术大师释放(engine::ObjectRef /*target*/) {}
  void 涌动释放() {}          // Surge: after a cast or a burn, may shorten the other cooldowns
  void 计算魔力爆发层数() {}  // a mana-burst layer, after each cast
};

}  // namespace ck
