// The defence loop in the default scene, played through the same buttons and stick a person uses.
#include "scene/default_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "defence/crystal.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/navigation.hpp"
#include "engine/preferences.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/monster_move.hpp"
#include "scene/simulation_hash.hpp"
#include "scene/town_parts.hpp"
#include "scene/town_tuning.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Vec2;

class DefaultSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);  // start hooks: the start panel pauses the run
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
  }
  void play_seconds(double s, Autopilot* pilot = nullptr) {
    double end = scene.time() + s;
    while (scene.time() < end - 1e-9) {
      if (pilot) pilot->act(scene);
      scene.frame(1.0 / 60);
    }
  }
  Crystal& crystal() { return *scene.find(scene_names::kCrystal)->get_component<Crystal>(); }
  // The wave monsters: the forest's and the lairs' live apart from the town's waves.
  int monster_count() {
    int n = 0;
    scene.each<怪物属性>([&](怪物属性& m) { n += m.是波数怪物 ? 1 : 0; });
    return n;
  }
  bool shown(const char* name) {
    GameObject* o = scene.find(name);
    return o && o->active_in_hierarchy();
  }
  Scene scene{3};
};

TEST_F(DefaultSceneTest, TheSceneAsAuthoredPassesItsChecks) {
  EXPECT_EQ(check_default_scene(scene), "");
  EXPECT_TRUE(scene.nav_mesh().ready());
}

TEST_F(DefaultSceneTest, InconsistentWaveDataIsReportedAtLoad) {
  MonsterMangaer& director = *MonsterMangaer::instance;
  director.batch_boss_prefabs.pop_back();
  director.batchs = 31;
  std::string problems = check_default_scene(scene);
  EXPECT_NE(problems.find("batch_boss_prefabs"), std::string::npos) << problems;
  EXPECT_NE(problems.find("batchs"), std::string::npos) << problems;
}

TEST_F(DefaultSceneTest, StartWavesWalkingAndStrikingTheCrystal) {
  // Paused behind the start panel until start is pressed.
  EXPECT_EQ(scene.time_scale, 0);
  double paused_at = scene.time();
  frames(120);
  EXPECT_EQ(scene.time(), paused_at);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  EXPECT_EQ(scene.time_scale, 1);
  EXPECT_FALSE(shown(scene_names::kStartPanel));

  // The first wave comes at its interval, at the two gates.
  play_seconds(town::kFirstWaveSeconds - 1.5);
  EXPECT_EQ(monster_count(), 0);
  play_seconds(2.0);
  const int spawned = monster_count();
  EXPECT_GT(spawned, 0);
  EXPECT_EQ(spawned % 2, 0);  // one at each gate per spawn step
  EXPECT_LE(spawned, 2 * town::kSpawnStepsPerWave);

  // Follow one monster from the left gate: it goes round the barrier inside the gate, never
  // stands inside a wall, and reaches the crystal, which it strikes.
  ObjectRef walker;
  scene.each<怪物属性>([&](怪物属性& m) {
    if (!walker && m.game_object().position2().x < 0) walker = m.object_ref();
  });
  ASSERT_TRUE(walker.alive());
  const float hp_before = crystal().current_crystal_hp;
  bool passed_barrier = false;
  bool struck = false;
  for (int i = 0; i < 60 * 60 && walker.alive() && !struck; ++i) {
    scene.frame(1.0 / 60);
    if (!walker.alive()) break;
    Vec2 p = walker->position2();
    ASSERT_TRUE(scene.nav_mesh().is_walkable(p)) << p.x << "," << p.y;
    if (std::abs(p.x + town::kBarrierDistance) < 0.5f) {
      EXPECT_GE(std::abs(p.y), town::kBarrierHalfLength) << "walked through the barrier";
      passed_barrier = true;
    }
    struck = crystal().current_crystal_hp < hp_before;
  }
  EXPECT_TRUE(passed_barrier);
  EXPECT_TRUE(struck);
}

// The player who never trains falls behind the waves: a run that ends at game over in a few
// hundred seconds, with talents, skills and the crystal's upgrades on the way.
autoplay::Profile untrained() {
  autoplay::Profile p;
  p.leave_alone(autoplay::System::training);
  return p;
}

TEST_F(DefaultSceneTest, ARunPlaysToGameOverAndAContinueStartsAFreshRun) {
  Autopilot pilot(untrained());
  float coins_seen = 0;
  float exp_level_seen = 1;
  for (int i = 0; i < 60 * 60 * 30 && !shown(scene_names::kGameOverPanel); ++i) {
    pilot.act(scene);
    scene.frame(1.0 / 60);
    if (ThingsManager::instance) coins_seen = std::max(coins_seen, ThingsManager::instance->coin);
    if (人物属性::instance) exp_level_seen = std::max(exp_level_seen, 人物属性::instance->p_lv);
  }
  // The hero killed monsters and was paid for them.
  EXPECT_GT(RunRecord::instance->kills, 0);
  EXPECT_GT(coins_seen, 0);
  EXPECT_GT(exp_level_seen, 1);
  // The crystal's fall ended the run, paid the fragments of its waves and stored them.
  ASSERT_TRUE(shown(scene_names::kGameOverPanel));
  EXPECT_LE(crystal().current_crystal_hp, 0);
  EXPECT_EQ(scene.time_scale, 0);
  const int earned = SaveLoadManager::instance->get_memory_count();
  EXPECT_EQ(earned, memory_for_wave(MonsterMangaer::instance->batchs));
  EXPECT_EQ(scene.preferences().get_int("Memory", 0), earned);
  frames(60);  // game over happens once
  EXPECT_EQ(scene.preferences().get_int("Memory", 0), earned);

  ASSERT_TRUE(click_button(scene, scene_names::kContinueButton));
  frames(2);
  EXPECT_FALSE(shown(scene_names::kGameOverPanel));
  EXPECT_TRUE(shown(scene_names::kStartPanel));
  EXPECT_EQ(MonsterMangaer::instance->batchs, town::kFirstWave);
  EXPECT_EQ(SaveLoadManager::instance->total_memory, earned);
  EXPECT_EQ(SaveLoadManager::instance->current_memory, earned);
  EXPECT_EQ(crystal().current_crystal_hp, town::kCrystalStartHp);
  EXPECT_EQ(monster_count(), 0);
}

// What a seeded autoplay run ends with.
struct RunEnd {
  std::uint64_t hash = 0;  // the simulation's
  std::int32_t wave = 0;
  std::uint64_t kills = 0;
  float coins = 0;
  float hero_level = 0;
  double game_over_at = -1;  // game time, or -1 when the run was still going
  std::vector<Scene::PhaseType> types;
  bool operator==(const RunEnd& o) const {
    return hash == o.hash && wave == o.wave && kills == o.kills && coins == o.coins &&
           hero_level == o.hero_level && game_over_at == o.game_over_at;
  }
};

// Builds the town from its pieces in `order` and lets the autopilot play for `steps` fixed steps.
RunEnd autoplay(std::vector<town::TownPiece> order, std::uint64_t steps) {
  Scene scene(21);
  scene.load([order](Scene& s) { town::build_town(s, order); });
  Autopilot pilot(untrained());
  RunEnd end;
  while (scene.step_count() < steps) {
    pilot.act(scene);
    scene.frame(1.0 / 60);
    GameObject* over = scene.find(scene_names::kGameOverPanel);
    if (end.game_over_at < 0 && over && over->active_in_hierarchy())
      end.game_over_at = scene.time();
    if (scene.time_scale == 0 && end.game_over_at >= 0) break;
  }
  end.hash = simulation_hash(scene);
  end.wave = MonsterMangaer::instance->batchs;
  end.kills = static_cast<std::uint64_t>(RunRecord::instance->kills);
  end.coins = ThingsManager::instance ? ThingsManager::instance->coin : 0;
  end.hero_level = 人物属性::instance->p_lv;
  end.types = scene.types_in_phase_order();
  return end;
}

// The order of the pieces in a recipe is not the order of the run: the phases run the component
// types by their declared places, and the simulation hash counts objects by their state, not their
// slots. The town built backwards, and shuffled, plays the same run as the town built in order.
// (Built in the order the scene first meets the types, a town with its monsters' types met
// before the hero's plays another run.)
TEST(TownPiecesOrder, EveryOrderOfThePiecesPlaysTheSameSeededRun) {
  constexpr std::uint64_t kSteps = 100000;  // a cap: the run ends at game over long before
  std::vector<town::TownPiece> order(town::kTownPieces.begin(), town::kTownPieces.end());
  const RunEnd reference = autoplay(order, kSteps);
  // The run fought to its end: the hero killed monsters and they brought the crystal down.
  EXPECT_GT(reference.kills, 10u);
  EXPECT_GT(reference.game_over_at, 0);

  std::vector<std::vector<town::TownPiece>> others = {{order.rbegin(), order.rend()}};
  std::mt19937 shuffle_seed(7);
  for (int i = 0; i < 4; ++i) {
    std::shuffle(order.begin(), order.end(), shuffle_seed);
    others.push_back(order);
  }
  for (const auto& other : others) {
    std::string spelled;
    for (town::TownPiece p : other) spelled += std::to_string(static_cast<int>(p)) + " ";
    EXPECT_EQ(autoplay(other, kSteps), reference) << "pieces in the order " << spelled;
  }
}

// Every game component type the town meets in a run that the phases run (a start, per-frame or
// fixed-step hook) runs at the place it declares in common/execution_order.hpp, not at the
// engine's default; a type with none of those hooks runs in no phase and has no place.
TEST(TownPiecesOrder, EveryPhasedGameComponentTypeOfTheTownDeclaresItsPlace) {
  const RunEnd run = autoplay({town::kTownPieces.begin(), town::kTownPieces.end()}, 6000);
  int phased = 0, unphased = 0;
  for (const Scene::PhaseType& t : run.types) {
    if (std::string_view(t.name).starts_with("ck::engine::")) continue;
    if (!t.phased) {
      ++unphased;
      EXPECT_FALSE(t.declared) << t.name << " has no phase hook but declares a place";
      continue;
    }
    ++phased;
    EXPECT_TRUE(t.declared) << t.name << " declares no execution_order";
    EXPECT_GT(t.order, engine::kDefaultExecutionOrder) << t.name;
  }
  EXPECT_GE(phased, 30);
  EXPECT_GE(unphased, 10);  // the managers, the NPCs, the panels' buttons
}

}  // namespace
}  // namespace ck
