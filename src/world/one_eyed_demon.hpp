// 独眼恶魔: the One-eyed Demon of Purgatory. At each attack tick it strikes a hero or clone in
// reach, fires a ring volley, and after 5 seconds of attacking since its last laser shows its
// laser again. The laser's animation aims it at the hero, opens its damage window and hides it;
// it hurts the first "Player" object that enters it while the window is open, once.
#pragma once

#include "common/execution_order.hpp"
#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "engine/trigger_area.hpp"
#include "monsters/boss_common.hpp"
#include "world/boss_walk.hpp"

namespace ck {

inline constexpr float kDemonLaserCooldown = 5.0f;
// The laser's animation state, played each time the laser is shown.
inline constexpr const char* kLaserState = "激光";

class 独眼恶魔 : public LairBoss<独眼恶魔> {
 public:
  static constexpr int execution_order = order::独眼恶魔;
  engine::ObjectRef 激光;  // the laser child, hidden until fired

 private:
  float 技能CD_1 = 0;  // attacking time since the last laser

  friend FieldWalker<独眼恶魔>;
  friend LairBoss<独眼恶魔>;
  void before_step(float step);
  // The laser.
  void boss_atk_2();
};

class 独眼恶魔技能_激光 : public engine::Component {
 public:
  float 度数 = 0;  // degrees added to the aim
  engine::Ref<engine::SoundSource> au;

 private:
  bool is_atk = false;  // the damage window

 public:
  BossOwner 所属BOSS;
  float 子弹伤害百分比 = 0;

  // Shown: the animation starts again. The window is left as it was: one that opened and closed
  // on nobody is still open when the laser is shown again.
  void on_enable();
  void on_trigger_enter(engine::ObjectRef other);

  // Animation events, in the order the laser's clip calls them.
  void 判断玩家位置();
  // Opens the window: whoever enters the beam from now on is hurt, the first one only; whoever
  // already stands in it is not, unless he leaves and enters again.
  void 显示攻击帧();
  void 隐藏此技能();

  bool window_open() const { return is_atk; }
};

}  // namespace ck
