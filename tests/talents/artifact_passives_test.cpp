// The artifact passives: layers counted by the registry, the controllers that fire at their
// threshold, the burst areas, the crystal arrow, and the attack-stacking Passive_1.
#include <gtest/gtest.h>

#include "engine/trigger_area.hpp"
#include "engine/ui.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/layers.hpp"
#include "skills/skill_manager.hpp"
#include "talent_scene.hpp"
#include "talents/crystal_arrow.hpp"
#include "talents/passive_1.hpp"
#include "talents/passive_table.hpp"

namespace ck {
namespace {

using engine::ObjectRef;

// Adds three passive records, monsters and hidden burst areas to the talent scene. The registry
// and the controllers point at the same records, so layers counted by one are seen by the other.
class ArtifactPassivesTest : public test::TalentScene {
 public:
  // The base goes first because the scene and the registry used below come from it. Ratio tables
  // start at index 0, so level 1 reads entry 0.
  void SetUp() override {
    TalentScene::SetUp();
    configure_contact_layers(scene.contacts());
    for (PassiveSkill_SO* r : {&blood, &mana, &crystal}) r->Lv = 1;
    blood.伤害百分比 = kBloodBurstRatio[0];
    mana.伤害百分比 = kManaBurstRatio[0];
    crystal.伤害百分比 = kCrystalArrowRatio[0];
    flags->血气爆炸 = &blood;
    flags->魔力爆发 = &mana;
    flags->水晶箭 = &crystal;
    label = &scene.create("layers")->add_component<engine::Text>();
  }
  // A million health outlasts every strike here and is still small enough for a float to hold
  // whole-number losses exactly.
  怪物属性& monster(engine::Vec3 at) {
    ObjectRef m = scene.create("monster", at);
    m->tag = "Enemy";
    m->layer = kLayerEnemy;
    m->add_component<engine::TriggerArea>().radius = 0.4f;
    auto& attributes = m->add_component<怪物属性>();
    attributes.mon_hp = attributes.mon_maxhp = 1e6f;
    return attributes;
  }
  // A burst area around the hero, hidden until its controller shows it.
  template <class Area>
  ObjectRef burst_area(PassiveSkill_SO& record, Area*& area) {
    // As a child of the hero with no offset, the area moves with him. Its radius of 3 reaches
    // monsters one or two units away but not one at 10.
    ObjectRef o = scene.create("burst", {}, hero_obj);
    o->layer = kLayerArrow;
    o->add_component<engine::TriggerArea>().radius = 3;
    area = &o->add_component<Area>();
    area->显示时间 = 0.5f;
    area->record = &record;
    o->set_active(false);
    return o;
  }

  PassiveSkill_SO blood, mana, crystal;
  engine::Text* label = nullptr;
};

// Each call would add a layer to one of the three records if its passive were on; the damage taken
// stands for the blood burst.
TEST_F(ArtifactPassivesTest, NothingIsCountedUntilTheArtifactIsOn) {
  hero->take_damage(5);
  flags->计算魔力爆发层数();
  flags->累加水晶箭层数();
  EXPECT_EQ(blood.layers + mana.layers + crystal.layers, 0);
}

TEST_F(ArtifactPassivesTest, TheTwentyFifthHitFiresTheBloodBurstAtTheNextFrame) {
  hero->p_base_hp = 1000;
  step();
  神器被动_血气爆炸_自己* area = nullptr;
  ObjectRef burst = burst_area(blood, area);
  auto& controller = learn<神器被动_血气爆炸_20>([&](神器被动_血气爆炸_20& c) {
    c.area = burst;
    c.record = &blood;
    c.layers = engine::ref_of(*label);
  });
  (void)controller;
  // Learning the controller is what switches the counting on; without this flag the hits below
  // would add no layers.
  ASSERT_TRUE(flags->神器被动_血气爆炸);
  怪物属性& near = monster({1, 0, 0});
  怪物属性& far = monster({10, 0, 0});
  step();
  for (int i = 0; i < 24; ++i) hero->take_damage(i % 2 ? 0 : 3);  // a harmless hit counts too
  step();
  EXPECT_FALSE(burst->active_self());
  EXPECT_EQ(label->text(), "24");
  hero->take_damage(1);
  // The layer is counted inside take_damage, before any frame. The controller reacts in the next
  // step, showing the area and clearing the count, and the area strikes in the step after that.
  EXPECT_EQ(blood.layers, 25);
  step();
  EXPECT_TRUE(burst->active_self());
  EXPECT_EQ(label->text(), "0");
  step();
  EXPECT_EQ(1e6f - near.mon_hp, 200);  // 20 % of 1000 maximum health
  EXPECT_EQ(far.mon_hp, 1e6f);
  step(10);
  EXPECT_EQ(1e6f - near.mon_hp, 200);  // once per showing
  step(20);
  EXPECT_FALSE(burst->active_self());  // hidden after its 0.5 s
}

TEST_F(ArtifactPassivesTest, ManaBurstAtLevelOneWithFiveHundredManaDealsAThousand) {
  hero->p_base_mp = 500;
  step();
  神器被动_魔力爆发_自己* area = nullptr;
  ObjectRef burst = burst_area(mana, area);
  learn<神器被动_魔力爆发_21>([&](神器被动_魔力爆发_21& c) {
    c.area = burst;
    c.record = &mana;
    c.layers = engine::ref_of(*label);
  });
  怪物属性& a = monster({1, 0, 0});
  怪物属性& b = monster({-1, 1, 0});
  // Nine layers stay one short of the threshold of 10, so nothing may show yet.
  for (int i = 0; i < 9; ++i) flags->计算魔力爆发层数();
  step();
  EXPECT_FALSE(burst->active_self());
  flags->计算魔力爆发层数();
  // One step for the controller to show the area and one for the area to strike. Each monster
  // takes the full 1000, twice the 500 mana; the damage is not shared out.
  step(2);
  EXPECT_EQ(1e6f - a.mon_hp, 1000);
  EXPECT_EQ(1e6f - b.mon_hp, 1000);
  EXPECT_EQ(label->text(), "0");
}

TEST_F(ArtifactPassivesTest, TheCrystalWindowLastsThreeSecondsAndRestartsTheCountAtZero) {
  learn<水晶箭_22>([&](水晶箭_22& c) {
    c.水晶箭 = &crystal;
    c.layers = engine::ref_of(*label);
  });
  ASSERT_TRUE(flags->神器被动_水晶箭);
  // The window opens at 15 layers, so 14 must leave it shut.
  for (int i = 0; i < 14; ++i) flags->累加水晶箭层数();
  step();
  EXPECT_FALSE(flags->神器被动_水晶箭_就绪);
  flags->累加水晶箭层数();
  step();
  EXPECT_TRUE(flags->神器被动_水晶箭_就绪);
  // Twenty shots 0.14 s apart take 2.8 s and bring the count from 15 to 35. The 0.3 s that follow
  // pass the three seconds, which shows that shots do not prolong the window.
  for (int i = 0; i < 20; ++i) {  // shots during the window keep counting
    flags->累加水晶箭层数();
    seconds(0.14);
    ASSERT_TRUE(flags->神器被动_水晶箭_就绪) << i;
  }
  EXPECT_EQ(label->text(), "35");
  seconds(0.3);
  EXPECT_FALSE(flags->神器被动_水晶箭_就绪);
  EXPECT_EQ(crystal.layers, 0);
  EXPECT_EQ(label->text(), "0");
}

TEST_F(ArtifactPassivesTest, DamageByLevelFollowsTheRatioTable) {
  hero->p_base_hp = 1000;
  hero->p_base_mp = 500;
  hero->p_base_atk = 333;
  step();
  // Expected damage for levels 1 to 10: the ratio of the level times 1000 health, 500 mana or 333
  // attack.
  const float blood_damage[10] = {200, 210, 230, 270, 300, 330, 390, 420, 450, 500};
  const float mana_damage[10] = {1000, 1500, 2000, 2500, 3000, 3750, 4500, 5500, 6500, 7500};
  const float arrow_damage[10] = {333, 366, 400, 450, 500, 566, 633, 733, 866, 999};
  怪物属性& target = monster({0, 0, 0});
  engine::Template arrow{"水晶箭",
                         [this](engine::GameObject& root) {
                           root.layer = kLayerArrow;
                           root.add_component<engine::TriggerArea>().radius = 0.2f;
                           root.add_component<水晶箭>().水晶箭SO = &crystal;
                         },
                         {},
                         true};
  神器被动_血气爆炸_自己* blood_area = nullptr;
  神器被动_魔力爆发_自己* mana_area = nullptr;
  ObjectRef blood_burst = burst_area(blood, blood_area);
  ObjectRef mana_burst = burst_area(mana, mana_area);
  for (int lv = 1; lv <= 10; ++lv) {
    blood.伤害百分比 = kBloodBurstRatio[lv - 1];
    mana.伤害百分比 = kManaBurstRatio[lv - 1];
    crystal.伤害百分比 = kCrystalArrowRatio[lv - 1];
    // Health is refilled before each strike, so the result is the loss from this one step alone.
    auto hit = [&](auto&& strike) {
      target.mon_hp = 1e6f;
      strike();
      step();
      return 1e6f - target.mon_hp;
    };
    EXPECT_EQ(hit([&] { blood_burst->set_active(true); }), blood_damage[lv - 1]) << lv;
    // The blood burst is still showing at this point; the exact mana figure also proves that it
    // does not strike a second time.
    EXPECT_EQ(hit([&] { mana_burst->set_active(true); }), mana_damage[lv - 1]) << lv;
    ObjectRef shot;
    EXPECT_EQ(hit([&] { shot = scene.instantiate(arrow, {0, 0, 0}); }), arrow_damage[lv - 1]) << lv;
    EXPECT_TRUE(shot.alive());  // it passes through
    // A shot left at the origin would still lie on the target during the next level's
    // measurements.
    scene.destroy(shot);
    step(30);  // the bursts hide again
  }
}

TEST_F(ArtifactPassivesTest, Passive1StacksTenLayersAndFallsOffAfterTheLastAttack) {
  auto& skills = scene.create("Skill_Manager")->add_component<Skill_Manager>();
  PassiveSkill_SO record;
  record.Lv = 2;  // 5 attack a layer
  auto& passive = scene.create("Passive_1")->add_component<Passive_1>();
  passive.passiveSkill = &record;
  passive.skill_layers = engine::ref_of(*label);
  // The bonus is measured against the attack before the first layer, so other extra attack does
  // not matter.
  float base = hero->p_extra_atk;
  for (int i = 0; i < 11; ++i) {  // the eleventh adds nothing but keeps the stack alive
    // The test only raises this flag; the passive takes it back once it has counted the attack, as
    // the check after the loop shows.
    skills.normal_atk = true;
    seconds(0.4);
  }
  EXPECT_EQ(record.max_layers, 10);
  EXPECT_EQ(hero->p_extra_atk - base, 50);
  EXPECT_EQ(label->text(), "10");
  EXPECT_FALSE(skills.normal_atk);
  // The stack's seconds tick on the passive's own clock, so it ends 4 to 5 s after the attack.
  seconds(3.5);
  // The last attack came 0.4 s before the loop ended, so this is 3.9 s after it, just inside the
  // stack's life. The next wait makes it 5.5 s, past the latest end, and the whole 50 goes at
  // once.
  EXPECT_EQ(hero->p_extra_atk - base, 50);
  seconds(1.6);
  EXPECT_EQ(hero->p_extra_atk - base, 0);
  EXPECT_EQ(record.max_layers, 0);
}

}  // namespace
}  // namespace ck
