// Seeded runs of the default scene pinned to their outcomes and to the hash of their simulation,
// and what that hash counts: the play, never the interface.
#include "scene/simulation_hash.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "defence/crystal.hpp"
#include "defence/run_record.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "headless/headless_run.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"

namespace ck {
namespace {

using engine::Key;

// What the player does from a step on: the keys held and the stick's values until the next entry.
struct Hold {
  int from_step;
  std::vector<Key> keys;
  float horizontal, vertical;
};

// A button clicked at the start of a step.
struct Press {
  int step;
  const char* button;
};

std::string hex(std::uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

// The pinned values of a seeded run. A change of play (an order of hooks, a formula, a tuning
// value, the random draws, the autopilot's choices) changes them: update them deliberately, in the
// commit that makes the change, and say why there. A change of what is only shown (a caption, a
// layout, a name) changes none of them. They must be the same in every build.
TEST(Determinism, AScriptedSeededRunEndsWithItsPinnedOutcomesAndSimulationHash) {
  constexpr std::uint64_t kExpected = 0x982836b619664799ull;
  constexpr std::uint64_t kSeed = 20240917;
  constexpr int kSteps = 4000;  // 80 s of game time: the first waves, the shop, the crystal

  const Hold holds[] = {
      {0, {}, 0, 0},
      // Into the mage guild, whose panel (the crystal, the defence array) stays open after.
      {50, {Key::S}, 0, 0},
      {90, {Key::A, Key::S}, 0, 0},
      {135, {}, 0, 0},
      {200, {Key::D}, 0, 0},
      {400, {Key::W}, 0, 0},
      // Into the merchant, whose panel (the shop) stays open as well.
      {700, {}, -0.9f, -0.45f},
      {840, {}, -0.6f, -0.8f},
      {900, {Key::A, Key::S}, 0, 0},
      {1300, {}, 0.7f, 0.3f},
      {1800, {}, 0, 0},
      {2200, {Key::S, Key::D}, 0, 0},
      {2600, {}, -1, 0.2f},
      {3200, {Key::W}, 0.3f, -0.9f},
      {3700, {}, 0, 0},
  };
  const Press presses[] = {
      {1, scene_names::kStartButton},
      {600, scene_names::kHurryButton},
      {1000, scene_names::kBuyPotionButtons[0]},
      {1100, scene_names::kDrinkPotionButtons[0]},
      {1500, scene_names::kCrystalUpgradeButton},
      {2000, scene_names::kDefenceButton},
      {2500, scene_names::kHeroDetailsButton},
      {2550, scene_names::kPanelButtons[0]},
      {2600, scene_names::kCloseDetailsButton},
      {3000, scene_names::kBuyPotionButtons[3]},
      {3050, scene_names::kDrinkPotionButtons[3]},
      {3400, scene_names::kCrystalUpgradeButton},
  };

  engine::Scene scene(kSeed);
  scene.load(build_default_scene);
  engine::Input& input = scene.input();
  std::size_t next_hold = 0, next_press = 0;
  bool started = false;
  for (int step = 0; step < kSteps; ++step) {
    if (next_hold < std::size(holds) && holds[next_hold].from_step == step) {
      const Hold& h = holds[next_hold++];
      input.clear();
      for (Key k : h.keys) input.set_held(k, true);
      input.set_stick(h.horizontal, h.vertical);
    }
    while (next_press < std::size(presses) && presses[next_press].step == step) {
      bool fired = click_button(scene, presses[next_press].button);
      if (step == 1) started = fired;
      EXPECT_TRUE(fired) << presses[next_press].button << " at step " << step;
      ++next_press;
    }
    // One frame of exactly one fixed step, so that the count of steps does not hang on the
    // rounding of frame lengths.
    scene.frame(engine::Scene::kFixedStep);
  }
  ASSERT_TRUE(started) << "the start button did not fire: the run stayed paused";
  EXPECT_EQ(scene.step_count(), static_cast<std::uint64_t>(kSteps));
  // Where the run stands after 80 s: the first wave's sixteen monsters killed, the second wave to
  // come, the crystal struck a few times.
  EXPECT_EQ(MonsterMangaer::instance->batchs, 2);
  EXPECT_EQ(RunRecord::instance->kills, 16);
  EXPECT_EQ(ThingsManager::instance->coin, 10);
  EXPECT_EQ(人物属性::instance->p_lv, 4);
  EXPECT_EQ(scene.find_component<Crystal>()->current_crystal_hp, 2000);
  EXPECT_EQ(hex(simulation_hash(scene)), hex(kExpected)) << "after " << scene.time() << " s";
}

// The autoplayed runs of the headless demo, played to victory.
struct SeededRun {
  std::uint64_t seed;
  int waves, hero_level;
  std::uint64_t kills;
  double coins, crystal_hp, game_seconds;
  int fragments;
  std::uint64_t hash;
};
void PrintTo(const SeededRun& r, std::ostream* os) {
  *os << "seed " << r.seed;
}
class DeterminismOfAutoplay : public ::testing::TestWithParam<SeededRun> {};

TEST_P(DeterminismOfAutoplay, ASeededAutoplayedRunEndsWithItsPinnedOutcomesAndSimulationHash) {
  const SeededRun& pinned = GetParam();
  HeadlessOptions options;
  options.seed = pinned.seed;
  options.autoplay = true;
  const HeadlessSummary s = run_headless(options);
  EXPECT_EQ(s.outcome, "victory");
  EXPECT_EQ(s.waves, pinned.waves);
  EXPECT_EQ(s.kills, pinned.kills);
  EXPECT_EQ(s.coins, pinned.coins);
  EXPECT_EQ(s.hero_level, pinned.hero_level);
  EXPECT_EQ(s.crystal_hp, pinned.crystal_hp);
  EXPECT_EQ(s.fragments_earned, pinned.fragments);
  EXPECT_NEAR(s.game_seconds, pinned.game_seconds, 1e-6);  // the victory's time
  EXPECT_EQ(hex(s.state_hash), hex(pinned.hash));
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, DeterminismOfAutoplay,
    ::testing::Values(
        SeededRun{1, 31, 542, 1662, 155981, 50000, 4803.65, 51, 0xaf3dd03cd472f247ull},
        SeededRun{2, 31, 530, 1569, 151009, 50000, 4798.266667, 51, 0xb93551931d85a05cull},
        SeededRun{3, 31, 513, 1453, 143055, 50000, 4806.45, 51, 0x81b8185fd14a805full},
        SeededRun{4, 31, 512, 1590, 110481, 50000, 4687.6, 51, 0x3d374e2528f56db9ull},
        SeededRun{6, 31, 592, 1658, 128285, 50000, 4798.733333, 51, 0x4b8c1530ceda6825ull}),
    [](const ::testing::TestParamInfo<SeededRun>& info) {
      return "seed" + std::to_string(info.param.seed);
    });

// What the simulation hash counts, on the town a few seconds into a run.
class SimulationHash : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    Autopilot pilot;
    while (scene.time() < 25) {  // the first wave on its way to the crystal
      pilot.act(scene);
      scene.frame(1.0 / 60);
    }
    before = simulation_hash(scene);
  }
  // Every object of the interface: the canvas's tree.
  std::vector<engine::GameObject*> interface_objects() {
    std::vector<engine::GameObject*> out;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
      out.push_back(&o);
      for (const engine::ObjectRef& child : o.children())
        if (engine::GameObject* c = child.try_get()) walk(*c);
    };
    walk(*scene.find(scene_names::kCanvas));
    return out;
  }
  engine::Scene scene{11};
  std::uint64_t before = 0;
};

TEST_F(SimulationHash, CaptionsNamesAndTheLayoutOfTheInterfaceDoNotCount) {
  const std::vector<engine::GameObject*> all = interface_objects();
  ASSERT_GT(all.size(), 100u);
  for (engine::GameObject* o : all) {
    if (auto* text = o->get_component<engine::Text>()) text->set_text("改过的文字");
    o->name += "_改名";
    o->transform.position.x += 7;
    o->transform.rotation += 1;
  }
  all[1]->set_active(!all[1]->active_self());
  scene.each<engine::WorldText>([](engine::WorldText& t) { t.text = "改过的文字"; });
  EXPECT_EQ(simulation_hash(scene), before);
}

TEST_F(SimulationHash, EveryNumberOfThePlayCounts) {
  const struct {
    const char* what;
    std::function<float&(engine::Scene&)> value;
  } cases[] = {
      {"the hero's health",
       [](engine::Scene&) -> float& { return 人物属性::instance->p_current_hp; }},
      {"the hero's experience", [](engine::Scene&) -> float& { return 人物属性::instance->p_exp; }},
      {"the hero's extra attack",
       [](engine::Scene&) -> float& { return 人物属性::instance->p_extra_atk; }},
      {"the coins", [](engine::Scene&) -> float& { return ThingsManager::instance->coin; }},
      {"the skill points",
       [](engine::Scene&) -> float& { return ThingsManager::instance->skill_point; }},
      {"the crystal's health",
       [](engine::Scene& s) -> float& { return s.find_component<Crystal>()->current_crystal_hp; }},
      {"a monster's health",
       [](engine::Scene& s) -> float& {
         怪物属性* walking = nullptr;  // a wave monster on its way (hidden bosses are not in play)
         s.each<怪物属性>([&](怪物属性& m) {
           if (!walking && m.是波数怪物) walking = &m;
         });
         return walking->mon_hp;
       }},
      {"the wave clock", [](engine::Scene&) -> float& { return MonsterMangaer::instance->time; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float& v = c.value(scene);
    const float kept = v;
    v += 1;
    EXPECT_NE(simulation_hash(scene), before);
    v = kept;
    EXPECT_EQ(simulation_hash(scene), before);
  }
  const struct {
    const char* what;
    std::function<std::int32_t&()> value;
  } counts[] = {
      {"the wave", []() -> std::int32_t& { return MonsterMangaer::instance->batchs; }},
      {"the kills", []() -> std::int32_t& { return RunRecord::instance->kills; }},
      {"the fragments",
       []() -> std::int32_t& { return SaveLoadManager::instance->current_memory; }},
  };
  for (const auto& c : counts) {
    SCOPED_TRACE(c.what);
    std::int32_t& v = c.value();
    v += 1;
    EXPECT_NE(simulation_hash(scene), before);
    v -= 1;
  }
  // The world under the numbers: a step of the hero, a draw of the random generator.
  engine::Vec3& hero = scene.find(scene_names::kHero)->transform.position;
  hero.x += 0.001f;
  EXPECT_NE(simulation_hash(scene), before);
  hero.x -= 0.001f;
  scene.random().range(0, 2);
  EXPECT_NE(simulation_hash(scene), before);
}

}  // namespace
}  // namespace ck
