#include "headless/autopilot.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "defence/crystal.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/tower.hpp"
#include "defence/wave_director.hpp"
#include "economy/blacksmith.hpp"
#include "economy/exchanges.hpp"
#include "economy/item_records.hpp"
#include "economy/item_table.hpp"
#include "economy/potions.hpp"
#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/npc_table.hpp"
#include "scene/town_tuning.hpp"
#include "scene/world_map.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_table.hpp"
#include "skills/skill_upgrades.hpp"
#include "talents/talent_table.hpp"
#include "talents/talent_tree.hpp"
#include "world/ancient_ruins.hpp"
#include "world/field_monster_death.hpp"
#include "world/purgatory.hpp"
#include "world/teleports.hpp"
#include "world/training_grounds.hpp"
#include "world/training_monster.hpp"
#include "world/trial_tower.hpp"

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
constexpr float kSmallRedPrice = potions::初级红.price;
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
// Out of town: only with this long before the wave, and only this far round the arrival point; a
// lair only from this level (the Trial Tower when its ticket is paid too).
constexpr float kVentureFromSeconds = 60;
constexpr float kVentureLeash = 14.0f;
constexpr float kLairLevel = 25;
constexpr float kTowerTicketCoins = kTrialTowerCoins;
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

// The forest's and the lairs' monsters stay in their zones: they threaten no crystal.
bool is_field_monster(const 怪物属性& m) {
  return m.get_component<野怪死亡时>() != nullptr;
}

// Wave monsters and bosses, wherever they are.
bool any_threat(engine::Scene& scene) {
  bool found = false;
  scene.each<怪物属性>(
      [&](怪物属性& m) { found = found || !(is_training_monster(m) || is_field_monster(m)); });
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

// The crystal at its top level: coins are then free for other things.
bool crystal_done(engine::Scene& scene) {
  const Crystal* crystal = main_crystal(scene);
  return crystal && crystal->crystal_lv >= kCrystalTopLevel;
}

bool crystal_affordable(engine::Scene& scene) {
  const Crystal* crystal = main_crystal(scene);
  return crystal && ThingsManager::instance && crystal->crystal_lv < kCrystalTopLevel &&
         ThingsManager::instance->coin >= crystal->need_coin;
}

// Coins kept back from talents so that a small red crystal can always be bought.
constexpr float kTalentReserve = kSmallRedPrice;
// The talents in the order the autoplay learns them, each row's place on its path: the battle
// roots first (the hero's arrows do the killing) with the blessings right after, so that the kills
// count toward them from the first waves; health next, then mana, the clones once the mana can pay
// for them, and the skills' talents.
std::vector<const TalentRow*> talent_path() {
  std::vector<const TalentRow*> path;
  for (const TalentRow* row : kTalentTree)
    if (row->autoplay > 0) path.push_back(row);
  std::ranges::sort(path, {}, &TalentRow::autoplay);
  return path;
}
// A talent that is no use without an item waits on the path until one is held: the first clone
// talent, for the legendary star stone each summoning costs.
struct TalentWait {
  const char* talent;
  const char* item;
};
constexpr TalentWait kTalentWaits[] = {{"玩家分身I", "传说星石"}};

bool shown_self(const engine::ObjectRef& o) {
  const GameObject* g = o.try_get();
  return g && g->active_self();
}

std::int32_t held(engine::Scene& scene, const char* item);

// The next talent on the path the hero can learn and pay for now, keeping a reserve. While the
// crystal can still be upgraded, only a talent cheaper than its next level: the crystal comes
// first, but its later levels cost many waves of coins.
const TalentButton* next_talent(engine::Scene& scene, const std::vector<engine::ObjectRef>& path) {
  const ThingsManager* things = ThingsManager::instance;
  if (!things) return nullptr;
  const Crystal* crystal = main_crystal(scene);
  const float cap = crystal && crystal->crystal_lv < kCrystalTopLevel
                        ? crystal->need_coin
                        : std::numeric_limits<float>::max();
  for (const engine::ObjectRef& button : path) {
    const GameObject* o = button.try_get();
    const TalentButton* b = o ? o->get_component<TalentButton>() : nullptr;
    if (!b || shown_self(b->talen_skill) || !shown_self(b->技能前置条件)) continue;
    // Out of reach for now: a cheaper one further on may not be.
    const auto price = static_cast<float>(b->cost_coin);
    if (things->coin < price + kTalentReserve || price >= cap) continue;
    if (!b->test_A() || !b->test_B() || !b->test_C()) continue;
    const bool waits = std::ranges::any_of(kTalentWaits, [&](const TalentWait& w) {
      return b->talenDate && b->talenDate->talentName == w.talent && held(scene, w.item) == 0;
    });
    if (!waits) return b;
  }
  return nullptr;
}

bool poor(engine::Scene& scene, const ThingsManager& things) {
  const Crystal* crystal = main_crystal(scene);
  return crystal && crystal->crystal_lv < kCrystalTopLevel && things.coin < crystal->need_coin;
}

// The rage costs health: cast it only with this many times its cost left.
constexpr float kRageHealthMargin = 2;

// ---- the economy's errands ----

// The blessings it prefers, best first: the attack, then its speed, then the rest.
constexpr 祝福类型 kBlessingOrder[] = {祝福类型::攻击值, 祝福类型::攻速值, 祝福类型::爆伤值,
                                       祝福类型::生命值, 祝福类型::金币值, 祝福类型::经验值,
                                       祝福类型::魔法值};
// The star stones it smelts for star marks: the legendary ones forge and summon, and the mythic
// ones pay for the Trial Tower.
constexpr std::size_t kSmelted[] = {0, 1, 3};  // common, rare, epic

std::int32_t held(engine::Scene& scene, const char* item) {
  return scene.records().get<Item_SO>(item).itemCount;
}

// The coins the crystal's next level needs stay in the purse; the rest may be spent.
float spare_coins(engine::Scene& scene) {
  const ThingsManager* things = ThingsManager::instance;
  if (!things) return 0;
  const Crystal* crystal = main_crystal(scene);
  const float kept = crystal && crystal->crystal_lv < kCrystalTopLevel ? crystal->need_coin : 0;
  return things->coin - kept;
}

template <class C>
C* component_on(engine::Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  return o ? o->get_component<C>() : nullptr;
}

// The artifact's ascension panel once it is forged and below the top level; null otherwise.
神器升阶面板* open_ascension(engine::Scene& scene, std::size_t i) {
  GameObject* o = scene.find(scene_names::kAscensionPanels[i]);
  if (!o || !o->active_self()) return nullptr;
  神器升阶面板* p = nullptr;
  switch (i) {
    case 0:
      p = o->get_component<吞噬>();
      break;
    case 1:
      p = o->get_component<升阶_贤者之石>();
      break;
    default:
      p = o->get_component<升阶_屠龙者>();
      break;
  }
  return p && p->神器被动 && p->神器被动->Lv < kTopLevel ? p : nullptr;
}

bool ascension_affordable(engine::Scene& scene, const 神器升阶面板& p, std::int32_t star_marks) {
  const ThingsManager& things = *ThingsManager::instance;
  return held(scene, "魔矿石") >= p.所需魔矿石数量 && star_marks >= p.所需星之痕数量 &&
         things.觉醒点数 >= kStepAwakeningPoints && spare_coins(scene) >= kStepCoins;
}

// Star marks the stones it smelts would add to those held.
std::int32_t star_marks_within_reach(engine::Scene& scene) {
  std::int32_t marks = held(scene, "星之痕");
  for (std::size_t k : kSmelted) {
    const Item_SO& stone = scene.records().get<Item_SO>(kSmeltedStones[k]->key);
    marks += stone.itemCount * stone.产出星之痕;
  }
  return marks;
}

bool forge_affordable(engine::Scene& scene, std::size_t i) {
  GameObject* entry = scene.find(scene_names::kForgeEntries[i]);
  auto* forge = entry ? entry->get_component<锻造神器>() : nullptr;
  return forge && entry->active_self() && held(scene, "魔矿石") >= kForgeOre &&
         held(scene, "传说星石") >= kForgeLegendaryStones && spare_coins(scene) >= forge->need_coin;
}

bool blacksmith_has_work(engine::Scene& scene) {
  if (!ThingsManager::instance) return false;
  const std::int32_t marks = star_marks_within_reach(scene);
  for (std::size_t i = 0; i < 3; ++i) {
    if (forge_affordable(scene, i)) return true;
    if (const 神器升阶面板* p = open_ascension(scene, i);
        p && ascension_affordable(scene, *p, marks))
      return true;
  }
  return false;
}

bool any_unforged(engine::Scene& scene) {
  for (const char* entry : scene_names::kForgeEntries)
    if (GameObject* o = scene.find(entry); o && o->active_self()) return true;
  return false;
}

std::int32_t fragments() {
  return SaveLoadManager::instance ? SaveLoadManager::instance->current_memory : 0;
}

// The fragment offer behind `button`, or null.
兑换物品* fragment_offer(engine::Scene& scene, const char* button) {
  GameObject* b = scene.find(button);
  return b && b->parent() ? b->parent()->get_component<兑换物品>() : nullptr;
}

试炼之魂兑换* soul_exchange(engine::Scene& scene) {
  return component_on<试炼之魂兑换>(scene, scene_names::kPaladinPanel);
}

bool souls_to_spend(engine::Scene& scene) {
  const 试炼之魂兑换* exchange = soul_exchange(scene);
  return exchange && exchange->可兑换 > 0 && ThingsManager::instance &&
         ThingsManager::instance->试炼之魂 > 0;
}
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
    errand_ = Errand::none;
    // The path's buttons, found once a run rather than by name at every frame.
    talent_path_.clear();
    for (const TalentRow* row : talent_path())
      if (GameObject* b = scene.find(std::string("天赋_") + row->key))
        talent_path_.push_back(b->ref());
  }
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
  pick_blessing(scene);
  cast(scene);
  summon_clone(scene);
  // The skills' upgrades come after the crystal's, but the skill master's shortcut works from
  // anywhere, while the crystal waits for a walk to the mage guild between fights.
  if (away_point_.alive()) {
    venture(scene);
    return;
  }
  if (ExerciseManager::instance && ExerciseManager::instance->is_room) {
    if (!crystal_affordable(scene) && !next_talent(scene, talent_path_)) upgrade_skill(scene);
    train(scene);
    return;
  }
  GameObject* crystal = scene.find(scene_names::kCrystal);
  if (!crystal) return;
  const Vec2 home = crystal->position2();
  // A monster near the crystal comes first; errands wait.
  const bool fighting = fight_near(scene, home, home + kRestOffset);
  // A talent in reach waits for the walk to the astrologer: the skills do not take its coins.
  if ((fighting || !crystal_affordable(scene)) && !next_talent(scene, talent_path_))
    upgrade_skill(scene);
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
  // The levelled skills, left to right; the void flame's aura is not cast.
  for (const SkillRow& row : kSkillTable) {
    if (!row.has_upgrade()) continue;
    const ActiveSkill_SO& s = scene.records().get<ActiveSkill_SO>(row.key);
    if (s.cool_remain > 0 || s.cost_mp + s.extra_cost_mp > hero->p_current_mp) continue;
    if (s.cost_hp > 0 && hero->p_current_hp < s.cost_hp * kRageHealthMargin) continue;
    if (click_button(scene, row.button)) ++skills_cast_;
  }
}

// Opens the skill master's panel, buys the cheapest upgrade it can pay, and closes it again.
bool Autopilot::upgrade_skill(engine::Scene& scene) {
  const ThingsManager* things = ThingsManager::instance;
  const SkillRow* best = nullptr;
  float best_coins = 0;
  for (const SkillRow& row : kSkillTable) {
    if (!row.has_upgrade()) continue;
    const ActiveSkill_SO& s = scene.records().get<ActiveSkill_SO>(row.key);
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

// Picks the offer it likes best on the first blessing panel that is open.
void Autopilot::pick_blessing(engine::Scene& scene) {
  祝福选择* best = nullptr;
  std::size_t best_rank = std::size(kBlessingOrder);
  scene.each<祝福选择>([&](祝福选择& offer) {
    if (best && offer.祝福选择面板 != best->祝福选择面板) return;
    const auto rank = static_cast<std::size_t>(
        std::find(std::begin(kBlessingOrder), std::end(kBlessingOrder), offer.a) -
        std::begin(kBlessingOrder));
    if (rank < best_rank) {
      best = &offer;
      best_rank = rank;
    }
  });
  if (!best) return;
  auto* b = best->get_component<engine::Button>();
  if (b && b->click()) ++blessings_picked_;
}

// A clone joins a fight whenever the button would summon one; it waits otherwise, so that the
// refusals' toasts do not pile up.
void Autopilot::summon_clone(engine::Scene& scene) {
  const 玩家分身管理器* clones = 玩家分身管理器::instance;
  const 人物属性* hero = 人物属性::instance;
  const Skill_Manager* skills = Skill_Manager::instance;
  if (!clones || !hero || !skills || !skills->攻击目标.alive()) return;
  if (!shown_object(scene, scene_names::kSummonCloneButton)) return;
  if (clones->玩家分身上限 <= static_cast<float>(clones->已召唤分身数量) ||
      hero->p_current_mp < clones->所需魔术值 || held(scene, "传说星石") < clones->所需传说星石数量)
    return;
  if (click_button(scene, scene_names::kSummonCloneButton)) ++clones_summoned_;
}

// At the blacksmith's: forges what it can pay, smelts stones while an ascension lacks star marks,
// and ascends while it can pay.
void Autopilot::use_blacksmith(engine::Scene& scene) {
  click_button(scene, scene_names::kBlacksmithTabButtons[0]);
  for (std::size_t i = 0; i < 3; ++i)
    if (forge_affordable(scene, i) && click_button(scene, scene_names::kForgeButtons[i]))
      ++artifacts_forged_;
  for (std::size_t i = 0; i < 3; ++i) {
    for (int step = 0; step < kTopLevel; ++step) {
      神器升阶面板* p = open_ascension(scene, i);
      if (!p || !ascension_affordable(scene, *p, star_marks_within_reach(scene))) break;
      click_button(scene, scene_names::kBlacksmithTabButtons[2]);
      for (std::size_t k : kSmelted)
        while (held(scene, "星之痕") < p->所需星之痕数量 &&
               click_button(scene, scene_names::kSmeltButtons[k])) {
        }
      click_button(scene, scene_names::kBlacksmithTabButtons[1]);
      const std::int32_t before = p->神器被动->Lv;
      click_button(scene, scene_names::kAscendButtons[i]);
      if (p->神器被动->Lv == before) break;
      ++ascensions_;
    }
  }
  click_button(scene, scene_names::kBlacksmithTabButtons[0]);
}

// At the flower spirit's: the next forge's magic ore and legendary stones first, then coins.
void Autopilot::spend_fragments(engine::Scene& scene) {
  auto buy = [&](const char* button, const char* box, std::int32_t units) {
    兑换物品* offer = fragment_offer(scene, button);
    if (!offer || offer->price <= 0) return;
    units = std::min(units, fragments() / offer->price);
    if (units <= 0) return;
    auto* field = component_on<engine::InputField>(scene, box);
    if (!field) return;
    field->set_text(std::to_string(units));
    click_button(scene, button);
  };
  if (any_unforged(scene)) {
    buy("兑换魔矿石按钮", "兑换魔矿石数量框", kForgeOre - held(scene, "魔矿石"));
    buy("兑换传说星石按钮", "兑换传说星石数量框", kForgeLegendaryStones - held(scene, "传说星石"));
  }
  buy("兑换金币按钮", "兑换金币数量框", std::numeric_limits<std::int32_t>::max());
}

// At the paladin's: the critical bonuses, turn about, while souls and exchanges last.
void Autopilot::spend_souls(engine::Scene& scene) {
  for (int i = 0; i < 64 && souls_to_spend(scene); ++i) {
    const 试炼之魂兑换* exchange = soul_exchange(scene);
    const std::int32_t before = exchange->已兑换;
    click_button(scene, before % 2 == 0 ? "兑换碎甲按钮" : "兑换锐利按钮");
    if (exchange->已兑换 == before) break;
  }
}

Autopilot::Errand Autopilot::choose_errand(engine::Scene& scene) const {
  const ThingsManager* things = ThingsManager::instance;
  const 人物属性* hero = 人物属性::instance;
  if (!things || !hero) return Errand::none;
  // The crystal first: it is what the run is about; a talent on the path cheaper than its next
  // level comes before it.
  if (next_talent(scene, talent_path_)) return Errand::learn_talent;
  if (crystal_affordable(scene)) return Errand::upgrade_crystal;
  if (things->初级红水晶 < kRedCrystalsKept && things->coin >= kSmallRedPrice * 3)
    return Errand::buy_potions;
  if (fragments() > 0) return Errand::spend_fragments;
  if (souls_to_spend(scene)) return Errand::spend_souls;
  if (blacksmith_has_work(scene)) return Errand::blacksmith;
  if ((weak(*hero) || poor(scene, *things)) && seconds_to_wave() >= kTrainFromSeconds &&
      !any_threat(scene) && hero->p_current_hp >= hero->p_maxhp * kDrinkBelow)
    return Errand::train;
  if (!weak(*hero) && seconds_to_wave() >= kVentureFromSeconds && !any_threat(scene) &&
      hero->p_current_hp >= hero->p_maxhp * kDrinkBelow && scene.find(scene_names::kForestButton))
    return Errand::venture;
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
  // The NPC of each errand, whose panel it is done on.
  static constexpr std::array<const char*, 9> kPlaces = {
      nullptr,
      scene_names::kMageGuild,
      scene_names::kMerchant,
      scene_names::kTrainingHall,
      scene_names::kAstrologer,
      scene_names::kBlacksmith,
      scene_names::kFlowerSpirit,
      scene_names::kPaladin,
      scene_names::kMageGuild,
  };
  const char* key = kPlaces[static_cast<std::size_t>(errand_)];
  const town::NpcRow* place = key ? town::npc(key) : nullptr;
  GameObject* npc = place ? scene.find(place->key) : nullptr;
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
  if (!shown_object(scene, place->panel)) {
    steer_to(scene, npc->position2());
    return;
  }
  scene.input().set_stick(0, 0);
  const std::string close = scene_names::close_button(place->panel);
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
      const world::TrainingRoom& r = world::kTrainingRooms[static_cast<std::size_t>(room)].room;
      if (click_button(scene, r.button)) {
        const std::string name = r.key;
        if (("," + training_rooms_ + ",").find("," + name + ",") == std::string::npos)
          training_rooms_ += (training_rooms_.empty() ? "" : ",") + name;
      }
      click_button(scene, close.c_str());
      errand_ = Errand::none;  // he stands in the room now, far from the hall
      return;
    }
    case Errand::learn_talent:
      // As a person would: turn to the talent's page, tap it, learn it, close the panel.
      if (const TalentButton* talent = next_talent(scene, talent_path_))
        if (auto* b = talent->get_component<engine::Button>()) {
          for (const char* tab : scene_names::kTalentPageTabs)
            if (!b->can_click()) click_button(scene, tab);
          if (b->click()) click_button(scene, scene_names::kLearnTalentButton);
        }
      click_button(scene, close.c_str());
      break;
    case Errand::blacksmith:
      use_blacksmith(scene);
      click_button(scene, close.c_str());
      break;
    case Errand::spend_fragments:
      spend_fragments(scene);
      click_button(scene, close.c_str());
      break;
    case Errand::spend_souls:
      spend_souls(scene);
      click_button(scene, close.c_str());
      break;
    case Errand::venture: {
      // The choice is an index into the lairs, never a button's name compared by address: two
      // equal names need not be one string in memory.
      const int lair = venture_choice(scene);
      const bool forest = lair == kForest;
      if (!forest && (lair < 0 || lair >= static_cast<int>(world::kLairs.size()))) {
        errand_ = Errand::none;
        return;
      }
      const std::size_t i = static_cast<std::size_t>(forest ? 0 : lair);
      if (click_button(scene,
                       forest ? scene_names::kForestButton : world::kLairs[i].entry.button)) {
        const Trans_Manager* points = Trans_Manager::instance;
        if (forest) {
          away_point_ = points ? points->星夜森林 : engine::ObjectRef{};
        } else {
          away_point_ = points ? points->*world::kLairs[i].point : engine::ObjectRef{};
          const std::string name = world::kLairs[i].key;
          if (("," + lairs_entered_ + ",").find("," + name + ",") == std::string::npos)
            lairs_entered_ += (lairs_entered_.empty() ? "" : ",") + name;
        }
      }
      click_button(scene, close.c_str());
      errand_ = Errand::none;
      return;
    }
    case Errand::none:
      break;
  }
  phase_ = Phase::leave;
}

int Autopilot::venture_choice(engine::Scene& scene) const {
  const 人物属性* hero = 人物属性::instance;
  const ThingsManager* things = ThingsManager::instance;
  if (!hero || !things || hero->p_lv < kLairLevel) return kForest;
  const 试炼之塔管理器* tower = 试炼之塔管理器::instance;
  if (tower && tower->layers < 30 && things->coin >= kTowerTicketCoins && tower->神话星石 &&
      tower->神话星石->itemCount > 0 && crystal_done(scene))
    return 2;
  if (const auto* ruins = 远古遗迹管理器::instance; ruins && !ruins->进入CD) return 0;
  if (const auto* purgatory = 炼狱管理器::instance; purgatory && !purgatory->进入CD) return 1;
  return kForest;
}

void Autopilot::venture(engine::Scene& scene) {
  forest_seconds_ += scene.delta_time();
  const 人物属性* hero = 人物属性::instance;
  GameObject* point = away_point_.try_get();
  // Home before the wave, when hurt with nothing to drink, or when a lair's boss is dead.
  bool lair_done = false;
  const Trans_Manager* points = Trans_Manager::instance;
  if (points && away_point_ == points->远古遗迹 && 远古遗迹管理器::instance)
    lair_done = 远古遗迹管理器::instance->boss_list.empty();
  if (points && away_point_ == points->炼狱 && 炼狱管理器::instance)
    lair_done = 炼狱管理器::instance->boss_list.empty();
  if (points && away_point_ == points->试炼之塔 && 试炼之塔管理器::instance)
    lair_done = 试炼之塔管理器::instance->boss_list.empty();
  const bool hurt = hero && hero->p_current_hp < hero->p_maxhp * kDrinkBelow &&
                    (!ThingsManager::instance || ThingsManager::instance->初级红水晶 <= 0);
  if (!point || !hero || seconds_to_wave() <= kHomeBeforeSeconds || any_threat(scene) || hurt ||
      lair_done) {
    click_button(scene, scene_names::kHomeButton);
    scene.input().set_stick(0, 0);
    away_point_ = {};
    return;
  }
  GameObject* me = scene.find(scene_names::kHero);
  const Vec2 centre = point->position2();
  const 怪物属性* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  scene.each<怪物属性>([&](怪物属性& m) {
    const Vec2 p = m.game_object().position2();
    if (engine::length(p - centre) > kVentureLeash) return;
    const float d = engine::length_squared(p - me->position2());
    if (d < best) {
      best = d;
      nearest = &m;
    }
  });
  if (!nearest) {
    steer_to(scene, centre);
    return;
  }
  const Vec2 target = nearest->game_object().position2();
  Vec2 away = engine::normalized(me->position2() - target);
  if (away == Vec2{}) away = Vec2{0, -1};
  steer_to(scene, target + away * kStandOff);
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
