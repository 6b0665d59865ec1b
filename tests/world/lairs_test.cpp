/*
 * Checks the four lairs from entry to reward: a manager moves the hero to its arrival point,
 * summons a boss when its list is empty, and reacts when that boss dies. The ruins and purgatory
 * then pay ore and rest for a while, the trial tower charges a ticket and raises its layer, and
 * the abyss raises its layer and grants a hero bonus. The managers share one hero, panel, wallet
 * and toast stream, so a kill in one lair must leave the others unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/toast_recorder.hpp"
#include "economy/things_manager.hpp"
#include "engine/trigger_area.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "world/ancient_ruins.hpp"
#include "world/azure_dragon.hpp"
#include "world/death_abyss.hpp"
#include "world/demon_gate.hpp"
#include "world/field_monster_death.hpp"
#include "world/lair_rules.hpp"
#include "world/one_eyed_demon.hpp"
#include "world/paladin.hpp"
#include "world/purgatory.hpp"
#include "world/teleports.hpp"
#include "world/trial_tower.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec2;

// A lair boss: monster attributes of 1000 health and 50 attack, its death component, and `Boss`.
template <class Boss>
Template lair_boss(const char* name) {
  return Template{name,
                  [](GameObject& root) {
                    root.tag = "Enemy";
                    auto& attrs = root.add_component<怪物属性>();
                    attrs.mon_hp = attrs.mon_maxhp = 1001;
                    attrs.mon_atk = 51;
                    attrs.mon_atk_speed = 1;
                    root.add_component<野怪死亡时>();
                    root.add_component<Boss>();
                  },
                  {},
                  true};
}

// The town's hero at the origin, the four lairs' arrival points and spawn points, the wallet, the
// toasts and the mage guild's panel, with the four lair managers.
class LairsTest : public ::testing::Test {
 protected:
  // Arrival points lie 100 apart and each spawn point is offset by (10, 5) from its own, so a
  // position tells which lair acted and whether the hero or the boss was placed.
  void SetUp() override {
    hero_obj = scene.create("玩家");
    hero_obj->tag = "Player";
    hero = &hero_obj->add_component<人物属性>();
    hero->set_enabled(false);
    auto& points = scene.create("Trans_Manager")->add_component<Trans_Manager>();
    points.玩家 = hero_obj;
    points.远古遗迹 = scene.create("远古遗迹传送点", {100, 0, 0});
    points.炼狱 = scene.create("炼狱传送点", {200, 0, 0});
    points.试炼之塔 = scene.create("试炼之塔传送点", {300, 0, 0});
    points.死亡深渊 = scene.create("死亡深渊传送点", {400, 0, 0});
    things = &scene.create("ThingsManager")->add_component<ThingsManager>();
    panel = scene.create("魔法水晶面板");

    ruins = &scene.create("远古遗迹管理器")->add_component<远古遗迹管理器>();
    ruins->魔法师协会面板 = panel;
    ruins->player = hero_obj;
    ruins->千年青龙 = &dragon;
    ruins->复活点 = scene.create("青龙复活点", {110, 5, 0});
    ruins->魔矿石 = &ore;
    ruins->设置重生时间 = 10;

    purgatory = &scene.create("炼狱管理器")->add_component<炼狱管理器>();
    purgatory->魔法师协会面板 = panel;
    purgatory->player = hero_obj;
    purgatory->独眼恶魔 = &demon;
    purgatory->复活点 = scene.create("恶魔复活点", {210, 5, 0});
    purgatory->魔矿石 = &ore;
    purgatory->设置重生时间 = 10;

    tower = &scene.create("试炼之塔管理器")->add_component<试炼之塔管理器>();
    tower->魔法师协会面板 = panel;
    tower->player = hero_obj;
    tower->圣骑士 = &paladin;
    tower->基础血量 = 10000;
    tower->基础攻击 = 100;
    tower->复活点 = scene.create("圣骑士复活点", {310, 5, 0});
    tower->神话星石 = &mythic;

    abyss = &scene.create("死亡深渊管理器")->add_component<死亡深渊管理器>();
    abyss->魔法师协会面板 = panel;
    abyss->player = hero_obj;
    abyss->恶魔之门 = &gate;
    abyss->复活点 = scene.create("恶魔之门复活点", {410, 5, 0});
  }
  void frames(int n, double dt = Scene::kFixedStep) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
  // Only the health is changed here; list, rewards and layer follow in the next frame, so callers
  // run one before checking.
  static void kill(ObjectRef boss) { boss->get_component<怪物属性>()->mon_hp = 0; }
  Vec2 hero_at() const { return hero_obj->position2(); }
  std::vector<ObjectRef> named(const char* name) const {
    std::vector<ObjectRef> out;
    for (ObjectRef o : scene.find_all_with_tag(""))
      if (o->name == name) out.push_back(o);
    return out;
  }
  std::string last_toast() const {
    // The guard is needed because back() on an empty vector is undefined.
    auto t = toasts.texts();
    return t.empty() ? "" : t.back();
  }

  // The managers hold pointers to these templates, which are declared before the scene and
  // therefore outlive it.
  Template dragon = lair_boss<千年青龙>("千年青龙");
  Template demon = lair_boss<独眼恶魔>("独眼恶魔");
  Template paladin = lair_boss<圣骑士>("圣骑士");
  Template gate = lair_boss<恶魔之门>("恶魔之门");
  Template ore{"魔矿石", [](GameObject&) {}, {}, true};
  Item_SO mythic;
  Scene scene{21};
  testing_support::ToastRecorder toasts{scene};
  ObjectRef hero_obj, panel;
  人物属性* hero = nullptr;
  ThingsManager* things = nullptr;
  远古遗迹管理器* ruins = nullptr;
  炼狱管理器* purgatory = nullptr;
  试炼之塔管理器* tower = nullptr;
  死亡深渊管理器* abyss = nullptr;
};

TEST(LairRulesTest, TheOreTableByRoll) {
  struct Case {
    int roll, ruins, purgatory;
  };
  // The rows sit on both edges of each band: 1 to 47, 48 to 77, 78 to 97 and 98 to 100. Purgatory
  // pays half of what the ruins pay for the same roll.
  const Case cases[] = {{1, 4, 2},   {47, 4, 2},  {48, 6, 3},   {77, 6, 3},
                        {78, 10, 5}, {97, 10, 5}, {98, 20, 10}, {100, 20, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    EXPECT_EQ(ore_for_roll(kAncientRuinsOre, c.roll), c.ruins);
    EXPECT_EQ(ore_for_roll(kPurgatoryOre, c.roll), c.purgatory);
  }
}

TEST_F(LairsTest, TheRuinsSummonOneDragonPayOreAndRestWithACountdown) {
  ruins->前往远古遗迹();
  EXPECT_EQ(hero_at(), (Vec2{100, 0}));
  EXPECT_FALSE(panel->active_self());
  ASSERT_EQ(ruins->boss_list.size(), 1u);
  ObjectRef boss = ruins->boss_list.front();
  EXPECT_EQ(boss->position2(), (Vec2{110, 5}));
  panel->set_active(true);
  ruins->前往远古遗迹();  // the dragon still lives: no second one
  EXPECT_EQ(ruins->boss_list, (std::vector<ObjectRef>{boss}));

  // The dragon is moved away from its spawn point first, which proves that the ore falls within 2
  // units of where it died.
  boss->set_world_position(Vec2{120, 20});
  kill(boss);
  frames(1);
  EXPECT_TRUE(ruins->进入CD);
  EXPECT_TRUE(ruins->boss_list.empty());
  const auto pickups = named("魔矿石");
  EXPECT_TRUE(pickups.size() == 4 || pickups.size() == 6 || pickups.size() == 10 ||
              pickups.size() == 20)
      << pickups.size();
  for (ObjectRef p : pickups) {
    const Vec2 at = p->position2();
    EXPECT_TRUE(at.x >= 118 && at.x <= 122 && at.y >= 18 && at.y <= 22) << at.x << "," << at.y;
  }

  // The countdown's seconds are rounded ties to even. Frames of 0.25 s keep the timer exact: the
  // kill's frame counted 0.02 s of it, so another 0.23 s brings it to 0.25.
  hero_obj->set_world_position(Vec2{0, 0});
  frames(1, 0.23);
  frames(9, 0.25);  // 2.5 s: 7.5 left
  ruins->前往远古遗迹();
  // 7.5 and 2.5 are both ties: the first goes up to 8, the second down to 2, where rounding halves
  // up would show 3.
  EXPECT_EQ(last_toast(), "8秒后重生！");
  EXPECT_EQ(hero_at(), (Vec2{0, 0}));  // refused: the hero stays
  EXPECT_TRUE(ruins->boss_list.empty());
  frames(20, 0.25);  // 7.5 s: 2.5 left
  ruins->前往远古遗迹();
  EXPECT_EQ(last_toast(), "2秒后重生！");
  // This brings the timer to 9.75 s, one frame short of the end, so the lair must still be
  // resting.
  frames(9, 0.25);
  EXPECT_TRUE(ruins->进入CD);
  frames(1, 0.25);  // 10 s
  EXPECT_FALSE(ruins->进入CD);
  EXPECT_EQ(last_toast(), "远古遗迹BOOS:千年青龙已重生！");
  EXPECT_TRUE(ruins->boss_list.empty());  // the next entry summons it
  ruins->前往远古遗迹();
  EXPECT_EQ(ruins->boss_list.size(), 1u);
}

TEST_F(LairsTest, PurgatoryRestsAfterItsDemonAndAnnouncesItsReturn) {
  purgatory->前往炼狱();
  EXPECT_EQ(hero_at(), (Vec2{200, 0}));
  ASSERT_EQ(purgatory->boss_list.size(), 1u);
  kill(purgatory->boss_list.front());
  frames(1);
  EXPECT_TRUE(purgatory->进入CD);
  const auto pickups = named("魔矿石").size();
  EXPECT_TRUE(pickups == 2 || pickups == 3 || pickups == 5 || pickups == 10) << pickups;
  EXPECT_FALSE(ruins->进入CD);  // the other lair's handler left it alone
  frames(1, 0.23);
  frames(9, 0.25);
  frames(1, 0.1);  // 2.6 s: 7.4 left
  purgatory->前往炼狱();
  // 0.02 + 0.23 + 2.25 + 0.1 is 2.6 s, and the remaining 7.4 is no tie, so it rounds down to 7.
  EXPECT_EQ(last_toast(), "7秒后重生！");
  while (purgatory->进入CD) frames(1, 0.25);
  EXPECT_EQ(last_toast(), "炼狱BOOS:独眼恶魔已重生！");
}

TEST_F(LairsTest, TheTowerChecksItsTopBeforeItsTicket) {
  struct Case {
    const char* name;
    int layers;
    float coins;
    int stones;
    const char* toast;
  };
  // Layer 30 is already the top, and 31 shows that values beyond it are refused too. The last two
  // rows each lack one half of the ticket, so coins and stone are both required.
  const Case cases[] = {
      {"top, and poor", 30, 0, 0, "你已经到达了塔顶!"},
      {"top, and rich", 31, 50000, 3, "你已经到达了塔顶!"},
      {"one coin short", 0, 19999, 1, "材料不足！门票：20000金币，一颗神话星石"},
      {"no mythic stone", 0, 20000, 0, "材料不足！门票：20000金币，一颗神话星石"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tower->layers = c.layers;
    things->coin = c.coins;
    mythic.itemCount = c.stones;
    tower->前往试炼之塔();
    EXPECT_EQ(last_toast(), c.toast);
    // A refused entry takes nothing, not even the half of the ticket that was there.
    EXPECT_EQ(things->coin, c.coins);
    EXPECT_EQ(mythic.itemCount, c.stones);
    EXPECT_EQ(hero_at(), (Vec2{0, 0}));
    EXPECT_TRUE(tower->boss_list.empty());
  }
}

TEST_F(LairsTest, EveryTowerEntryPaysAndAWaitingPaladinIsFoughtAsItIs) {
  things->coin = 50000;
  mythic.itemCount = 2;
  tower->前往试炼之塔();
  EXPECT_EQ(things->coin, 30000);
  EXPECT_EQ(mythic.itemCount, 1);
  EXPECT_EQ(hero_at(), (Vec2{300, 0}));
  EXPECT_FALSE(panel->active_self());
  ASSERT_EQ(tower->boss_list.size(), 1u);
  panel->set_active(true);
  hero_obj->set_world_position(Vec2{0, 0});
  // The first paladin still lives, yet this entry costs another 20000 coins and a stone. It moves
  // the hero but summons nothing.
  tower->前往试炼之塔();
  EXPECT_EQ(things->coin, 10000);
  EXPECT_EQ(mythic.itemCount, 0);
  EXPECT_EQ(hero_at(), (Vec2{300, 0}));
  EXPECT_EQ(tower->boss_list.size(), 1u);
  EXPECT_TRUE(panel->active_self());  // the panel stays open

  kill(tower->boss_list.front());
  frames(1);
  // A kill pays one soul and raises the layer by one, whatever number of tickets was spent on that
  // paladin.
  EXPECT_EQ(things->试炼之魂, 1);
  EXPECT_EQ(tower->layers, 1);
  EXPECT_TRUE(tower->boss_list.empty());
}

TEST_F(LairsTest, ThePaladinGrowsWithItsLayer) {
  struct Case {
    int layer;
    float interval, attack, health;
  };
  // The rows follow three rules from the base values: attack is 100 + 900 per layer, health 10000
  // + 1500 per layer, and the interval 1.5 / (1 + layer / 2). Layer 10 gives 9100, 25000 and 1.5 /
  // 6 = 0.25.
  const Case cases[] = {{0, 1.5f, 100, 10000},
                        {1, 1.0f, 1000, 11500},
                        {2, 0.75f, 1900, 13000},
                        {10, 0.25f, 9100, 25000},
                        {29, 1.5f / 15.5f, 26200, 53500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    things->coin = 20000;
    mythic.itemCount = 1;
    tower->layers = c.layer;
    // Emptying the list makes the manager forget the paladin of the previous case; otherwise the
    // entry would reuse it with its old strength. The ticket is refilled above for the same
    // reason: each entry pays.
    tower->boss_list.clear();
    tower->前往试炼之塔();
    ASSERT_EQ(tower->boss_list.size(), 1u);
    const auto* attrs = tower->boss_list.front()->get_component<怪物属性>();
    EXPECT_FLOAT_EQ(attrs->mon_atk_speed, c.interval);
    EXPECT_FLOAT_EQ(tower->攻速换算, c.interval);
    EXPECT_FLOAT_EQ(attrs->mon_atk, c.attack);
    EXPECT_FLOAT_EQ(attrs->mon_hp, c.health);
    EXPECT_FLOAT_EQ(attrs->mon_maxhp, c.health);  // its bar starts full
  }
}

TEST_F(LairsTest, TheLayerLabels) {
  tower->按钮信息 = engine::ref_of(scene.create("塔")->add_component<engine::Text>());
  abyss->按钮信息 = engine::ref_of(scene.create("渊")->add_component<engine::Text>());
  tower->layers = 7;
  abyss->layers = 12;
  // The labels are written during a frame, not when the layer is assigned.
  frames(1);
  EXPECT_EQ(tower->按钮信息->text(), "试炼之塔第7层");
  EXPECT_EQ(abyss->按钮信息->text(), "死亡深渊第12层");
}

TEST_F(LairsTest, TheAbyssGateIsOneMultipleStrongerEveryTenLayers) {
  struct Case {
    int layers;
    float hp, atk;
  };
  // The multiple is 1 plus the whole tens of the layer: 9 still gives 1, 10 gives 2, and 25 gives
  // 3, so 1001 and 51 become 3003 and 153.
  const Case cases[] = {{0, 1001, 51}, {9, 1001, 51}, {10, 2002, 102}, {25, 3003, 153}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layers);
    abyss->layers = c.layers;
    abyss->boss_list.clear();
    abyss->前往死亡深渊();
    EXPECT_EQ(hero_at(), (Vec2{400, 0}));
    ASSERT_EQ(abyss->boss_list.size(), 1u);
    const auto* attrs = abyss->boss_list.front()->get_component<怪物属性>();
    EXPECT_EQ(attrs->mon_hp, c.hp);
    EXPECT_EQ(attrs->mon_maxhp, c.hp);
    EXPECT_EQ(attrs->mon_atk, c.atk);
  }
  // The multiple's product is rounded ties to even.
  Template odd{"odd",
               [](GameObject& root) {
                 auto& a = root.add_component<怪物属性>();
                 a.mon_hp = a.mon_maxhp = 2.25f;
                 a.mon_atk = 0.75f;
               },
               {},
               true};
  // Doubling 2.25 and 0.75 is exact in binary, so the products are true ties. 4.5 to 4 rules out
  // rounding halves up, and 1.5 to 2 rules out cutting off the fraction.
  abyss->恶魔之门 = &odd;
  abyss->layers = 10;
  abyss->boss_list.clear();
  abyss->前往死亡深渊();
  EXPECT_EQ(abyss->boss_list.front()->get_component<怪物属性>()->mon_hp, 4);   // 4.5 -> 4
  EXPECT_EQ(abyss->boss_list.front()->get_component<怪物属性>()->mon_atk, 2);  // 1.5 -> 2
}

TEST_F(LairsTest, EachGateKillPaysExactlyOneBonus) {
  const std::vector<std::string> bonus_toasts = {
      "恶魔之门奖励：额外生命值+1000！", "恶魔之门奖励：额外魔法值+100！",
      "恶魔之门奖励：额外攻击力+50！", "恶魔之门奖励：额外攻击速度+2！"};
  int seen[4] = {};
  for (int kill_no = 0; kill_no < 24; ++kill_no) {
    SCOPED_TRACE(kill_no);
    // The four bonuses are copied before the entry and again after the kill, in the same order as
    // the amounts and the toasts, so one index links a raised value to its size and message.
    const float before[4] = {hero->p_extra_hp, hero->p_extra_mp, hero->p_extra_atk,
                             hero->p_extra_speed};
    const std::size_t toasts_before = toasts.texts().size();
    abyss->前往死亡深渊();
    ASSERT_EQ(abyss->boss_list.size(), 1u);
    kill(abyss->boss_list.front());
    frames(1);
    EXPECT_EQ(abyss->layers, kill_no + 1);
    EXPECT_TRUE(abyss->boss_list.empty());
    // One new toast for the whole round means that the entry itself announces nothing and the kill
    // announces its bonus once.
    ASSERT_EQ(toasts.texts().size(), toasts_before + 1);
    const float after[4] = {hero->p_extra_hp, hero->p_extra_mp, hero->p_extra_atk,
                            hero->p_extra_speed};
    const float amounts[4] = {1000, 100, 50, 2};
    int raised = 0;
    for (int i = 0; i < 4; ++i) {
      if (after[i] == before[i]) continue;
      ++raised;
      ++seen[i];
      EXPECT_EQ(after[i] - before[i], amounts[i]);
      EXPECT_EQ(last_toast(), bonus_toasts[static_cast<std::size_t>(i)]);
    }
    // Exactly one value may change: none would be a lost reward, two a double one.
    EXPECT_EQ(raised, 1);
  }
  for (int n : seen) EXPECT_GT(n, 0);  // all four come up
}

}  // namespace
}  // namespace ck
