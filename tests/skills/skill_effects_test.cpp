// The skills' effects, built from the town's own templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/records.hpp"
#include "engine/trigger_area.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/layers.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_manager.hpp"
#include "skills/void_flame.hpp"
#include "talents/talent_flags.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec3;

constexpr float kFullHealth = 10000;  // small enough for the lost health to read exactly

// A hero of 100 attack whose numbers stand still, the talent registry, and monsters placed at
// will.
class SkillEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configure_contact_layers(scene.contacts());
    hero_obj = scene.create("玩家");
    hero_obj->tag = "Player";
    hero = &hero_obj->add_component<人物属性>();
    hero->set_enabled(false);
    hero->total_atk = 100;
    hero->p_current_mp = 100;
    talents = &scene.create("TalentStaste")->add_component<TalentStaste>();
    step();
  }
  ObjectRef monster(Vec3 at) {
    ObjectRef m = scene.create("monster", at);
    m->tag = "Enemy";
    m->layer = kLayerEnemy;
    m->add_component<engine::TriggerArea>().radius = 0.35f;
    auto& a = m->add_component<怪物属性>();
    a.mon_hp = a.mon_maxhp = kFullHealth;
    return m;
  }
  static float lost(ObjectRef m) { return kFullHealth - m->get_component<怪物属性>()->mon_hp; }
  ActiveSkill_SO& record(const char* name) { return scene.records().get<ActiveSkill_SO>(name); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  void run(double seconds) { step(static_cast<int>(seconds / Scene::kFixedStep + 0.5)); }

  Scene scene;
  ObjectRef hero_obj;
  人物属性* hero = nullptr;
  TalentStaste* talents = nullptr;
  const DefaultTemplates& t = default_templates();
};

// The first hit of each damaging skill on a monster under it, by level and Evil Eye tier.
TEST_F(SkillEffectTest, DamageBySkillLevelAndEvilEyeTier) {
  enum Tier { none, I, II };
  struct Case {
    const Template* effect;
    const char* record;
    int lv;
    Tier tier;
    float damage;
  };
  const Case cases[] = {
      {&t.thunderstorm, "雷暴", 0, none, 50},
      {&t.thunderstorm, "雷暴", 0, I, 65},
      {&t.thunderstorm, "雷暴", 0, II, 0},  // tier II has no base
      {&t.thunderstorm, "雷暴", 5, II, 225},
      {&t.thunderstorm, "雷暴", 3, none, 110},
      {&t.purple_meteor, "紫流星", 0, none, 30},
      {&t.purple_meteor, "紫流星", 2, I, 44 * 1.05f},
      {&t.purple_meteor, "紫流星", 2, II, 44 * 1.08f},
      {&t.purple_meteor, "紫流星", 10, none, 100},
      {&t.shockwave, "冲击波", 0, none, 300},
      {&t.shockwave, "冲击波", 0, I, 390},
      {&t.shockwave, "冲击波", 0, II, 450},
      {&t.shockwave, "冲击波", 2, none, 440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " Lv " + std::to_string(c.lv) + " tier " +
                 std::to_string(c.tier));
    record(c.record).Lv = c.lv;
    talents->魔眼I = c.tier == I;
    talents->魔眼II = c.tier == II;
    ObjectRef m = monster({20, 20, 0});
    ObjectRef e = scene.instantiate(*c.effect, {20, 20, 0});
    for (int i = 0; i < 10 && lost(m) == 0; ++i) step();
    EXPECT_NEAR(lost(m), c.damage, 1e-3f);
    scene.destroy(m);
    scene.destroy(e);
    step();
  }
}

TEST_F(SkillEffectTest, TheStormStrikesEachMonsterUnderItOnceAndEndsWithItsAnimation) {
  ObjectRef a = monster({0, 1, 0}), b = monster({2, -1, 0}), far = monster({9, 0, 0});
  ObjectRef storm = scene.instantiate(t.thunderstorm, {0, 0, 0});
  run(0.5);
  EXPECT_EQ(lost(a), 50);
  EXPECT_EQ(lost(b), 50);
  EXPECT_EQ(lost(far), 0);
  run(0.4);
  EXPECT_FALSE(storm.alive());
  EXPECT_EQ(lost(a), 50);
}

// Six burns in three seconds for what stays; what leaves before a burn is spared; what walks in
// between two burns waits for the next one.
TEST_F(SkillEffectTest, TheMeteorBurnsWhatIsOnItsGroundOncePerInterval) {
  ObjectRef stays = monster({0, 1, 0}), leaves = monster({1, 0, 0}), comes = monster({8, 0, 0});
  ObjectRef meteor = scene.instantiate(t.purple_meteor, {0, 0, 0});
  run(0.1);
  EXPECT_EQ(lost(stays), 30);
  EXPECT_EQ(lost(leaves), 30);
  run(0.2);
  leaves->transform.position = {8, 5, 0};
  run(0.4);  // 0.7 s: between the second burn and the third
  comes->transform.position = {-1, 0, 0};
  run(0.3);
  EXPECT_EQ(lost(comes), 0);
  run(2.1);  // 3.1 s
  EXPECT_FALSE(meteor.alive());
  EXPECT_EQ(lost(stays), 6 * 30);
  EXPECT_EQ(lost(leaves), 30);
  EXPECT_EQ(lost(comes), 4 * 30);
}

// Its arc lies across its flight, turned with it: it sweeps a monster a little beside the line.
TEST_F(SkillEffectTest, TheShockwaveHitsEachMonsterItPassesAndIsGoneAfterThreeSeconds) {
  auto& manager = hero_obj->add_component<Skill_Manager>();
  ObjectRef passed[] = {monster({3, 0, 0}), monster({6, 1.2f, 0}), monster({9, 0, 0})};
  ObjectRef aside = monster({6, 2.5f, 0});
  manager.攻击目标 = passed[2];
  ObjectRef wave = manager.发射类技能(t.shockwave, 600);
  run(2.9);
  EXPECT_TRUE(wave.alive());
  for (ObjectRef m : passed) EXPECT_EQ(lost(m), 300);
  EXPECT_EQ(lost(aside), 0);
  EXPECT_GT(wave->world_position().x, 30);  // flew on through them
  run(0.2);
  EXPECT_FALSE(wave.alive());
}

// The rage at level 2 gives 60 % of base plus extra attack, +120 % attack speed, +11 critical rate
// and +60 critical damage; it takes back exactly that, however the numbers moved meanwhile, and
// its time stands still while the fallen hero is hidden.
TEST_F(SkillEffectTest, TheRageTakesBackExactlyWhatItGaveAlsoAcrossTheHerosDeath) {
  ActiveSkill_SO& r = record("狂怒");
  r.Lv = 2;
  r.duration = 10;
  hero->p_base_atk = 150;
  hero->p_extra_atk = 50;
  hero->p_extra_speed = 30;
  ObjectRef rage = scene.instantiate(t.rage, {});
  rage->set_parent(hero_obj, true);
  step();
  EXPECT_FLOAT_EQ(hero->p_extra_atk, 50 + 120);
  EXPECT_FLOAT_EQ(hero->p_extra_speed, 30 + 120);
  EXPECT_FLOAT_EQ(hero->额外暴击率, 11);
  EXPECT_FLOAT_EQ(hero->额外暴击伤害, 60);
  hero->p_extra_atk += 7;  // the attack changes while the rage lasts
  run(4);
  hero_obj->set_active(false);
  run(20);
  hero_obj->set_active(true);
  run(5.9);
  EXPECT_TRUE(rage.alive());
  run(0.2);
  EXPECT_FALSE(rage.alive());
  EXPECT_FLOAT_EQ(hero->p_extra_atk, 57);
  EXPECT_FLOAT_EQ(hero->p_extra_speed, 30);
  EXPECT_FLOAT_EQ(hero->额外暴击率, 0);
  EXPECT_FLOAT_EQ(hero->额外暴击伤害, 0);
}

TEST_F(SkillEffectTest, TheVoidFlameCostsHalfOfLevelTimesPointEightFiveRounded) {
  ObjectRef aura = scene.create("虚无之炎", {}, hero_obj);
  auto& flame = aura->add_component<Active_14_self>();
  flame.虚无之炎 = aura;
  struct Row {
    float level, cost;
  };
  for (const Row& row : {Row{1, 0}, Row{2, 1}, Row{3, 1}, Row{5, 2}, Row{10, 4}, Row{20, 8}}) {
    hero->p_lv = row.level;
    EXPECT_EQ(flame.计算消耗(), row.cost) << "level " << row.level;
  }
}

// One monster burned every half second, whichever is handled first; mana is spent per burn only.
TEST_F(SkillEffectTest, TheVoidFlameBurnsOneMonsterPerHalfSecondForItsMana) {
  ObjectRef aura = scene.create("虚无之炎", {}, hero_obj);
  aura->layer = kLayerSkill;
  auto& area = aura->add_component<engine::TriggerArea>();
  area.layer = kLayerSkill;
  area.radius = 3;
  auto& flame = aura->add_component<Active_14_self>();
  flame.攻击百分比 = 0.5f;
  flame.虚无之炎 = aura;
  hero->p_lv = 2;  // one mana a burn
  ObjectRef a = monster({1, 0, 0}), b = monster({0, 1, 0});
  int burns = 0;
  for (int i = 0; i < 110; ++i) {  // 2.2 s: burns near 0.5, 1.0, 1.5 and 2.0 s
    const float before_a = lost(a), before_b = lost(b);
    step();
    const bool hit_a = lost(a) != before_a, hit_b = lost(b) != before_b;
    EXPECT_FALSE(hit_a && hit_b) << "two burns in step " << i;
    if (hit_a || hit_b) {
      ++burns;
      const float damage = hit_a ? lost(a) - before_a : lost(b) - before_b;
      EXPECT_GE(damage, 40);  // round(50 + r), r within 10 % of the attack
      EXPECT_LE(damage, 60);
    }
  }
  EXPECT_EQ(burns, 4);
  EXPECT_EQ(hero->p_current_mp, 100 - 4);
}

}  // namespace
}  // namespace ck
