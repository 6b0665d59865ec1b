/*
 * Finds the lowest unlock level above the hero's and writes it on the label, again only when p_lv
 * changes.
 */
#include "ui/next_skill_hint.hpp"

#include "engine/numbers.hpp"
#include "hero/hero_attributes.hpp"
#include "skills/skill_table.hpp"

namespace ck {

std::string next_skill_hint(float level) {
  const SkillRow* next = nullptr;
  // Both comparisons are strict: with rows at 5, 10 and 10 and a hero of level 5, the 5 is skipped
  // and the first 10 wins.
  for (const SkillRow& row : kSkillTable)
    if (row.unlock_level > level && (!next || row.unlock_level < next->unlock_level)) next = &row;
  if (!next) return "所有技能均已解锁";
  return engine::format("下一个技能：{0}，{1}级解锁", std::string_view(next->key),
                        static_cast<int>(next->unlock_level));
}

void NextSkillHint::refresh() {
  engine::Text* label = text.try_get();
  if (!label || !人物属性::instance || 人物属性::instance->p_lv == shown_level_) return;
  shown_level_ = 人物属性::instance->p_lv;
  label->set_text(next_skill_hint(shown_level_));
}

}  // namespace ck
