// Skills: it casts the skills it has unlocked when they are ready and the hero has a target, and
// upgrades them at the skill master, through the HUD's shortcut, with what the other errands leave.
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_table.hpp"

namespace ck::autoplay {

namespace {

using engine::GameObject;

// The rage costs health: cast it only with this many times its cost left.
constexpr float kRageHealthMargin = 2;

void each_frame(Pilot& p) {
  engine::Scene& scene = p.scene();
  const 人物属性* hero = 人物属性::instance;
  const Skill_Manager* skills = Skill_Manager::instance;
  // The hero's target is a monster in his targeting area: near enough for every skill.
  if (!hero || !skills || !skills->攻击目标.alive()) return;
  // The levelled skills, left to right; the void flame's aura is not cast.
  for (const SkillRow& row : kSkillTable) {
    if (!row.has_upgrade()) continue;
    const ActiveSkill_SO& s = p.record<ActiveSkill_SO>(row.key);
    if (s.cool_remain > 0 || s.cost_mp + s.extra_cost_mp > hero->p_current_mp) continue;
    if (s.cost_hp > 0 && hero->p_current_hp < s.cost_hp * kRageHealthMargin) continue;
    if (click_button(scene, row.button)) ++p.tally.skills_cast;
  }
}

// Opens the skill master's panel, buys the cheapest upgrade it can pay, and closes it again.
bool spend_anywhere(Pilot& p) {
  engine::Scene& scene = p.scene();
  const ThingsManager* things = ThingsManager::instance;
  const SkillRow* best = nullptr;
  float best_coins = 0;
  for (const SkillRow& row : kSkillTable) {
    if (!row.has_upgrade()) continue;
    const ActiveSkill_SO& s = p.record<ActiveSkill_SO>(row.key);
    GameObject* entry = scene.find(row.upgrade_button);
    if (!entry || !entry->parent()->active_self() || s.Lv >= kSkillTopLevel) continue;
    if (things->skill_point < s.cost_point || things->coin < s.cost_coin) continue;
    if (!best || s.cost_coin < best_coins) {
      best = &row;
      best_coins = s.cost_coin;
    }
  }
  if (!best) return false;
  GameObject* panel = scene.find(scene_names::kSkillMasterPanel);
  const bool was_open = panel && panel->active_self();
  if (!was_open) click_button(scene, scene_names::kSkillMasterShortcut);
  const bool bought = click_button(scene, best->upgrade_button);
  if (!was_open) click_button(scene, scene_names::kSkillMasterShortcut);
  return bought;
}

}  // namespace

constinit const ErrandHooks kSkillErrand{.each_frame = each_frame,
                                         .spend_anywhere = spend_anywhere};

}  // namespace ck::autoplay
