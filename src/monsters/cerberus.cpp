/*
 * Creates the split copies where the boss stands and passes its burst timer and template to the
 * shared endless_burst.
 */
#include "monsters/cerberus.hpp"

#include "monsters/boss_common.hpp"
#include "monsters/endless_boss.hpp"

namespace ck {

namespace {
constexpr int kSplitCopies = 3;
}  // namespace

void 地狱三头犬_球形子弹技能::boos_skill_2() {
  // Without a template is_use stays false.
  if (is_use || !分裂的狱三头犬) return;
  is_use = true;
  const engine::Vec3 here = game_object().world_position();
  for (int i = 0; i < kSplitCopies; ++i) scene().instantiate(*分裂的狱三头犬, here);
}

void 地狱三头犬_球形子弹技能::boos_skill_3() {
  endless_burst(*this, 技能CD_3, 无尽模式爆裂子弹);
}

}  // namespace ck
