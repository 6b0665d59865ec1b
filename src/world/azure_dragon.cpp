/*
 * Adds the dragon's fireball to the lair boss cycle: attacking time gathers before each walk step,
 * and an attack tick spends it on one ball pushed toward the hero.
 */
#include "world/azure_dragon.hpp"

#include "engine/bodies.hpp"
#include "world/boss_walk.hpp"
#include "world/teleports.hpp"

namespace ck {

void 千年青龙::after_start() {
  if (Trans_Manager* points = Trans_Manager::instance) player = points->玩家;
}

void 千年青龙::before_step(float step) {
  // Outside 攻击 the time neither grows nor clears, so a broken-off attack counts toward the next
  // fireball.
  if (move_sta == Mon_Sta::攻击) 技能CD_1 += step;
}

void 千年青龙::boss_atk_2() {
  if (!shown_target(前往目标) || 技能CD_1 < kDragonFireballCooldown) return;
  engine::GameObject* hero = player.try_get();
  if (!火球术 || !hero) return;
  const engine::Vec2 from = game_object().position2();
  engine::ObjectRef ball = scene().instantiate(*火球术, game_object().world_position());
  // 旋转朝向目标: the fireball looks at the hero.
  ball->transform.rotation = aim_degrees(from, hero->position2()) + 火球术角度;
  if (auto* hit = ball->get_component<千年青龙_火球术>(); hit && !hit->所属BOSS.boss())
    hit->所属BOSS.set(object_ref());
  if (auto* body = ball->get_component<engine::Body>())
    body->add_force(engine::normalized(hero->position2() - from) * 火球术速度);
  // Cleared only after a throw; the early returns above keep the gathered time, so the next attack
  // tick can try again.
  技能CD_1 = 0;
}

void 千年青龙_火球术::awake() {
  scene().destroy(object_ref(), 存在时间);
}

}  // namespace ck
