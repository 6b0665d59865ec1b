// The forest and the lairs: a hero strong enough for the next wave takes the mage guild's teleport
// to a lair he can enter and afford and whose boss is there to fight, else to the Starry Forest;
// there he fights round the arrival point, and comes home on the HUD's way home before the wave,
// when hurt with nothing to drink, or once the lair's boss is dead.
#include <limits>
#include <string>

#include "economy/item_on_world.hpp"
#include "economy/things_manager.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/field_tables.hpp"
#include "scene/world_map.hpp"
#include "world/ancient_ruins.hpp"
#include "world/death_abyss.hpp"
#include "world/purgatory.hpp"
#include "world/teleports.hpp"
#include "world/trial_tower.hpp"

namespace ck::autoplay {

namespace {

using engine::GameObject;
using engine::Vec2;
using world::ZoneId;

// Out of town only with this long before the wave; a forest monster only when his arrows alone
// would beat it in so many seconds.
constexpr float kVentureFromSeconds = 60;
constexpr float kBeatWithinSeconds = 40;
// A lair's boss hits back and a blessing or a skill may lend his arrows for a while what they
// lack for good: he takes one on only when his arrows would beat it in this much less time.
constexpr float kBeatBossWithinSeconds = 15;
// How far from its arrival point he roams the forest or a lair: all of it (a lair's boss stands
// well away from the arrival point).
constexpr float kForestRoam = 240.0f;
// A lair's boss not beaten in this long is beyond him for now: he comes home.
constexpr float kLongestLairVisit = 45;
constexpr int kMostFailures = 6;

// The lair to enter, as its place among world::kLairs (that of the lair buttons); kForest, or any
// other place past the lairs, for the forest.
constexpr std::size_t kForest = world::kLairs.size();
constexpr std::size_t lair_index(ZoneId id) {
  return static_cast<std::size_t>(id) - static_cast<std::size_t>(world::kLairs.front().id);
}

// The damage per second of the hero's arrows, with his critical hits.
float hero_dps(const 人物属性& hero) {
  if (hero.p_total_speed <= 0) return 0;
  return hero.total_atk / hero.p_total_speed * (1 + hero.总暴击率 / 100 * hero.总暴击伤害 / 100);
}

// The health of the boss the lair of `zone` would set against him now.
float lair_boss_health(ZoneId zone) {
  float hp = 0;
  for (const forest::FieldBossRow& row : forest::kFieldBosses)
    if (row.zone == zone) hp = row.numbers.hp;
  if (zone == ZoneId::death_abyss && 死亡深渊管理器::instance)
    hp *= static_cast<float>(abyss_multiple(死亡深渊管理器::instance->layers));
  if (zone == ZoneId::trial_tower && 试炼之塔管理器::instance) {
    const 试炼之塔管理器& tower = *试炼之塔管理器::instance;
    hp = tower.基础血量 * (1 + kPaladinHealthPerLayer * static_cast<float>(tower.layers));
  }
  return hp;
}

// He can beat the boss of `zone` alone in this many seconds of his arrows.
// Each visit that did not beat the boss halves the seconds he allows himself there.
bool can_beat(const Pilot& p, const 人物属性& hero, ZoneId zone) {
  const int failed = p.lair_failures[lair_index(zone)];
  return lair_boss_health(zone) <= hero_dps(hero) * kBeatBossWithinSeconds / float(1 << failed);
}

// The lair whose boss he can beat, the richest first (the Trial Tower once the crystal is done and
// its ticket paid, the two lairs that rest after a kill: their bosses pay the experience, the ore
// and the legendary stones the forge and the clones take; the Death Abyss that is always open,
// unless the talents wait for the forest's star stones); else the forest.
std::size_t venture_choice(Pilot& p) {
  const 人物属性* hero = 人物属性::instance;
  const ThingsManager* things = ThingsManager::instance;
  const bool forest = p.profile.uses(System::forest);
  if (!hero || !things || !p.profile.uses(System::lairs)) return kForest;
  const 试炼之塔管理器* tower = 试炼之塔管理器::instance;
  if (tower && tower->layers < kTrialTowerTop && things->coin >= kTrialTowerCoins &&
      tower->神话星石 && tower->神话星石->itemCount > 0 && crystal_done(p.scene()) &&
      can_beat(p, *hero, ZoneId::trial_tower))
    return lair_index(ZoneId::trial_tower);
  if (const auto* ruins = 远古遗迹管理器::instance;
      ruins && !ruins->进入CD && can_beat(p, *hero, ZoneId::ancient_ruins))
    return lair_index(ZoneId::ancient_ruins);
  if (const auto* purgatory = 炼狱管理器::instance;
      purgatory && !purgatory->进入CD && can_beat(p, *hero, ZoneId::purgatory))
    return lair_index(ZoneId::purgatory);
  // While the talents wait for the forest's stones the forest comes before the always open Death
  // Abyss, whose gate drops no ore.
  if (forest && p.wants_stones) return kForest;
  if (死亡深渊管理器::instance && can_beat(p, *hero, ZoneId::death_abyss))
    return lair_index(ZoneId::death_abyss);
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
  if (point == points->死亡深渊 && 死亡深渊管理器::instance)
    done = 死亡深渊管理器::instance->boss_list.empty();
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
  // In a lair he fights round its arrival point; in the forest he roams it for the field monsters
  // he can beat, leaving its bosses alone.
  const bool in_forest =
      Trans_Manager::instance && p.away_point == Trans_Manager::instance->星夜森林;
  const bool hurt = hero && !healthy(*hero) &&
                    (!ThingsManager::instance || ThingsManager::instance->初级红水晶 <= 0);
  if (!in_forest) p.lair_visit_seconds += scene.delta_time();
  auto leave = [&] {
    if (!in_forest && !lair_done(p.away_point) && p.lair < world::kLairs.size() &&
        p.lair_failures[p.lair] < kMostFailures)
      ++p.lair_failures[p.lair];
    go_home(p);
    p.away_point = {};
    return true;
  };
  if (!point || !hero || seconds_to_wave() <= kHomeBeforeSeconds) return leave();
  // One pass over the monsters: whether a wave's is anywhere (he goes home), and the nearest he
  // would fight here.
  GameObject* me = p.named(scene_names::kHero);
  const Vec2 centre = point->position2();
  const float leash = kForestRoam;
  const float beatable = hero_dps(*hero) * kBeatWithinSeconds;
  bool threat = false;
  const 怪物属性* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  scene.each<怪物属性>([&](怪物属性& m) {
    threat = threat || p.threat(m);
    const Vec2 at = m.game_object().position2();
    if (engine::length(at - centre) > leash || (in_forest && m.mon_maxhp > beatable)) return;
    const float d = engine::length_squared(at - me->position2());
    if (d < best) {
      best = d;
      nearest = &m;
    }
  });
  if (threat || hurt || p.lair_visit_seconds > kLongestLairVisit) return leave();
  // What the monsters dropped lies where they fell: he picks up the nearest item before the next
  // fight, or on the way when it is nearer than the monster.
  const ItemOnWorld* loot = nullptr;
  float loot_best = std::numeric_limits<float>::max();
  scene.each<ItemOnWorld>([&](ItemOnWorld& item) {
    const Vec2 at = item.game_object().position2();
    if (!item.game_object().active_in_hierarchy() || engine::length(at - centre) > leash) return;
    const float d = engine::length_squared(at - me->position2());
    if (d < loot_best) {
      loot_best = d;
      loot = &item;
    }
  });
  if (!loot && lair_done(p.away_point)) {  // the boss is dead and his drops are picked up
    go_home(p);
    p.away_point = {};
    return true;
  }
  if (loot && (!nearest || loot_best < best)) {
    steer_to(p, loot->game_object().position2());
    return true;
  }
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
  return !weak(hero) && seconds_to_wave() >= kVentureFromSeconds && !any_threat(p) &&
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
  p.lair_visit_seconds = 0;
  p.lair = lair;
  if (!forest) note_first(p.tally.lairs_entered, zone.key);
  return After::gone;
}

// A fresh run: every lair is worth a try again.
void new_run(Pilot& p) {
  p.lair_failures = {};
  p.away_point = {};
}

}  // namespace

static_assert(std::tuple_size_v<decltype(Pilot::lair_failures)> == world::kLairs.size());

constinit const ErrandHooks kVentureErrand{.new_run = new_run,
                                           .away = away,
                                           .wanted = wanted,
                                           .npc = scene_names::kMageGuild,
                                           .at_panel = at_panel};

}  // namespace ck::autoplay
