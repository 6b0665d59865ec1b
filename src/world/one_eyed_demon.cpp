/*
 * Charges the laser from time spent attacking, then leaves aiming, the damage window and hiding to
 * the laser's own component.
 */
#include "world/one_eyed_demon.hpp"

#include "world/boss_walk.hpp"

namespace ck {

void 独眼恶魔::before_step(float step) {
  // Leaving the attack state pauses the charge without clearing it: 3 s, a chase, then 2 s more
  // reach the 5 s needed.
  if (move_sta == Mon_Sta::攻击) 技能CD_1 += step;
}

void 独眼恶魔::boss_atk_2() {
  if (!shown_target(前往目标) || 技能CD_1 < kDemonLaserCooldown) return;
  if (engine::GameObject* laser = 激光.try_get()) laser->set_active(true);
  技能CD_1 = 0;
}

void 独眼恶魔技能_激光::on_enable() {
  if (auto* ani = get_component<engine::Animator>()) ani->play(kLaserState);
}

void 独眼恶魔技能_激光::判断玩家位置() {
  if (engine::GameObject* hero = hero_object())
    game_object().transform.rotation =
        aim_degrees(game_object().position2(), hero->position2()) + 度数;
  if (engine::SoundSource* sound = au.try_get()) sound->play();
}

void 独眼恶魔技能_激光::显示攻击帧() {
  is_atk = true;
}

void 独眼恶魔技能_激光::隐藏此技能() {
  game_object().transform.rotation = 0;
  game_object().set_active(false);
}

void 独眼恶魔技能_激光::on_trigger_enter(engine::ObjectRef other) {
  engine::GameObject* o = other.try_get();
  // Other objects entering the beam do not use up the window.
  if (!is_atk || !o || o->tag != "Player") return;
  skill_hit(*o, 所属BOSS, 子弹伤害百分比);
  is_atk = false;
}

}  // namespace ck
