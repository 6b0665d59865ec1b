#include "headless/autopilot.hpp"

#include <gtest/gtest.h>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "defence/crystal.hpp"
#include "defence/save_load_manager.hpp"
#include "economy/exchanges.hpp"
#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/economy_tuning.hpp"
#include "scene/town_tuning.hpp"
#include "skills/active_skill_record.hpp"
#include "talents/passive_records.hpp"
#include "talents/talent_table.hpp"

namespace ck {
namespace {

// A hero at level 10 with mana to spare and a purse full of points and coins, a monster beside
// him: the pilot casts what it has unlocked and buys upgrades at the skill master.
TEST(AutopilotTest, CastsUnlockedSkillsAtATargetAndUpgradesThem) {
  engine::Scene scene(2);
  scene.load(build_default_scene);
  Autopilot pilot;
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      pilot.act(scene);
      scene.frame(1.0 / 60);
    }
  };
  play(2);  // presses start
  人物属性& hero = *人物属性::instance;
  hero.p_lv = 10;
  hero.p_extra_mp = hero.p_current_mp = 1000;
  ThingsManager::instance->skill_point = 1e6f;
  ThingsManager::instance->coin = 1e6f;
  engine::GameObject* h = scene.find(scene_names::kHero);
  const engine::Vec3 at = h->world_position();
  scene.instantiate(default_templates().wave_monsters[0], engine::Vec3{at.x + 2, at.y, 0});
  play(60);
  EXPECT_GE(pilot.skills_cast(), 2u);
  engine::Records& r = scene.records();
  EXPECT_GT(r.get<ActiveSkill_SO>(skill_records::k雷暴).Lv, 0);
  EXPECT_GT(r.get<ActiveSkill_SO>(skill_records::k紫流星).Lv, 0);
  EXPECT_EQ(r.get<ActiveSkill_SO>(skill_records::k冲击波).Lv, 0);  // locked until level 25
  EXPECT_FALSE(scene.find(scene_names::kSkillMasterPanel)->active_self());
}

class AutopilotEconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    play(2);  // presses start
    things = ThingsManager::instance;
    // The crystal at its top level, so that the coins are free for the rest.
    scene.find(scene_names::kCrystal)->get_component<Crystal>()->crystal_lv = 14;
  }
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      pilot.act(scene);
      scene.frame(1.0 / 60);
    }
  }
  Item_SO& item(const char* name) { return scene.records().get<Item_SO>(name); }
  bool shown(const char* name) {
    engine::GameObject* o = scene.find(name);
    return o && o->active_in_hierarchy();
  }
  engine::Scene scene{3};
  Autopilot pilot;
  ThingsManager* things = nullptr;
};

// Fragments held from earlier runs buy the legendary stones the first forge lacks, and, while
// two artifacts wait, one more stone toward the next forge (the rest, less than a stone, is
// kept); the Dragonslayer's forge follows, then its nine ascension steps with star marks smelted
// from common stones, the two bursts waiting their turn; the trial souls go at the paladin's.
// Every panel is left closed.
TEST_F(AutopilotEconomyTest, SpendsFragmentsAndSoulsThenForgesAndAscends) {
  SaveLoadManager::instance->current_memory = 80 + 11;  // ten legendary stones, then one and 3 left
  things->coin = 100000;
  things->觉醒点数 = 2000;
  things->试炼之魂 = 3;
  item("魔矿石").itemCount = 100;
  item("普通星石").itemCount = 10000;
  const std::int32_t exchanges_left =
      scene.find(scene_names::kPaladinPanel)->get_component<试炼之魂兑换>()->可兑换;
  play(60 * 60);
  EXPECT_EQ(SaveLoadManager::instance->current_memory, 3);
  EXPECT_EQ(item("传说星石").itemCount, 1);  // ten bought, ten forged, one for the next
  EXPECT_EQ(things->试炼之魂, 0);
  EXPECT_EQ(scene.find(scene_names::kPaladinPanel)->get_component<试炼之魂兑换>()->可兑换,
            exchanges_left - 3);
  EXPECT_EQ(pilot.artifacts_forged(), 1u);
  EXPECT_EQ(pilot.ascensions(), 9u);
  EXPECT_EQ(scene.records().get<PassiveSkill_SO>("水晶箭").Lv, 10);
  EXPECT_EQ(scene.records().get<PassiveSkill_SO>("血气爆炸").Lv, 1);
  EXPECT_EQ(scene.records().get<PassiveSkill_SO>("魔力爆发").Lv, 1);
  for (std::size_t i = 0; i < 3; ++i)  // the forges stand while their artifact waits
    EXPECT_EQ(scene.find(scene_names::kForgeEntries[i])->active_self(), i != 2) << i;
  // The forge took its price and the steps 9 x 5000, the talents on the way their prices (and the
  // small red crystals, which the hero drinks as the ascensions raise his maximum health, a few
  // more).
  float talents = 0;
  for (const TalentRow* e : kTalentTree)
    if (scene.find("天赋效果")->find_child(e->key)->active_self())
      talents += static_cast<float>(e->coin);
  // The first wave's monsters, killed on the way, pay their coins on top.
  const float wave_coins = 2 * town::kSpawnStepsPerWave * mon_type_row(Mon_type::m1).coin;
  const float forge = town::kForgeCoins[2];
  EXPECT_LE(things->coin, 100000 - forge - 9 * 5000 - talents + wave_coins);
  EXPECT_GT(things->coin, 100000 - forge - 10 * 5000 - talents);
  // Nine steps paid; the deaths since the forge pay a point each.
  EXPECT_GE(things->觉醒点数, 2000 - 9 * 150);
  EXPECT_LT(things->觉醒点数, 2000 - 8 * 150);
  for (const char* panel :
       {scene_names::kBlacksmithPanel, scene_names::kFlowerSpiritPanel, scene_names::kPaladinPanel})
    EXPECT_FALSE(shown(panel)) << panel;
}

// With nothing to pay for, it leaves the blacksmith alone: no forge without its stones.
TEST_F(AutopilotEconomyTest, LeavesTheForgeAloneWithoutItsMaterials) {
  things->coin = 100000;
  item("魔矿石").itemCount = 100;
  item("传说星石").itemCount = 9;
  play(60 * 20);
  EXPECT_EQ(pilot.artifacts_forged(), 0u);
  EXPECT_EQ(item("魔矿石").itemCount, 100);
  EXPECT_EQ(item("传说星石").itemCount, 9);
  for (const char* entry : scene_names::kForgeEntries)
    EXPECT_TRUE(scene.find(entry)->active_self());
}

// Once the talents are learned, every blessing panel that opens is answered, and a clone joins
// the fight whenever one can be summoned.
TEST_F(AutopilotEconomyTest, PicksBlessingsAndSummonsClonesInAFight) {
  engine::ObjectRef talents = scene.create("天赋");
  talents->add_component<勇气与信念I>();
  talents->add_component<玩家分身I>().魔法分身技能按钮 =
      scene.find(scene_names::kSummonCloneButton)->ref();
  play(2);
  人物属性& hero = *人物属性::instance;
  hero.p_extra_mp = hero.p_current_mp = 2000;
  item("传说星石").itemCount = 20;  // the first forge's ten stay in the bag
  auto& blessings = *勇气与信念管理器::instance;
  blessings.杀敌数 = blessings.祝福所需数量 * 2;  // two panels earned
  const engine::Vec3 at = scene.find(scene_names::kHero)->world_position();
  scene.instantiate(default_templates().wave_monsters[0], engine::Vec3{at.x + 2, at.y, 0});
  play(120);
  EXPECT_EQ(pilot.blessings_picked(), 2u);
  scene.each<祝福选择>([](祝福选择&) { ADD_FAILURE() << "an offer still open"; });
  EXPECT_GE(pilot.clones_summoned(), 1u);
  EXPECT_EQ(玩家分身管理器::instance->已召唤分身数量,
            static_cast<std::int32_t>(pilot.clones_summoned()));
}

}  // namespace
}  // namespace ck
