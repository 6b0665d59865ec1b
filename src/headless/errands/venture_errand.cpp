// The forest and the lairs: a hero strong enough for the next wave takes the mage guild's teleport
// to a lair he can enter and afford and whose boss is there to fight, else to the Starry Forest;
// there he fights round the arrival point, and comes home on the HUD's way home before the wave,
// when hurt with nothing to drink, or once the lair's boss is dead.
#include <limits>
#include <string>

#include "economy/things_manager.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/world_map.hpp"
#include "world/ancient_ruins.hpp"
#include "world/purgatory.hpp"
#include "world/teleports.hpp"
#include "world/trial_tower.hpp"

namespace ck::autoplay {

namespace {

using engine::GameObject;
using engine::Vec2;
using world::ZoneId;

// Out of town only with this long before the wave, and only this far round the arrival point; a
// lair only from this level.
constexpr float kVentureFromSeconds = 60;
constexpr float kVentureLeash = 14.0f;
constexpr float kLairLevel = 25;

// The lair to enter, as its place among world::kLairs (that of the lair buttons); kForest, or any
// other place past the lairs, for the forest.
constexpr std::size_t kForest = world::kLairs.size();
constexpr std::size_t lair_index(ZoneId id) {
  return static_cast<std::size_t>(id) - static_cast<std::size_t>(world::kLairs.front().id);
}

std::size_t venture_choice(Pilot& p) {
  const 人物属性* hero = 人物属性::instance;
  const ThingsManager* things = ThingsManager::instance;
  if (!hero || !things || hero->p_lv < kLairLevel || !p.profile.uses(System::lairs)) return kForest;
  // The Trial Tower once the crystal is done, with its ticket paid.
  const 试炼之塔管理器* tower = 试炼之塔管理器::instance;
  if (tower && tower->layers < kTrialTowerTop && things->coin >= kTrialTowerCoins &&
      tower->神话星石 && tower->神话星石->itemCount > 0 && crystal_done(p.scene()))
    return lair_index(ZoneId::trial_tower);
  if (const auto* ruins = 远古遗迹管理器::instance; ruins && !ruins->进入CD)
    return lair_index(ZoneId::ancient_ruins);
  if (const auto* purgatory = 炼狱管理器::instance; purgatory && !purgatory->进入CD)
    return lair_index(ZoneId::purgatory);
  return kForest;
}

// The lair he is in has no boss left.
bool lair_done(const engine::ObjectRef& point) {
  const Trans_Manager* points = Trans_Manager::instance;
  if (!points) return false;
  bool done = false;
  if (point == points->远古遗迹 && 远古遗迹管理器::instance)
    done = 远古遗迹管理器::instance->boss_list.empty();
  if (point == points->炼狱 && 炼狱管理器::instance) done = 炼狱管理器::instance->boss_list.empty();
  if (point == points->试炼之塔 && 试炼之塔管理器::instance)
    done = 试炼之塔管理器::instance->boss_list.empty();
  return done;
}

bool away(Pilot& p) {
  if (!p.away_point.alive()) return false;
  engine::Scene& scene = p.scene();
  p.tally.forest_seconds += scene.delta_time();
  if (const Trans_Manager* points = Trans_Manager::instance;
      points && p.away_point != points->星夜森林)
    p.tally.lair_seconds += scene.delta_time();
  const 人物属性* hero = 人物属性::instance;
  GameObject* point = p.away_point.try_get();
  const bool hurt = hero && !healthy(*hero) &&
                    (!ThingsManager::instance || ThingsManager::instance->初级红水晶 <= 0);
  if (!point || !hero || seconds_to_wave() <= kHomeBeforeSeconds || any_threat(scene) || hurt ||
      lair_done(p.away_point)) {
    go_home(p);
    p.away_point = {};
    return true;
  }
  GameObject* me = scene.find(scene_names::kHero);
  const Vec2 centre = point->position2();
  const 怪物属性* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  scene.each<怪物属性>([&](怪物属性& m) {
    const Vec2 at = m.game_object().position2();
    if (engine::length(at - centre) > kVentureLeash) return;
    const float d = engine::length_squared(at - me->position2());
    if (d < best) {
      best = d;
      nearest = &m;
    }
  });
  if (!nearest) {
    steer_to(p, centre);
    return true;
  }
  const Vec2 target = nearest->game_object().position2();
  Vec2 away = engine::normalized(me->position2() - target);
  if (away == Vec2{}) away = Vec2{0, -1};
  steer_to(p, target + away * kStandOff);
  return true;
}

bool wanted(Pilot& p) {
  const 人物属性& hero = *人物属性::instance;
  if (venture_choice(p) == kForest && !p.profile.uses(System::forest)) return false;
  return !weak(hero) && seconds_to_wave() >= kVentureFromSeconds && !any_threat(p.scene()) &&
         healthy(hero) && p.scene().find(scene_names::kForestButton);
}

// The choice is an index into the lairs, never a button's name compared by address: two equal
// names need not be one string in memory.
After at_panel(Pilot& p) {
  const std::size_t lair = venture_choice(p);
  const bool forest = lair >= world::kLairs.size();
  const world::Zone& zone = forest ? world::zone(ZoneId::starry_forest) : world::kLairs[lair];
  if (!click_button(p.scene(), forest ? scene_names::kForestButton : zone.entry.button))
    return After::gone;
  const Trans_Manager* points = Trans_Manager::instance;
  p.away_point = points ? points->*zone.point : engine::ObjectRef{};
  if (!forest) note_first(p.tally.lairs_entered, zone.key);
  return After::gone;
}

}  // namespace

constinit const ErrandHooks kVentureErrand{
    .away = away, .wanted = wanted, .npc = scene_names::kMageGuild, .at_panel = at_panel};

}  // namespace ck::autoplay
