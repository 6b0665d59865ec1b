/*
 * Answers the questions the errands ask before they act: how near the wave is, whether a monster
 * threatens the town, how strong the hero is and what the purse can spare. Most answers are read
 * afresh from the scene and the game's singletons, and a missing object or singleton yields a
 * fallback value. Pilot alone keeps results between calls: verdicts on monsters and objects found
 * by name. Acting is left to the button click and the way home.
 */
#include "headless/errands/pilot.hpp"

#include "defence/crystal.hpp"
#include "defence/wave_director.hpp"
#include "economy/item_records.hpp"
#include "economy/potions.hpp"
#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "world/field_monster_death.hpp"
#include "world/training_monster.hpp"

namespace ck {

using engine::GameObject;

bool click_button(engine::Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  // A button inside a closed panel is refused too, since the whole chain of parents must be
  // active.
  if (!o || !o->active_in_hierarchy()) return false;
  auto* b = o->get_component<engine::Button>();
  return b && b->click();
}

namespace autoplay {

namespace {
// The hero the next wave needs: this level plus so many per wave.
constexpr float kTargetLevelBase = 2;
constexpr float kTargetLevelPerWave = 8;
// The crystal's highest level (the crystal keeps its upgrade table to itself).
constexpr float kCrystalTopLevel = 14;

bool is_training_monster(const 怪物属性& m) {
  return m.get_component<Exp_Skill_Mon>() != nullptr;
}

bool is_field_monster(const 怪物属性& m) {
  return m.get_component<野怪死亡时>() != nullptr;
}
}  // namespace

std::optional<System> system_named(std::string_view name) {
  // The index found becomes the enum value, so the names must stay in the order of System.
  for (std::size_t i = 0; i < std::size(kSystemNames); ++i)
    if (kSystemNames[i] == name) return static_cast<System>(i);
  return std::nullopt;
}

void note_first(std::string& list, const std::string& name) {
  // Commas round both sides make only whole names match: "room1" is not found in ",room10,".
  if (("," + list + ",").find("," + name + ",") == std::string::npos)
    list += (list.empty() ? "" : ",") + name;
}

GameObject* shown_object(engine::Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  return o && o->active_in_hierarchy() ? o : nullptr;
}

std::int32_t held(Pilot& p, std::string_view item) {
  return p.record<Item_SO>(item).itemCount;
}

bool any_unforged(engine::Scene& scene) {
  // Only the entry's own switch is read, so an entry still counts while the panel round it is
  // closed.
  for (const char* entry : scene_names::kForgeEntries)
    if (GameObject* o = scene.find(entry); o && o->active_self()) return true;
  return false;
}

bool healthy(const 人物属性& hero) {
  // Exactly half health counts as healthy: 100 of 200 passes, 99 does not.
  return hero.p_current_hp >= hero.p_maxhp * kDrinkBelow;
}

float seconds_to_wave() {
  const MonsterMangaer* waves = MonsterMangaer::instance;
  if (!waves) return std::numeric_limits<float>::max();
  // A defence array in use holds the clock for the rest of its time.
  const float held = waves->def_state == MonsterMangaer::Defense_State::使用中
                         ? MonsterMangaer::kDefenceSeconds - waves->计时器
                         : 0;
  // With 15 seconds left on the clock and 20 left of the array, the answer is 35.
  return waves->interval_time - waves->time + held;
}

bool is_threat(const 怪物属性& m) {
  return !(is_training_monster(m) || is_field_monster(m));
}

bool any_threat(Pilot& p) {
  bool found = false;
  p.scene().each<怪物属性>([&](怪物属性& m) { found = found || p.threat(m); });
  return found;
}

bool Pilot::threat(const 怪物属性& m) {
  return threats_.get(m.game_object().ref(), [&] { return is_threat(m); });
}

GameObject* Pilot::named(const char* name) {
  engine::Scene& scene = *scene_;
  if (found_load_ != scene.load_count()) {  // a new scene: every object named before is gone
    found_.clear();
    found_load_ = scene.load_count();
  }
  Found* slot = nullptr;
  // Names are compared by address, and the slot keeps the pointer, so callers must pass strings
  // that outlive the pilot.
  for (Found& f : found_)
    if (f.name == name) slot = &f;
  if (!slot) slot = &found_.emplace_back(Found{name, {}});
  if (GameObject* o = slot->ref.try_get(); o && o->name == name) return o;
  GameObject* o = scene.find(name);
  // A miss stores an empty reference, so an absent object is searched for again on the next call.
  slot->ref = o ? o->ref() : engine::ObjectRef{};
  return o;
}

bool weak(const 人物属性& hero) {
  const float wave =
      MonsterMangaer::instance ? static_cast<float>(MonsterMangaer::instance->batchs) : 1;
  // Wave 3 asks for level 2 + 8 * 3 = 26; without a wave director wave 1 is assumed, which asks
  // for 10.
  return hero.p_lv < kTargetLevelBase + kTargetLevelPerWave * wave;
}

Crystal* main_crystal(engine::Scene& scene) {
  GameObject* c = scene.find(scene_names::kCrystal);
  return c ? c->get_component<Crystal>() : nullptr;
}

bool crystal_done(engine::Scene& scene) {
  const Crystal* crystal = main_crystal(scene);
  return crystal && crystal->crystal_lv >= kCrystalTopLevel;
}

bool crystal_affordable(engine::Scene& scene) {
  const Crystal* crystal = main_crystal(scene);
  // Not the plain opposite of poor(): both are false at the top level, or when the crystal or the
  // purse is missing.
  return crystal && ThingsManager::instance && crystal->crystal_lv < kCrystalTopLevel &&
         ThingsManager::instance->coin >= crystal->need_coin;
}

bool poor(engine::Scene& scene) {
  const Crystal* crystal = main_crystal(scene);
  return crystal && ThingsManager::instance && crystal->crystal_lv < kCrystalTopLevel &&
         ThingsManager::instance->coin < crystal->need_coin;
}

float spare_coins(engine::Scene& scene) {
  const ThingsManager* things = ThingsManager::instance;
  if (!things) return 0;
  const Crystal* crystal = main_crystal(scene);
  const float kept = crystal && crystal->crystal_lv < kCrystalTopLevel ? crystal->need_coin : 0;
  // Can be negative: 300 coins against a next level costing 500 give -200.
  return things->coin - kept;
}

float crystal_price_cap(engine::Scene& scene) {
  const Crystal* crystal = main_crystal(scene);
  return crystal && crystal->crystal_lv < kCrystalTopLevel ? crystal->need_coin
                                                           : std::numeric_limits<float>::max();
}

float small_red_price() {
  return potions::初级红.price;
}

void go_home(Pilot& p) {
  click_button(p.scene(), scene_names::kHomeButton);
  // The stick is released even when the click did not fire, so he stops walking either way.
  p.scene().input().set_stick(0, 0);
}

}  // namespace autoplay
}  // namespace ck
