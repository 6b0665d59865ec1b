#include "headless/autopilot.hpp"

#include <algorithm>
#include <limits>

#include "defence/crystal.hpp"
#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_upgrades.hpp"

namespace ck {

using engine::GameObject;
using engine::Vec2;

namespace {
// The hero stays within this distance of the crystal, and keeps this far from his target: close
// enough for his targeting area, far enough not to be struck.
constexpr float kLeash = 9.0f;
constexpr float kStandOff = 5.0f;
constexpr float kArrived = 0.5f;
// Drink a small red crystal below this share of health; keep this many in the bag.
constexpr float kDrinkBelow = 0.5f;
constexpr float kRedCrystalsKept = 2;
constexpr float kSmallRedPrice = 50;
// The four levelled skills, in the order of their buttons and upgrade entries.
constexpr const char* kSkillRecords[] = {skill_records::k雷暴, skill_records::k紫流星,
                                         skill_records::k冲击波, skill_records::k狂怒};
// The rage costs health: cast it only with this many times its cost left.
constexpr float kRageHealthMargin = 2;
}  // namespace

bool click_button(engine::Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  if (!o || !o->active_in_hierarchy()) return false;
  auto* b = o->get_component<engine::Button>();
  return b && b->click();
}

void Autopilot::act(engine::Scene& scene) {
  if (scene.load_count() != load_seen_) {  // a fresh run: forget the last one's monsters
    load_seen_ = scene.load_count();
    seen_monsters_.clear();
  }
  count_kills(scene);
  if (GameObject* start = scene.find(scene_names::kStartPanel); start && start->active_self()) {
    click_button(scene, scene_names::kStartButton);
    return;
  }
  if (!drive_hero) return;
  steer(scene);
  cast(scene);
  spend(scene);
}

void Autopilot::count_kills(engine::Scene& scene) {
  for (const engine::ObjectRef& m : seen_monsters_)
    if (!m.alive()) ++kills_;
  seen_monsters_.clear();
  scene.each<怪物属性>([&](怪物属性& m) { seen_monsters_.push_back(m.object_ref()); });
}

void Autopilot::steer(engine::Scene& scene) {
  engine::Input& input = scene.input();
  GameObject* hero = scene.find(scene_names::kHero);
  GameObject* crystal = scene.find(scene_names::kCrystal);
  if (!hero || !crystal || !hero->active_in_hierarchy()) {
    input.set_stick(0, 0);
    return;
  }
  const Vec2 here = hero->position2();
  const Vec2 home = crystal->position2();
  // The nearest monster within reach of the crystal's surroundings.
  const 怪物属性* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  scene.each<怪物属性>([&](怪物属性& m) {
    Vec2 p = m.game_object().position2();
    if (engine::length(p - home) > kLeash + kStandOff) return;
    float d = engine::length_squared(p - here);
    if (d < best) {
      best = d;
      nearest = &m;
    }
  });
  Vec2 goal = home + Vec2{0.0f, -3.5f};
  if (nearest) {
    Vec2 target = nearest->game_object().position2();
    Vec2 away = engine::normalized(here - target);
    if (away == Vec2{}) away = Vec2{0, -1};
    goal = target + away * kStandOff;
  }
  if (engine::length(goal - home) > kLeash) goal = home + engine::normalized(goal - home) * kLeash;
  Vec2 to_goal = goal - here;
  if (engine::length(to_goal) < kArrived) {
    input.set_stick(0, 0);
    return;
  }
  Vec2 dir = engine::normalized(to_goal);
  input.set_stick(dir.x, dir.y);
}

void Autopilot::cast(engine::Scene& scene) {
  const 人物属性* hero = 人物属性::instance;
  const Skill_Manager* skills = Skill_Manager::instance;
  // The hero's target is a monster in his targeting area: near enough for every skill.
  if (!hero || !skills || !skills->攻击目标.alive()) return;
  for (std::size_t i = 0; i < std::size(kSkillRecords); ++i) {
    const ActiveSkill_SO& s = scene.records().get<ActiveSkill_SO>(kSkillRecords[i]);
    if (s.cool_remain > 0 || s.cost_mp + s.extra_cost_mp > hero->p_current_mp) continue;
    if (s.cost_hp > 0 && hero->p_current_hp < s.cost_hp * kRageHealthMargin) continue;
    if (click_button(scene, scene_names::kSkillButtons[i])) ++skills_cast_;
  }
}

// Opens the skill master's panel, buys the cheapest upgrade it can pay, and closes it again.
bool Autopilot::upgrade_skill(engine::Scene& scene) {
  const ThingsManager* things = ThingsManager::instance;
  int best = -1;
  for (std::size_t i = 0; i < std::size(kSkillRecords); ++i) {
    const ActiveSkill_SO& s = scene.records().get<ActiveSkill_SO>(kSkillRecords[i]);
    GameObject* entry = scene.find(scene_names::kSkillUpgradeButtons[i]);
    if (!entry || !entry->parent()->active_self() || s.Lv >= kSkillTopLevel) continue;
    if (things->skill_point < s.cost_point || things->coin < s.cost_coin) continue;
    if (best < 0 ||
        s.cost_coin < scene.records()
                          .get<ActiveSkill_SO>(kSkillRecords[static_cast<std::size_t>(best)])
                          .cost_coin)
      best = static_cast<int>(i);
  }
  if (best < 0) return false;
  GameObject* panel = scene.find(scene_names::kSkillMasterPanel);
  const bool was_open = panel && panel->active_self();
  if (!was_open) click_button(scene, scene_names::kSkillMasterShortcut);
  const bool bought =
      click_button(scene, scene_names::kSkillUpgradeButtons[static_cast<std::size_t>(best)]);
  if (!was_open) click_button(scene, scene_names::kSkillMasterShortcut);
  return bought;
}

void Autopilot::spend(engine::Scene& scene) {
  ThingsManager* things = ThingsManager::instance;
  人物属性* hero = 人物属性::instance;
  if (!things || !hero) return;
  if (hero->p_maxhp > 0 && hero->p_current_hp < hero->p_maxhp * kDrinkBelow &&
      things->初级红水晶 > 0)
    click_button(scene, scene_names::kDrinkPotionButtons[0]);
  // The crystal first: it is what the run is about.
  if (GameObject* c = scene.find(scene_names::kCrystal))
    if (auto* crystal = c->get_component<Crystal>();
        crystal && crystal->crystal_lv < 14 && things->coin >= crystal->need_coin) {
      click_button(scene, scene_names::kCrystalUpgradeButton);
      return;
    }
  if (upgrade_skill(scene)) return;
  if (things->初级红水晶 < kRedCrystalsKept && things->coin >= kSmallRedPrice * 3)
    click_button(scene, scene_names::kBuyPotionButtons[0]);
}

}  // namespace ck
