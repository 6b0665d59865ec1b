// 千年青龙: the Millennium Azure Dragon of the Ancient Ruins. At each attack tick it strikes a hero
// or clone in reach, fires a ring volley, and after 3 seconds of attacking since its last one
// hurls a fireball at the hero, whatever its target is.
#pragma once

#include "common/execution_order.hpp"
#include "engine/scene.hpp"
#include "monsters/boss_common.hpp"
#include "world/boss_walk.hpp"

namespace ck {

inline constexpr float kDragonFireballCooldown = 3.0f;

class 千年青龙 : public LairBoss<千年青龙> {
 public:
  static constexpr int execution_order = order::千年青龙;

 private:
  engine::ObjectRef player;  // the hero, from the teleport registry

 public:
  const engine::Template* 火球术 = nullptr;
  float 火球术速度 = 0;  // the force of the fireball's one push
  float 火球术角度 = 0;  // degrees added to its aim

 private:
  float 技能CD_1 = 0;  // attacking time since the last fireball

  friend FieldWalker<千年青龙>;
  friend LairBoss<千年青龙>;
  void after_start();
  void before_step(float step);
  // The fireball.
  void boss_atk_2();
};

// The dragon's fireball: it hurts every "Player" object it enters and flies on through them; it
// is gone after 存在时间 seconds.
class 千年青龙_火球术 : public BossSkillObject {
 public:
  float 存在时间 = 4;

  void awake();
  void on_trigger_enter(engine::ObjectRef other) { hit(other); }
};

}  // namespace ck
