#include "headless/autopilot.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "defence/crystal.hpp"
#include "defence/tower.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/town_tuning.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_upgrades.hpp"
#include "world/teleports.hpp"
#include "world/training_grounds.hpp"
#include "world/training_monster.hpp"

namespace ck {

using engine::GameObject;
using engine::Vec2;

namespace {
// The hero stays within this distance of the place he defends, and keeps this far from his
// target: close enough for his targeting area, far enough not to be struck.
constexpr float kLeash = 9.0f;
constexpr float kStandOff = 5.0f;
constexpr float kArrived = 0.5f;
const Vec2 kRestOffset{0.0f, -3.5f};  // where he waits beside the crystal
// Drink a small red crystal below this share of health; keep this many in the bag.
constexpr float kDrinkBelow = 0.5f;
constexpr float kRedCrystalsKept = 2;
constexpr float kSmallRedPrice = 50;
constexpr float kCrystalTopLevel = 14;
// Walking out of an NPC's area this far, so that the next visit enters it again.
constexpr float kNpcClear = 3.0f;
// The hero the next wave needs: this level plus so many per wave.
constexpr float kTargetLevelBase = 2;
constexpr float kTargetLevelPerWave = 3;
// Training starts only with this much time before the next wave, and ends this close to it.
constexpr float kTrainFromSeconds = 40;
constexpr float kHomeBeforeSeconds = 12;
// The room size for the hero's level: small below the first, medium below the second.
constexpr float kMediumRoomLevel = 8;
constexpr float kLargeRoomLevel = 20;
// The town's solid things the hero walks round: the crystal and the towers, with his clearance.
constexpr float kCrystalClearance = 2.6f;
constexpr float kTowerClearance = 1.8f;
constexpr float kDetourMargin = 0.8f;

GameObject* shown_object(engine::Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  return o && o->active_in_hierarchy() ? o : nullptr;
}

bool is_training_monster(const 怪物属性& m) {
  return m.get_component<Exp_Skill_Mon>() != nullptr;
}

// Wave monsters and bosses, wherever they are.
bool any_threat(engine::Scene& scene) {
  bool found = false;
  scene.each<怪物属性>([&](怪物属性& m) { found = found || !is_training_monster(m); });
  return found;
}

float seconds_to_wave() {
  const MonsterMangaer* waves = MonsterMangaer::instance;
  if (!waves) return std::numeric_limits<float>::max();
  return waves->interval_time - waves->time;
}

Crystal* main_crystal(engine::Scene& scene) {
  GameObject* c = scene.find(scene_names::kCrystal);
  return c ? c->get_component<Crystal>() : nullptr;
}

bool weak(const 人物属性& hero) {
  const float wave =
      MonsterMangaer::instance ? static_cast<float>(MonsterMangaer::instance->batchs) : 1;
  return hero.p_lv < kTargetLevelBase + kTargetLevelPerWave * wave;
}

bool crystal_affordable(engine::Scene& scene) {
  const Crystal* crystal = main_crystal(scene);
  return crystal && ThingsManager::instance && crystal->crystal_lv < kCrystalTopLevel &&
         ThingsManager::instance->coin >= crystal->need_coin;
}

bool poor(engine::Scene& scene, const ThingsManager& things) {
  const Crystal* crystal = main_crystal(scene);
  return crystal && crystal->crystal_lv < kCrystalTopLevel && things.coin < crystal->need_coin;
}

// The four levelled skills, in the order of their buttons and upgrade entries.
constexpr const char* kSkillRecords[] = {skill_records::k雷暴, skill_records::k紫流星,
                                         skill_records::k冲击波, skill_records::k狂怒};
// The rage costs health: cast it only with this many times its cost left.
constexpr float kRageHealthMargin = 2;

struct ErrandPlace {
  const char* npc;
  const char* panel;
};
}  // namespace

bool click_button(engine::Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  if (!o || !o->active_in_hierarchy()) return false;
  auto* b = o->get_component<engine::Button>();
  return b && b->click();
}

void Autopilot::act(engine::Scene& scene) {
  if (scene.load_count() != load_seen_) {  // a fresh run: forget the last one
    load_seen_ = scene.load_count();
    seen_monsters_.clear();
    errand_ = Errand::none;
  }
  count_kills(scene);
  if (GameObject* start = scene.find(scene_names::kStartPanel); start && start->active_self()) {
    click_button(scene, scene_names::kStartButton);
    return;
  }
  if (!drive_hero) return;
  GameObject* hero = scene.find(scene_names::kHero);
  if (!hero || !hero->active_in_hierarchy()) {  // fallen: he wakes beside the crystal
    scene.input().set_stick(0, 0);
    errand_ = Errand::none;
    return;
  }
  drink(scene);
  cast(scene);
  // The skills' upgrades come after the crystal's, but the skill master's shortcut works from
  // anywhere, while the crystal waits for a walk to the mage guild between fights.
  if (ExerciseManager::instance && ExerciseManager::instance->is_room) {
    if (!crystal_affordable(scene)) upgrade_skill(scene);
    train(scene);
    return;
  }
  GameObject* crystal = scene.find(scene_names::kCrystal);
  if (!crystal) return;
  const Vec2 home = crystal->position2();
  // A monster near the crystal comes first; errands wait.
  const bool fighting = fight_near(scene, home, home + kRestOffset);
  if (fighting || !crystal_affordable(scene)) upgrade_skill(scene);
  if (fighting) {
    errand_ = Errand::none;
    return;
  }
  if (errand_ == Errand::none) {
    errand_ = choose_errand(scene);
    phase_ = Phase::approach;
  }
  if (errand_ != Errand::none) run_errand(scene);
}

void Autopilot::count_kills(engine::Scene& scene) {
  for (const engine::ObjectRef& m : seen_monsters_)
    if (!m.alive()) ++kills_;
  seen_monsters_.clear();
  scene.each<怪物属性>([&](怪物属性& m) { seen_monsters_.push_back(m.object_ref()); });
}

void Autopilot::steer_to(engine::Scene& scene, Vec2 goal) {
  engine::Input& input = scene.input();
  GameObject* hero = scene.find(scene_names::kHero);
  if (!hero) return;
  const Vec2 here = hero->position2();
  // Round the first solid thing on the straight way: aim beside it instead.
  struct Obstacle {
    Vec2 centre;
    float clearance;
  };
  std::vector<Obstacle> obstacles;
  if (GameObject* c = scene.find(scene_names::kCrystal))
    obstacles.push_back({c->position2(), kCrystalClearance});
  scene.each<Tower>([&](Tower& t) {
    obstacles.push_back({t.game_object().position2(), kTowerClearance});
  });
  const Vec2 way = goal - here;
  const float way_length = engine::length(way);
  if (way_length > 0) {
    const Vec2 dir = way * (1.0f / way_length);
    float nearest_along = way_length;
    for (const Obstacle& o : obstacles) {
      const float along = engine::dot(o.centre - here, dir);
      if (along <= 0 || along >= nearest_along) continue;
      const Vec2 closest = here + dir * along;
      if (engine::length(closest - o.centre) >= o.clearance) continue;
      if (engine::length(goal - o.centre) < o.clearance) continue;  // the goal itself is there
      Vec2 side = engine::normalized(closest - o.centre);
      if (side == Vec2{}) side = Vec2{-dir.y, dir.x};
      goal = o.centre + side * (o.clearance + kDetourMargin);
      nearest_along = along;
    }
  }
  const Vec2 to_goal = goal - here;
  if (engine::length(to_goal) < kArrived) {
    input.set_stick(0, 0);
    return;
  }
  const Vec2 d = engine::normalized(to_goal);
  input.set_stick(d.x, d.y);
}

bool Autopilot::fight_near(engine::Scene& scene, Vec2 centre, Vec2 rest) {
  GameObject* hero = scene.find(scene_names::kHero);
  if (!hero) return false;
  const Vec2 here = hero->position2();
  const 怪物属性* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  scene.each<怪物属性>([&](怪物属性& m) {
    const Vec2 p = m.game_object().position2();
    if (engine::length(p - centre) > kLeash + kStandOff) return;
    const float d = engine::length_squared(p - here);
    if (d < best) {
      best = d;
      nearest = &m;
    }
  });
  if (!nearest) {
    if (errand_ == Errand::none) steer_to(scene, rest);
    return false;
  }
  const Vec2 target = nearest->game_object().position2();
  Vec2 away = engine::normalized(here - target);
  if (away == Vec2{}) away = Vec2{0, -1};
  Vec2 goal = target + away * kStandOff;
  if (engine::length(goal - centre) > kLeash)
    goal = centre + engine::normalized(goal - centre) * kLeash;
  steer_to(scene, goal);
  return true;
}

void Autopilot::drink(engine::Scene& scene) {
  const ThingsManager* things = ThingsManager::instance;
  const 人物属性* hero = 人物属性::instance;
  if (things && hero && hero->p_maxhp > 0 && hero->p_current_hp < hero->p_maxhp * kDrinkBelow &&
      things->初级红水晶 > 0)
    click_button(scene, scene_names::kDrinkPotionButtons[0]);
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

Autopilot::Errand Autopilot::choose_errand(engine::Scene& scene) const {
  const ThingsManager* things = ThingsManager::instance;
  const 人物属性* hero = 人物属性::instance;
  if (!things || !hero) return Errand::none;
  // The crystal first: it is what the run is about.
  if (crystal_affordable(scene)) return Errand::upgrade_crystal;
  if (things->初级红水晶 < kRedCrystalsKept && things->coin >= kSmallRedPrice * 3)
    return Errand::buy_potions;
  if ((weak(*hero) || poor(scene, *things)) && seconds_to_wave() >= kTrainFromSeconds &&
      !any_threat(scene) && hero->p_current_hp >= hero->p_maxhp * kDrinkBelow)
    return Errand::train;
  return Errand::none;
}

int Autopilot::room_for(engine::Scene& scene) const {
  const 人物属性& hero = *人物属性::instance;
  // Experience while too weak, otherwise coins for the crystal.
  const int kind =
      weak(hero) || !ThingsManager::instance || !poor(scene, *ThingsManager::instance) ? 0 : 2;
  const int size = hero.p_lv < kMediumRoomLevel ? 0 : hero.p_lv < kLargeRoomLevel ? 1 : 2;
  return kind * 3 + size;
}

void Autopilot::run_errand(engine::Scene& scene) {
  static constexpr std::array<ErrandPlace, 4> kPlaces = {{
      {nullptr, nullptr},
      {scene_names::kMageGuild, scene_names::kMageGuildPanel},
      {scene_names::kMerchant, scene_names::kMerchantPanel},
      {scene_names::kTrainingHall, scene_names::kTrainingScreen},
  }};
  const ErrandPlace& place = kPlaces[static_cast<std::size_t>(errand_)];
  GameObject* npc = scene.find(place.npc);
  GameObject* hero = scene.find(scene_names::kHero);
  GameObject* crystal = scene.find(scene_names::kCrystal);
  if (!npc || !hero || !crystal) {
    errand_ = Errand::none;
    return;
  }
  if (phase_ == Phase::leave) {
    if (engine::length(hero->position2() - npc->position2()) > kNpcClear) {
      errand_ = Errand::none;
      return;
    }
    steer_to(scene, crystal->position2() + kRestOffset);
    return;
  }
  if (!shown_object(scene, place.panel)) {
    steer_to(scene, npc->position2());
    return;
  }
  scene.input().set_stick(0, 0);
  const std::string close = scene_names::close_button(place.panel);
  switch (errand_) {
    case Errand::upgrade_crystal:
      click_button(scene, scene_names::kCrystalUpgradeButton);
      click_button(scene, close.c_str());
      break;
    case Errand::buy_potions:
      click_button(scene, scene_names::kBuyPotionButtons[0]);
      click_button(scene, close.c_str());
      break;
    case Errand::train: {
      const int room = room_for(scene);
      if (click_button(scene, scene_names::kTrainingRoomButtons[static_cast<std::size_t>(room)])) {
        const std::string name = town::kTrainingMonsters[room].room;
        if (("," + training_rooms_ + ",").find("," + name + ",") == std::string::npos)
          training_rooms_ += (training_rooms_.empty() ? "" : ",") + name;
      }
      click_button(scene, close.c_str());
      errand_ = Errand::none;  // he stands in the room now, far from the hall
      return;
    }
    case Errand::none:
      break;
  }
  phase_ = Phase::leave;
}

void Autopilot::train(engine::Scene& scene) {
  training_seconds_ += scene.delta_time();
  const ThingsManager* things = ThingsManager::instance;
  const 人物属性* hero = 人物属性::instance;
  const bool needed = hero && things && (weak(*hero) || poor(scene, *things));
  if (!needed || seconds_to_wave() <= kHomeBeforeSeconds || any_threat(scene)) {
    click_button(scene, scene_names::kHomeButton);
    scene.input().set_stick(0, 0);
    return;
  }
  const Trans_Manager* points = Trans_Manager::instance;
  GameObject* room = points ? points->single_trans_pos.try_get() : nullptr;
  if (!room) return;
  fight_near(scene, room->position2(), room->position2());
}

}  // namespace ck
