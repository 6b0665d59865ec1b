/*
 * Opens the evil eye near the hero and runs the eye's life. The boss marks itself as the eye's
 * owner, and the eye passes that owner on with each ring. The heal instead goes to the boss found
 * by scripted_boss, so an eye opened by a copy also heals the scripted Commander.
 */
#include "monsters/demon_commander.hpp"

#include <optional>

#include "engine/diagnostics.hpp"
#include "engine/numbers.hpp"
#include "monsters/boss_skill_manager.hpp"
#include "monsters/endless_boss.hpp"
#include "monsters/monster_attributes.hpp"

namespace ck {

namespace {
constexpr float kEyeCooldown = 10;
constexpr float kEyeDistance = 7;
}  // namespace

void 恶魔统领_球形子弹技能::boos_skill_2() {
  if (技能CD_2 < kEyeCooldown) return;
  技能CD_2 = 0;
  const std::optional<engine::Vec2> hero = hero_position();
  if (!hero) return;
  constexpr engine::Vec2 kSides[] = {
      {0, kEyeDistance}, {0, -kEyeDistance}, {kEyeDistance, 0}, {-kEyeDistance, 0}};
  // The index must stay within 0 to 3, the four entries of kSides.
  const engine::Vec2 at = *hero + kSides[scene().random().range(0, 4)];
  engine::diagnostic_log().write(engine::format("({0}, {1})", at.x, at.y));
  if (!召唤物) return;
  engine::ObjectRef eye = scene().instantiate(*召唤物, {at.x, at.y, 0});
  if (auto* skill = eye->get_component<恶魔统领_魔眼技能>()) skill->所属BOSS.set(object_ref());
}

void 恶魔统领_球形子弹技能::boos_skill_3() {
  endless_burst(*this, 技能CD_3, 无尽模式爆裂子弹);
}

void 回血(engine::GameObject& monster, float share) {
  if (auto* attributes = monster.get_component<怪物属性>())
    attributes->mon_hp += engine::round_even(attributes->mon_maxhp * share);
}

void 恶魔统领_魔眼技能::update(float dt) {
  计时器 += dt;
  计时器2 += dt;
  if (计时器 >= kRingSeconds) {
    // Time beyond the threshold is dropped, so rings come no closer together than kRingSeconds.
    计时器 = 0;
    圆形发射();
  }
  // The life timer is cleared only once the Commander is found, so until then the lookup repeats
  // on every update.
  if (计时器2 >= kHealSeconds) {
    // Only the scripted Commander is healed; while it is gone the eye stays and keeps firing.
    if (engine::GameObject* commander = scripted_boss(ScriptedBoss::恶魔统领)) {
      计时器2 = 0;
      回血(*commander, kHealShare);
      scene().destroy(object_ref());
    }
  }
}

void 恶魔统领_魔眼技能::圆形发射() {
  if (BossSkillManager::instance && 球形子弹)
    BossSkillManager::instance->发射圆形散弹(*球形子弹, num, bullet_speed, game_object(),
                                             &所属BOSS);
}

}  // namespace ck
