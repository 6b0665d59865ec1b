/*
 * Exercises clone summoning in a small scene. The button 创造分身 checks the clone limit, then mana,
 * then stones; on success it pays, places a clone at the hero and reports by toast. The manager's
 * count and its handle to the newest clone are the shared state: the count falls again when a
 * clone ends, and arrow damage depends on the handle. Tests therefore grant resources with afford
 * just before pressing the button, then read the last toast and the manager.
 */
#include "allies/hero_clone.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/toast_recorder.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "talents/talent_flags.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;

constexpr double kStep = Scene::kFixedStep;

engine::Template clone_template() {
  return {"玩家分身",
          [](GameObject& root) {
            root.tag = "Player";
            auto& clone = root.add_component<玩家分身>();
            ObjectRef area = root.scene().create("巡逻范围", {}, root.ref());
            auto& range = area->add_component<玩家分身巡逻范围>();
            range.玩家自身 = root.ref();
            // The links go both ways: the range knows its clone's root, and the clone knows its
            // range.
            clone.巡逻范围 = engine::ref_of(range);
          },
          {},
          true};
}

class CloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.create("TalentStaste")->add_component<TalentStaste>();
    manager = &scene.create("玩家分身管理器")->add_component<玩家分身管理器>();
    hero = &scene.create("hero", {3, 4, 0})->add_component<人物属性>();
    button = &scene.create("创造分身")->add_component<创造分身>();
    button->玩家分身预制体 = &tpl;
    button->传说星石 = &legendary;
    scene.create("玩家分身I")->add_component<玩家分身I>();
    scene.frame(kStep);  // the talent's start
  }
  // Mana and stones for one summoning, set after the hero's own steps.
  void afford() {
    hero->p_maxmp = 500;
    hero->p_current_mp = 500;
    legendary.itemCount = 1;
  }
  // The emptiness check comes first because back() on an empty vector is undefined.
  std::string last() const { return toasts.texts().empty() ? "" : toasts.texts().back(); }

  Scene scene{13};
  // Must stay declared after scene: members are initialised in declaration order, and the recorder
  // creates its objects in that scene.
  testing_support::ToastRecorder toasts{scene};
  engine::Template tpl = clone_template();
  玩家分身管理器* manager = nullptr;
  人物属性* hero = nullptr;
  创造分身* button = nullptr;
  Item_SO legendary;
};

TEST_F(CloneTest, FirstSummoningAfterTheFirstTalent) {
  EXPECT_TRUE(TalentStaste::instance->魔法分身);
  afford();
  button->create_else();
  EXPECT_EQ(last(), "魔法分身！");
  GameObject* c = manager->玩家分身.try_get();
  ASSERT_NE(c, nullptr);
  auto* clone = c->get_component<玩家分身>();
  EXPECT_EQ(clone->else_player_hp, 25000);
  EXPECT_EQ(clone->else_player_atk, 1000);
  // The base interval of 1.5 is divided by 1.1, giving about 1.364.
  EXPECT_FLOAT_EQ(clone->玩家攻击速度, 1.5f / 1.1f);
  EXPECT_EQ(c->world_position(), hero->game_object().world_position());
  EXPECT_EQ(manager->已召唤分身数量, 1);
  // One summoning costs 200 of the 500 mana granted by afford.
  EXPECT_EQ(hero->p_current_mp, 300);
  EXPECT_EQ(legendary.itemCount, 0);
  // The next clone is 300 healthier.
  auto& label = scene.create("text")->add_component<engine::Text>();
  button->text = engine::ref_of(label);
  button->update(0);
  // 25000 for the clone just made plus 300 for the next.
  EXPECT_EQ(label.text(), ":25300");
}

TEST_F(CloneTest, RefusalsInOrderSpendNothing) {
  const struct {
    // Each row also fails the checks after the one it names, so the toast proves the order. In the
    // first row everything is lacking, 199 is one short of the mana cost, and exactly 200 passes
    // that check and leaves only the stones to refuse.
    const char* what;
    int alive;
    float mana;
    int stones;
    const char* toast;
  } cases[] = {
      {"limit first", 1, 0, 0, "分身数量已到上限!"},
      {"then mana", 0, 199, 0, "魔法值不足！"},
      {"then stones", 0, 200, 0, "传说星石不足！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager->已召唤分身数量 = c.alive;
    hero->p_current_mp = c.mana;
    legendary.itemCount = c.stones;
    button->create_else();
    EXPECT_EQ(last(), c.toast);
    EXPECT_EQ(hero->p_current_mp, c.mana);
    EXPECT_EQ(legendary.itemCount, c.stones);
    EXPECT_EQ(manager->已召唤分身数量, c.alive);
    EXPECT_FALSE(manager->玩家分身.alive());
  }
}

TEST_F(CloneTest, TheLimitCountsLivingClones) {
  afford();
  button->create_else();
  // Paid up again, so that the limit is the only possible reason for the refusal.
  afford();
  button->create_else();
  EXPECT_EQ(last(), "分身数量已到上限!");
  // A fixed step is 0.02 seconds, so 1001 steps make 20.02 seconds, just past the clone's
  // lifetime.
  for (int i = 0; i < 1001; ++i) scene.frame(kStep);  // 20 seconds and a step
  EXPECT_FALSE(manager->玩家分身.alive());
  EXPECT_EQ(manager->已召唤分身数量, 0);
  afford();
  button->create_else();
  EXPECT_EQ(last(), "魔法分身！");
  EXPECT_EQ(manager->已召唤分身数量, 1);
}

TEST_F(CloneTest, HealthAndLifetimeEndingTogetherCountOnce) {
  afford();
  button->create_else();
  auto* clone = manager->玩家分身->get_component<玩家分身>();
  // The timer stands at 19.99, so the next step of 0.02 carries it past 20 while the health is
  // already spent. Both endings fall due in the same step, and counting both would leave the count
  // at -1.
  clone->分身存活时间计时器 = 20 - 0.01f;
  clone->take_damage(1e9f);
  scene.frame(kStep);
  EXPECT_FALSE(manager->玩家分身.alive());
  EXPECT_EQ(manager->已召唤分身数量, 0);
}

TEST_F(CloneTest, ArrowsDealNothingOnceTheNewestCloneIsGone) {
  engine::Template arrow_tpl{
      "分身弓箭", [](GameObject& root) { root.add_component<分身弓箭>(); }, {}, true};
  ObjectRef monster = scene.create("monster");
  monster->tag = "Enemy";
  auto& attributes = monster->add_component<怪物属性>();
  // Enough health to survive the arrow, so the loss can be read from mon_hp.
  attributes.mon_hp = attributes.mon_maxhp = 1e6f;

  afford();
  button->create_else();
  ObjectRef first = scene.instantiate(arrow_tpl);
  // Both arrows are made while the clone lives; only the second strikes after it has gone.
  ObjectRef second = scene.instantiate(arrow_tpl);
  first->get_component<分身弓箭>()->on_trigger_enter(monster);
  const float dealt = 1e6f - attributes.mon_hp;
  // The clone's attack is 1000, and the hit may vary by a tenth either way.
  EXPECT_GE(dealt, 900);
  EXPECT_LE(dealt, 1100);
  EXPECT_FALSE(first.alive());

  scene.destroy(manager->玩家分身);
  const float hp = attributes.mon_hp;
  second->get_component<分身弓箭>()->on_trigger_enter(monster);
  EXPECT_EQ(attributes.mon_hp, hp);
  // The arrow is used up by the contact even though it dealt nothing.
  EXPECT_FALSE(second.alive());
}

TEST_F(CloneTest, LaterTalentsAssignTheLimit) {
  // Starts from the limit of 1 set up by the first talent, so 1 + 4 gives 5.
  manager->玩家分身上限 += 2 + 2;  // two trial-soul exchanges
  EXPECT_EQ(manager->玩家分身上限, 5);
  scene.create("玩家分身III")->add_component<玩家分身III>();
  scene.frame(kStep);
  // The talent assigns its limit instead of adding to it, so the exchanged extra clones are lost.
  EXPECT_EQ(manager->玩家分身上限, 1);
  EXPECT_EQ(manager->所需魔术值, 700);
  EXPECT_EQ(manager->所需传说星石数量, 2);
  scene.create("玩家分身IV")->add_component<玩家分身IV>();
  scene.frame(kStep);
  EXPECT_EQ(manager->玩家分身上限, 2);
  EXPECT_EQ(manager->所需魔术值, 700);
  scene.create("玩家分身V")->add_component<玩家分身V>();
  scene.frame(kStep);
  // The fifth talent leaves the limit of the fourth in place and is seen here in the health
  // multiplier instead.
  EXPECT_EQ(manager->玩家分身上限, 2);
  EXPECT_EQ(manager->生命值倍率, 50);
}

}  // namespace
}  // namespace ck
