// The talents that keep working once learned: Tenacity, Wisdom, Heavenly Sound with its potions,
// and Absolute Defense.
#include <gtest/gtest.h>

#include "common/toast_recorder.hpp"
#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "scene/layers.hpp"
#include "talent_scene.hpp"
#include "talents/absolute_defense.hpp"
#include "talents/heavenly_sound.hpp"
#include "talents/regeneration_talents.hpp"
#include "talents/talent_table.hpp"

namespace ck {
namespace {

using engine::ObjectRef;

// A hero of 20 health and 20 mana: his own regeneration rounds to 0, so what comes is the talent's.
class ContinuousTalentsTest : public test::TalentScene {
 public:
  void SetUp() override {
    TalentScene::SetUp();
    configure_contact_layers(scene.contacts());
    step();  // the hero's start sets his level-1 values; these replace them
    hero->p_base_hp = 20;
    hero->p_base_mp = 20;
    step();
  }
  int potions() const { return static_cast<int>(scene.find_all_with_tag("血瓶").size()); }

  testing_support::ToastRecorder toasts{scene};
  engine::Template potion{"血瓶",
                          [](engine::GameObject& root) {
                            root.tag = "血瓶";
                            root.layer = kLayerZone;
                            root.add_component<engine::TriggerArea>().radius = 0.5f;
                            root.add_component<血瓶>();
                          },
                          {},
                          true};
};

TEST_F(ContinuousTalentsTest, TenacityHealsTenASecondButNeverAFallenHero) {
  learn<坚韧>();
  hero->p_current_hp = 5;
  seconds(1.05);
  EXPECT_EQ(hero->p_current_hp, 15);
  seconds(1);
  EXPECT_EQ(hero->p_current_hp, 20);  // clamped at the maximum
  hero->p_current_hp = 0;
  seconds(3);
  EXPECT_EQ(hero->p_current_hp, 0);
}

TEST_F(ContinuousTalentsTest, WisdomGivesTwoManaASecondWhileTheHeroIsShown) {
  learn<智慧>();
  hero->p_current_mp = 5;
  seconds(1.05);
  EXPECT_EQ(hero->p_current_mp, 7);
  hero_obj->set_active(false);
  seconds(2);
  EXPECT_EQ(hero->p_current_mp, 7);
}

TEST_F(ContinuousTalentsTest, HeavenlySoundSpawnsEveryTenSecondsThenEveryEight) {
  hero_obj->transform.position = {10, 10, 0};
  learn<天籁I>([this](天籁I& t) {
    t.血瓶 = &potion;
    t.范围 = 3;
  });
  EXPECT_TRUE(flags->天籁I);
  seconds(9.9);
  EXPECT_EQ(potions(), 0);
  seconds(0.2);
  ASSERT_EQ(potions(), 1);
  engine::Vec3 at = scene.find_with_tag("血瓶")->world_position();
  EXPECT_LE(std::abs(at.x - 10), 3);
  EXPECT_LE(std::abs(at.y - 10), 3);
  seconds(4.7);  // 4.8 s old
  EXPECT_EQ(potions(), 1);
  seconds(0.4);  // not picked up: gone 5 s after it came
  EXPECT_EQ(potions(), 0);

  learn<天籁II>();  // 5.1 s into the next period
  seconds(2.8);
  EXPECT_EQ(potions(), 1);  // at 8 s
}

TEST_F(ContinuousTalentsTest, APotionHealsByTierOnlyWhatIsTaggedPlayer) {
  hero->p_base_hp = 1000;
  step();
  hero->p_current_hp = 100;
  hero_obj->layer = kLayerHero;
  hero_obj->add_component<engine::TriggerArea>();
  struct Case {
    bool one, two;
    const char* tag;
    float healed;
  };
  const Case cases[] = {{true, false, "Player", 50},
                        {false, true, "Player", 100},
                        {true, false, "Enemy", 0},
                        {false, false, "Player", 0}};
  for (const Case& c : cases) {
    flags->天籁I = c.one;
    flags->天籁II = c.two;
    hero_obj->tag = c.tag;
    hero->p_current_hp = 100;
    ObjectRef p = scene.instantiate(potion, hero_obj->world_position());
    step();
    EXPECT_EQ(hero->p_current_hp, 100 + c.healed) << c.one << c.two << c.tag;
    EXPECT_EQ(p.alive(), c.healed == 0) << c.one << c.two << c.tag;
    if (p.alive()) scene.destroy(p);
    step();
  }
}

class AbsoluteDefenseTest : public ContinuousTalentsTest {
 public:
  void SetUp() override {
    ContinuousTalentsTest::SetUp();
    hero->p_base_hp = 1000;
    step();
    hero->p_current_hp = 1000;
    label = &scene.create("cool_time")->add_component<engine::Text>();
    defence = &learn<绝对防御>([this](绝对防御& d) { d.cool_time = engine::ref_of(*label); });
  }
  engine::Text* label = nullptr;
  绝对防御* defence = nullptr;
};

TEST_F(AbsoluteDefenseTest, AQuarterOfHealthStartsAThreeSecondSaveThenThirtySecondsOfCooling) {
  EXPECT_TRUE(flags->绝对防御);
  hero->p_current_hp = 251;  // above a quarter: nothing
  step();
  EXPECT_EQ(hero->p_current_hp, 251);
  EXPECT_TRUE(toasts.texts().empty());
  EXPECT_EQ(label->text(), "");

  hero->p_current_hp = 250;  // exactly a quarter
  step();
  EXPECT_EQ(hero->p_current_hp, 1000);
  EXPECT_EQ(toasts.texts().back(), "绝对防御");
  for (int i = 0; i < 140; ++i) {  // held at full at every step of the save
    hero->p_current_hp = 10;
    step();
    ASSERT_EQ(hero->p_current_hp, 1000) << "step " << i;
  }
  seconds(0.2);  // the save is over: cooling
  EXPECT_TRUE(defence->is_冷却);
  hero->p_current_hp = 10;
  step();
  EXPECT_EQ(hero->p_current_hp, 10);  // not saved while cooling
  EXPECT_NE(label->text(), "");
  EXPECT_LT(defence->冷却时间, 30);

  seconds(30);  // the cooldown runs out; the label empties, the next drop is saved again
  EXPECT_FALSE(defence->is_冷却);
  EXPECT_EQ(defence->冷却时间, 30);
  EXPECT_EQ(label->text(), "");
  hero->p_current_hp = 10;
  step();
  EXPECT_EQ(hero->p_current_hp, 1000);
}

}  // namespace
}  // namespace ck
