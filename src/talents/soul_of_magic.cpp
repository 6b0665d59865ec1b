/*
 * Counts down at each update and, on reaching zero, draws a number up to the count of shown
 * skills, clears that skill's cooldown and announces it. The draw is a run-time index, while a
 * caster's type depends on a compile-time SkillId, so reset_row matches the one to the other. The
 * array in skill(), the SkillId values and the first rows of the skill table must therefore keep
 * one order.
 */
#include "talents/soul_of_magic.hpp"

#include <string>
#include <utility>

#include "common/messages.hpp"
#include "engine/numbers.hpp"
#include "skills/skill_casters.hpp"
#include "skills/skill_table.hpp"

namespace ck {

using engine::GameObject;

namespace {

bool shown_self(const engine::ObjectRef& o) {
  const GameObject* g = o.try_get();
  return g && g->active_self();
}

// The skills it resets are the timed casters: the first rows of the skill table, in the order
// they unlock.
constexpr std::size_t kResetSkills = 4;
static_assert([] {
  for (std::size_t i = 0; i < kResetSkills; ++i)
    if (kSkillTable[i].cast == SkillCast::aura) return false;
  return true;
}());

template <SkillId K>
void reset(const engine::ObjectRef& o) {
  const GameObject* g = o.try_get();
  auto* caster = g ? g->get_component_in_parent<TimedCaster<K>>() : nullptr;
  if (caster && caster->activeSkill) caster->activeSkill->cool_remain = 0;
  announce(std::string("魔法之魂触发:") + skill_row(K).key);
}

// Resets the skill of row `i` through its object `o`.
template <std::size_t... I>
void reset_row(std::size_t i, const engine::ObjectRef& o, std::index_sequence<I...>) {
  ((i == I ? reset<static_cast<SkillId>(I)>(o) : void()), ...);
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
  const engine::ObjectRef* skills[kResetSkills] = {&雷暴, &紫流星, &冲击波, &狂怒};
  int n = 0;
  for (const engine::ObjectRef* o : skills)
    if (shown_self(*o)) ++n;
  // Truncation gives each number from 1 to n an equal stretch of the draw: with two skills shown,
  // 1.7 picks the first and 2.4 the second.
  const int k = static_cast<int>(scene().random().range(1.0f, static_cast<float>(n + 1)));
  if (k < 1 || k > static_cast<int>(kResetSkills)) return;
  const auto i = static_cast<std::size_t>(k - 1);
  reset_row(i, *skills[i], std::make_index_sequence<kResetSkills>());
}

}  // namespace ck
