#include "skills/skill_unlock.hpp"

#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {

namespace {
void show(engine::ObjectRef o) {
  if (engine::GameObject* g = o.try_get(); g && !g->active_self()) g->set_active(true);
}
}  // namespace

void UnlockSkill::update(float) {
  const 人物属性* hero = 人物属性::instance;
  if (!hero) return;
  // At the level or above: the hero may gain more than one level within a frame, and a skill
  // whose level was skipped must not stay locked for the rest of the run.
  const float lv = hero->p_lv;
  for (std::size_t i = 0; i < kSkillCount; ++i) {
    const float unlock = kSkillTable[i].unlock_level;
    if (unlock <= 0 || lv < unlock) continue;
    show(buttons[i]);
    show(entries[i]);
  }
}

void Skill_Ui::update(float) {
  if (engine::Text* t = skill.try_get())
    t->set_text(engine::format_fixed(
        "{0}", ThingsManager::instance ? ThingsManager::instance->skill_point : 0.0f));
}

}  // namespace ck
