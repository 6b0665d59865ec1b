/*
 * Drives the blessing manager and its offers in a bare scene. A tier component sets the manager's
 * threshold and values, kills written into 杀敌数 make a frame open a panel under the canvas, and the
 * panel's start then shows some of its offers. The tests read the panels, the manager and the
 * hero's attributes directly. The set-up learns no tier, so a test that wants panels must call
 * learn first.
 */
#include "allies/blessings.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;

constexpr double kFrame = 1.0 / 60;

// A panel of seven hidden offers, one of each kind, with the set-up component on its root.
engine::Template blessing_panel() {
  return {"祝福面板",
          [](GameObject& root) {
            root.add_component<engine::UiRect>();
            auto& setup = root.add_component<祝福面板初始化>();
            for (int k = 0; k < 7; ++k) {
              ObjectRef o = root.scene().create("祝福", {}, root.ref());
              auto& offer = o->add_component<祝福选择>();
              // The cast relies on the values 0 to 6 of 祝福类型 being the seven kinds.
              offer.a = static_cast<祝福类型>(k);
              offer.显示文本 = engine::ref_of(o->add_component<engine::Text>());
              offer.祝福选择面板 = root.ref();
              // Hidden at creation, so an active child later means that the panel's start drew it.
              o->set_active(false);
              setup.祝福列表.push_back(o);
            }
          },
          {},
          true};
}

class BlessingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = scene.create("canvas");
    canvas->add_component<engine::UiRect>();
    manager = &scene.create("勇气与信念管理器")->add_component<勇气与信念管理器>();
    manager->prefab = &panel;
    manager->canvas = canvas;
    hero = &scene.create("hero")->add_component<人物属性>();
  }
  // The tiers learned in order, each by its component's start.
  template <class Tier>
  void learn() {
    scene.create("tier")->add_component<Tier>();
    // A component's start runs within a frame; without this one the manager would still hold the
    // earlier tier's values.
    scene.frame(kFrame);
  }
  std::vector<ObjectRef> panels() const {
    std::vector<ObjectRef> out;
    for (ObjectRef c : canvas->children()) out.push_back(c);
    return out;
  }
  std::vector<祝福选择*> shown_offers(ObjectRef p) const {
    std::vector<祝福选择*> out;
    for (ObjectRef c : p->children())
      if (c->active_self()) out.push_back(c->get_component<祝福选择>());
    return out;
  }

  Scene scene{11};
  engine::Template panel = blessing_panel();
  ObjectRef canvas;
  勇气与信念管理器* manager = nullptr;
  人物属性* hero = nullptr;
};

TEST_F(BlessingTest, TiersSetThresholdAndValues) {
  learn<勇气与信念I>();
  EXPECT_TRUE(manager->勇气与信念);
  EXPECT_EQ(manager->祝福所需数量, 120);
  EXPECT_EQ(manager->祝福_生命值, 300);
  learn<勇气与信念II>();
  EXPECT_EQ(manager->祝福所需数量, 100);
  learn<勇气与信念III>();
  EXPECT_EQ(manager->祝福所需数量, 85);
  learn<勇气与信念IV>();
  // Tier IV keeps the threshold of tier III, while the health value is now twice the 300 of tier
  // I.
  EXPECT_EQ(manager->祝福所需数量, 85);
  EXPECT_EQ(manager->祝福_生命值, 600);
  EXPECT_EQ(manager->祝福_额外经验值, 0.4f);
  learn<勇气与信念V>();
  EXPECT_EQ(manager->祝福所需数量, 70);
  EXPECT_EQ(manager->祝福_攻速值, 2);
  EXPECT_EQ(manager->祝福_额外金币值, 2);
}

TEST_F(BlessingTest, OnePanelAFrameAndSurplusCarries) {
  learn<勇气与信念I>();
  // Each frame takes off one threshold of 120: 245 becomes 125, then 5, which is too few for a
  // third panel.
  manager->杀敌数 = 245;  // two thresholds and 5
  scene.frame(kFrame);
  EXPECT_EQ(panels().size(), 1u);
  EXPECT_EQ(manager->杀敌数, 125);
  scene.frame(kFrame);
  EXPECT_EQ(panels().size(), 2u);
  EXPECT_EQ(manager->杀敌数, 5);
  scene.frame(kFrame);
  EXPECT_EQ(panels().size(), 2u);
  for (ObjectRef p : panels()) {
    // Panels open at the same time lie on top of each other at the centre; they are not spread
    // out.
    EXPECT_EQ(p->get_component<engine::UiRect>()->anchored_position(), (engine::Vec2{0, 0}));
  }
}

TEST_F(BlessingTest, EveryPanelShowsThreeDifferentOffers) {
  learn<勇气与信念I>();
  std::set<std::set<int>> seen;
  for (int i = 0; i < 60; ++i) {
    manager->杀敌数 = 120;
    scene.frame(kFrame);
    scene.frame(kFrame);  // the panel's start draws its offers
    ObjectRef p = panels().back();
    std::set<int> kinds;
    for (祝福选择* o : shown_offers(p)) kinds.insert(static_cast<int>(o->a));
    // The panel holds one offer of each kind, so three distinct kinds means exactly three offers
    // are shown.
    ASSERT_EQ(kinds.size(), 3u);
    seen.insert(kinds);
    scene.destroy(p);
  }
  // Choosing 3 of 7 kinds gives 35 sets. A draw that kept repeating itself would leave only a few
  // in the set, and the low bound leaves room for chance repeats over 60 panels.
  EXPECT_GT(seen.size(), 10u);  // of the 35 sets, many come up
}

TEST_F(BlessingTest, ChoosingReadsTheValueOfTheMomentAndClosesThePanel) {
  learn<勇气与信念I>();
  manager->杀敌数 = 120;
  scene.frame(kFrame);
  scene.frame(kFrame);
  ObjectRef p = panels().front();
  auto* offer = p->get_component_in_children<祝福选择>(true);
  learn<勇气与信念IV>();  // doubles the values while the panel is open
  // The draw is random, so the kind is forced to make the expected text and gain predictable.
  offer->a = 祝福类型::生命值;
  offer->update(0);
  EXPECT_EQ(offer->显示文本->text(), "生命值上限：600");
  const float before = hero->p_extra_hp;
  offer->选择生命值();
  // The gain is 600, the value at the moment of choosing, although the panel was opened when a
  // health blessing was worth 300.
  EXPECT_EQ(hero->p_extra_hp - before, 600);
  // The panel is gone as soon as the choice returns, with no further frame needed.
  EXPECT_FALSE(p.alive());
}

TEST_F(BlessingTest, TwoExperienceBlessingsAtTierI) {
  learn<勇气与信念I>();
  for (int i = 0; i < 2; ++i) {
    manager->杀敌数 = 120;
    scene.frame(kFrame);
    scene.frame(kFrame);
    // Called on whichever offer is found first: the method applies its own blessing whatever the
    // offer's kind, so the draw does not matter.
    panels().back()->get_component_in_children<祝福选择>(true)->选择经验值();
  }
  // The second choice adds to the first instead of replacing it; the comparison allows for float
  // rounding in the sum.
  EXPECT_FLOAT_EQ(manager->额外经验基数, 0.4f);
}

TEST_F(BlessingTest, OfferTexts) {
  learn<勇气与信念V>();
  // This offer has no panel around it, as update needs only the manager's values and the label.
  auto& offer = scene.create("offer")->add_component<祝福选择>();
  offer.显示文本 = engine::ref_of(offer.game_object().add_component<engine::Text>());
  const struct {
    祝福类型 a;
    const char* text;
  } cases[] = {
      {祝福类型::生命值, "生命值上限：600"}, {祝福类型::魔法值, "魔法值上限：100"},
      {祝福类型::攻击值, "攻击力提升：50"},  {祝福类型::攻速值, "攻速提升：2%"},
      {祝福类型::爆伤值, "爆伤提升：4%"},    {祝福类型::金币值, "金币掉落：2"},
      {祝福类型::经验值, "经验提升：40%"},
  };
  // Experience is kept as a fraction, so 0.4 reads as 40%, while an attack speed value of 2 reads
  // as 2%.
  for (const auto& c : cases) {
    offer.a = c.a;
    offer.update(0);
    EXPECT_EQ(offer.显示文本->text(), c.text);
  }
}

TEST_F(BlessingTest, ThresholdFloorHolds) {
  learn<勇气与信念I>();
  // 1000 is far more than the 120 of tier I, so plain subtraction would go negative; the result
  // must stop at the floor.
  manager->降低所需数量(1000);
  EXPECT_EQ(manager->祝福所需数量, manager->最少所需数量);
  manager->祝福所需数量 = 0;  // as a scene could author it
  // With no kills and a threshold of 0, the kill count already reaches the threshold, which would
  // open a panel on every frame unless the floor is restored first.
  manager->杀敌数 = 0;
  for (int i = 0; i < 5; ++i) scene.frame(kFrame);
  EXPECT_TRUE(panels().empty());
  EXPECT_EQ(manager->祝福所需数量, manager->最少所需数量);
}

TEST_F(BlessingTest, NothingBeforeTheLineIsLearned) {
  // Enough for four panels at tier I's threshold of 120, so only the missing tier can be holding
  // them back.
  manager->杀敌数 = 500;
  scene.frame(kFrame);
  EXPECT_TRUE(panels().empty());
}

}  // namespace
}  // namespace ck
