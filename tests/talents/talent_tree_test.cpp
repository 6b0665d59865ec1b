/*
 * Drives one talent button and its panel through purchase, refusal and display in a scene built by
 * hand. What has been learned lives in the scene itself: an active effect object means the talent
 * is owned, and an active prerequisite object opens the way to it. A click only selects the
 * button's talent in the panel, and the panel's own action then makes the purchase, taking coins
 * and stones and answering with a toast. The panel renews its cost text in a frame, so tests run
 * one between changing an amount and reading the label.
 */
#include "talents/talent_tree.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "common/toast_recorder.hpp"
#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/ui.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;

// One talent button costing 100 coins, 2 common and 1 rare star stone, whose prerequisite is a
// second talent's effect object; the panel with its three labels.
class TalentTreeTest : public ::testing::Test {
 protected:
  // Builds everything the button refers to before the closing frame, in which the start hooks run
  // and the caption takes the record's name.
  void SetUp() override {
    things = &scene.create("ThingsManager")->add_component<ThingsManager>();
    common.itemName = "普通星石";
    rare.itemName = "稀有星石";
    ObjectRef panel_obj = scene.create("占星师面板");
    panel = &panel_obj->add_component<TalentManager>();
    panel->ta_name = engine::ref_of(scene.create("名称")->add_component<engine::Text>());
    panel->ta_des = engine::ref_of(scene.create("描述")->add_component<engine::Text>());
    panel->ta_needs = engine::ref_of(scene.create("消耗")->add_component<engine::Text>());

    prerequisite = scene.create("前置天赋效果");
    // Both effect objects start hidden, that is, not yet learned; a test activates the
    // prerequisite to satisfy it.
    prerequisite->set_active(false);
    effect = scene.create("天赋效果");
    effect->set_active(false);
    record.talentName = "锋利";
    record.talentDes = "攻击力 +50";
    button_obj = scene.create("天赋按钮");
    // Starts dark grey so that the change to white after learning can be seen.
    button_obj->add_component<engine::Image>().color = engine::Color{0.3f, 0.3f, 0.3f, 1};
    caption = &scene.create("文字", {}, button_obj)->add_component<engine::Text>();
    button = &button_obj->add_component<TalentButton>();
    button->talenDate = &record;
    button->技能前置条件 = prerequisite;
    button->talen_skill = effect;
    button->cost_coin = 100;
    button->typeA = &common;
    button->typeA_c = 2;
    button->typeB = &rare;
    button->typeB_c = 1;
    frame();
  }
  void frame() { scene.frame(Scene::kFixedStep); }
  // Meets every condition with a remainder that tells the amounts apart: after one purchase 150 -
  // 100 = 50 coins, 3 - 2 = 1 common stone and 1 - 1 = 0 rare stones are left.
  void afford() {
    prerequisite->set_active(true);
    things->coin = 150;
    common.itemCount = 3;
    rare.itemCount = 1;
  }

  Scene scene;
  // Declared after the scene because it is constructed from it.
  testing_support::ToastRecorder toasts{scene};
  ThingsManager* things = nullptr;
  Item_SO common, rare;
  Talent_SO record;
  TalentManager* panel = nullptr;
  ObjectRef prerequisite, effect, button_obj;
  engine::Text* caption = nullptr;
  TalentButton* button = nullptr;
};

TEST_F(TalentTreeTest, LearningTakesThePriceShowsTheEffectAndTintsTheButton) {
  afford();
  button->self_needs();
  EXPECT_TRUE(effect->active_self());
  EXPECT_EQ(things->coin, 50);
  EXPECT_EQ(common.itemCount, 1);
  EXPECT_EQ(rare.itemCount, 0);
  EXPECT_EQ(button_obj->get_component<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(toasts.texts().back(), "恭喜！占星成功");

  button->self_needs();  // a second press charges nothing
  EXPECT_EQ(toasts.texts().back(), "无法重复占星！");
  EXPECT_EQ(things->coin, 50);
  EXPECT_EQ(common.itemCount, 1);
}

TEST_F(TalentTreeTest, RefusalsComeInTheirOrderAndTakeNothing) {
  struct Case {
    const char* why;
    bool learned, prerequisite;
    float coins;
    int commons;
    const char* toast;
  };
  // The first three rows fail more than one condition or meet the later ones on purpose, so the
  // toast reveals which check comes first: learned, then prerequisite, then coins, then stones.
  const Case cases[] = {
      {"learned, though nothing else is met", true, false, 0, 0, "无法重复占星！"},
      {"prerequisite missing, though all is paid for", false, false, 500, 5, "请先激活前置天赋"},
      {"coins and stones short: only the coins are told", false, true, 99, 0, "金币不足！"},
      {"one stone short", false, true, 100, 1, "缺少星石！"},
  };
  // The rows share one button, so each sets the whole state anew, including the rare stone, which
  // is enough in every row.
  for (const Case& c : cases) {
    effect->set_active(c.learned);
    prerequisite->set_active(c.prerequisite);
    things->coin = c.coins;
    common.itemCount = c.commons;
    rare.itemCount = 1;
    button->self_needs();
    EXPECT_EQ(toasts.texts().back(), c.toast) << c.why;
    // The effect must stay as the row set it: a refusal neither learns the talent nor hides one
    // already learned.
    EXPECT_EQ(effect->active_self(), c.learned) << c.why;
    EXPECT_EQ(things->coin, c.coins) << c.why;
    EXPECT_EQ(common.itemCount, c.commons) << c.why;
    EXPECT_EQ(rare.itemCount, 1) << c.why;
  }
}

TEST_F(TalentTreeTest, CostTextListsMaterialsThenCoinsWithTheAmountsHeld) {
  // A fractional amount checks that coins are printed with their decimals. The rare stone is left
  // at its initial count and shows as (0).
  things->coin = 12.5f;
  common.itemCount = 3;
  EXPECT_EQ(button->显示消耗的材料(),
            "普通星石 * 2<color=#17B412>(3)</color>\n"
            "稀有星石 * 1<color=#17B412>(0)</color>\n"
            "\n"
            "金币 * 100<color=#17B412>(12.5)</color>");
}

TEST_F(TalentTreeTest, AButtonWithoutMaterialsCostsCoinsOnly) {
  // An empty slot counts as paid. It still adds its line break to the cost text, so three breaks
  // come before the coins.
  button->typeA = button->typeB = nullptr;
  prerequisite->set_active(true);
  // Exactly the price: an equal amount is enough and leaves 0.
  things->coin = 100;
  EXPECT_EQ(button->显示消耗的材料(), "\n\n\n金币 * 100<color=#17B412>(100)</color>");
  EXPECT_TRUE(button->test_A() && button->test_B() && button->test_C());
  button->self_needs();
  EXPECT_TRUE(effect->active_self());
  EXPECT_EQ(things->coin, 0);
}

TEST_F(TalentTreeTest, TheRecordsUnlockedMarkAndItsListAreNotRead) {
  // A prerequisite listed in the record but not unlocked would block learning if the list were
  // consulted.
  Talent_SO unlearned;
  record.isUnlocked = true;  // claims learned: learning goes on regardless
  record.preTalent.push_back(&unlearned);
  afford();
  button->self_needs();
  EXPECT_TRUE(effect->active_self());
  EXPECT_TRUE(record.isUnlocked);
  EXPECT_FALSE(unlearned.isUnlocked);
}

TEST_F(TalentTreeTest, ThePanelShowsTheSelectionAndLearnsIt) {
  EXPECT_EQ(caption->text(), "锋利");  // the start hook named the button

  panel->占星();  // nothing selected: nothing happens
  EXPECT_TRUE(toasts.texts().empty());

  afford();
  // Selecting fills the three labels and charges nothing; the purchase waits for the panel's own
  // action below.
  button->on_click();
  EXPECT_EQ(panel->this_talent, &record);
  EXPECT_EQ(panel->ta_name->text(), "锋利");
  EXPECT_EQ(panel->ta_des->text(), "攻击力 +50");
  EXPECT_EQ(panel->ta_needs->text(), button->显示消耗的材料());
  panel->占星();
  EXPECT_TRUE(effect->active_self());
  frame();  // the cost text follows what is held
  EXPECT_EQ(panel->ta_needs->text(), button->显示消耗的材料());
  // 150 coins less the price of 100: the label must show what is left after the purchase.
  EXPECT_NE(panel->ta_needs->text().find("(50)"), std::string::npos);
}

// The cost text follows each thing it shows on its own: the coins, a stone's count, the price.
TEST_F(TalentTreeTest, TheCostTextFollowsEachAmountItShows) {
  afford();
  button->on_click();
  // The changes run in sequence without being undone, so each picks a value unlike the one before:
  // coins 150 to 151, common stones 3 to 7, rare stones 1 to 4, price 100 to 90, slot count 1 to
  // 2.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"coins", [&] { things->coin = 151; }},
      {"a common stone", [&] { common.itemCount = 7; }},
      {"a rare stone", [&] { rare.itemCount = 4; }},
      {"the price", [&] { button->cost_coin = 90; }},
      {"a slot's count", [&] { button->typeB_c = 2; }},
  };
  for (const auto& [what, change] : changes) {
    // Taken anew in every round, since the text already carries the earlier changes and only the
    // latest one should make it differ.
    const std::string before = panel->ta_needs->text();
    change();
    frame();
    EXPECT_NE(panel->ta_needs->text(), before) << what;
    EXPECT_EQ(panel->ta_needs->text(), button->显示消耗的材料()) << what;
  }
}

TEST_F(TalentTreeTest, AButtonWithoutARecordIsNamedEmpty) {
  ObjectRef other = scene.create("空按钮");
  auto& label = scene.create("文字", {}, other)->add_component<engine::Text>();
  // Filled beforehand so that the start hook's clearing can be told from a label that was empty
  // all along.
  label.set_text("x");
  other->add_component<TalentButton>();
  frame();
  EXPECT_EQ(label.text(), "");
}

}  // namespace
}  // namespace ck
