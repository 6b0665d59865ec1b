/*
 * Counts a timer down by the frame time and, once it reaches zero, picks one of four skills at
 * random, clears the cooldown left on its caster's active skill and announces it. The timer
 * restarts before the label is written, so the frame of a reset already shows the full period.
 * start must fill the timer first, or the first update would trigger at once.
 */
#include "talents/soul_of_magic.hpp"

#include "common/messages.hpp"
#include "engine/numbers.hpp"
#include "skills/skill_casters.hpp"

namespace ck {

using engine::GameObject;

namespace {

bool shown_self(const engine::ObjectRef& o) {
  const GameObject* g = o.try_get();
  return g && g->active_self();
}

template <class Caster>
void reset(const engine::ObjectRef& o, const char* message) {
  const GameObject* g = o.try_get();
  Caster* caster = g ? g->get_component_in_parent<Caster>() : nullptr;
  if (caster && caster->activeSkill) caster->activeSkill->cool_remain = 0;
  announce(message);
}

}  // namespace

void 魔法之魂::update(float dt) {
  计时器 -= dt;
  if (计时器 <= 0) {
    skill();
    计时器 = 技能CD;
  }
  if (engine::Text* label = time.try_get()) label->set_text(engine::format_fixed("{0}", 计时器));
}

void 魔法之魂::skill() {
  int n = 0;
  for (const engine::ObjectRef* o : {&雷暴, &紫流星, &冲击波, &狂怒})
    if (shown_self(*o)) ++n;
  // The cast drops the fraction: with two skills shown, a draw of 2.7 from 1 to 3 becomes 2, the
  // purple meteor.
  int k = static_cast<int>(scene().random().range(1.0f, static_cast<float>(n + 1)));
  switch (k) {
    case 1:
      reset<Active_10>(雷暴, "魔法之魂触发:雷暴");
      break;
    case 2:
      reset<Active_11>(紫流星, "魔法之魂触发:紫流星");
      break;
    case 3:
      reset<Active_12>(冲击波, "魔法之魂触发:冲击波");
      break;
    case 4:
      reset<Active_13>(狂怒, "魔法之魂触发:狂怒");
      break;
    default:
      break;
  }
}

}  // namespace ck
