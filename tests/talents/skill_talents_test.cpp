// The talents that reach into the skills: Surge, Arcane Master, Evil Eye and Soul of Magic.
#include <gtest/gtest.h>

#include <string>

#include "common/toast_recorder.hpp"
#include "engine/bodies.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_casters.hpp"
#include "skills/skill_manager.hpp"
#include "talent_scene.hpp"
#include "talents/soul_of_magic.hpp"
#include "talents/talent_table.hpp"

namespace ck {
namespace {

using engine::ObjectRef;

class SkillTalentsTest : public test::TalentScene {
 public:
  void SetUp() override {
    // The base set-up comes first because it assigns flags, which the next line dereferences.
    TalentScene::SetUp();
    // The registry gets the addresses of this fixture's own records, so a test can set a cooldown
    // directly and see what the talent did to it.
    flags->act_list = {&storm, &meteor, &wave, &rage};
  }
  ActiveSkill_SO storm, meteor, wave, rage;
};

TEST_F(SkillTalentsTest, SurgeShortensEveryCoolingSkillByASecondAtItsTiersChance) {
  struct Case {
    bool one, two;
    int low, high;  // shortenings expected out of 1000 draws
  };
  // The bands lie 50 either side of 300 and 500 shortenings, that is chances of 0.3 and 0.5 over
  // 1000 draws. With neither tier set the count must be exactly 0.
  const Case cases[] = {{false, false, 0, 0}, {true, false, 250, 350}, {false, true, 450, 550}};
  for (const Case& c : cases) {
    flags->涌动I = c.one;
    flags->涌动II = c.two;
    // The start value is far above the 1000 seconds that 1000 draws could remove, so no cooldown
    // reaches zero and the amount lost equals the number of successful draws: 4700 left means 300
    // successes.
    storm.cool_remain = meteor.cool_remain = 5000;
    rage.cool_remain = 0;  // ready: stays at 0
    for (int i = 0; i < 1000; ++i) flags->涌动释放();
    float shortened = 5000 - storm.cool_remain;
    EXPECT_GE(shortened, c.low) << c.one << c.two;
    EXPECT_LE(shortened, c.high) << c.one << c.two;
    EXPECT_EQ(meteor.cool_remain, storm.cool_remain);  // one draw for all of them
    EXPECT_EQ(rage.cool_remain, 0);
  }
}

TEST_F(SkillTalentsTest, SurgeNeverShortensTheSkillJustCastButFreesAnotherAtOneSecond) {
  flags->涌动II = true;
  auto& manager = hero_obj->add_component<Skill_Manager>();
  ObjectRef target = scene.create("monster", {3, 0, 0});
  manager.攻击目标 = target;
  engine::Template effect{"雷暴", [](engine::GameObject&) {}, {}, true};
  auto& caster = scene.create("雷暴技能")->add_component<Active_10>();
  caster.activeSkill = &storm;
  caster.技能预制体 = &effect;
  step();  // the caster's start writes its record
  // A pool this large keeps mana from deciding the outcome of up to forty casts.
  hero->p_current_mp = 1e6f;
  bool freed = false;
  // The draw is random, so casting is repeated until one succeeds. At a chance near one half,
  // forty misses in a row come to about one in 10^12.
  for (int i = 0; i < 40 && !freed; ++i) {
    // Zero makes the storm ready to be cast again, and one second on the meteor is just what a
    // single shortening takes away, leaving exactly 0.
    storm.cool_remain = 0;
    meteor.cool_remain = 1;
    caster.Release_skill();
    // Its own cooldown is set after Surge: full, less the countdown's first tick at most.
    ASSERT_GE(storm.cool_remain, storm.cool_time - 1) << "cast " << i;
    freed = meteor.cool_remain == 0;
  }
  EXPECT_TRUE(freed);
}

TEST_F(SkillTalentsTest, ArcaneMasterStrikesFifteenPercentOfShotsWithOneOfItsThreeSkills) {
  auto& manager = hero_obj->add_component<Skill_Manager>();
  ObjectRef target = scene.create("monster", {6, 2, 0});
  manager.攻击目标 = target;
  // The tag lets the test count the copies of each template afterwards. The third one also gets a
  // Body, because its velocity is read at the end.
  auto tagged = [](const char* tag, bool body) {
    return engine::Template{tag,
                            [tag, body](engine::GameObject& root) {
                              root.tag = tag;
                              if (body) root.add_component<engine::Body>();
                            },
                            {},
                            true};
  };
  engine::Template meteor_tpl = tagged("A", false), storm_tpl = tagged("B", false),
                   wave_tpl = tagged("C", true);
  // The list holds addresses of the local templates above, so they must stay alive through every
  // release in the loop.
  flags->奥术大师技能列表 = {&meteor_tpl, &storm_tpl, &wave_tpl};
  const int shots = 3000;
  for (int i = 0; i < shots; ++i) flags->奥术大师释放(target);
  auto placed = [&](const char* tag) { return scene.find_all_with_tag(tag); };
  std::size_t a = placed("A").size(), b = placed("B").size(), c = placed("C").size();
  // The expected total is 3000 * 0.15 = 450 strikes; the tolerance of 0.02 admits 390 to 510.
  EXPECT_NEAR(static_cast<double>(a + b + c) / shots, 0.15, 0.02);
  // Each skill should take about a third of the strikes. With 450 in all that is 150 each, and 105
  // to 195 passes.
  for (std::size_t n : {a, b, c}) EXPECT_NEAR(static_cast<double>(n), (a + b + c) / 3.0, 45.0);
  // Positions are compared before any step runs, while the launched objects still stand where they
  // were placed.
  for (const ObjectRef& o : placed("A")) EXPECT_EQ(o->world_position(), target->world_position());
  for (const ObjectRef& o : placed("B")) EXPECT_EQ(o->world_position(), target->world_position());
  for (const ObjectRef& o : placed("C"))  // launched from the hero
    EXPECT_EQ(o->world_position(), hero_obj->world_position());
  step();
  for (const ObjectRef& o : placed("C"))  // toward the target
    EXPECT_GT(o->get_component<engine::Body>()->velocity.x, 0);
}

TEST_F(SkillTalentsTest, EvilEyeSetsTheThreeSkillsExtraManaAndItsTier) {
  // A generic lambda, because the two tiers are separate types that share these field names.
  auto author = [this](auto& eye) {
    eye.雷暴 = &storm;
    eye.紫流星 = &meteor;
    eye.冲击波 = &wave;
  };
  learn<魔眼I>(author);
  EXPECT_TRUE(flags->魔眼I);
  for (const ActiveSkill_SO* s : {&storm, &meteor, &wave}) EXPECT_EQ(s->extra_cost_mp, 50);
  learn<魔眼II>(author);
  EXPECT_FALSE(flags->魔眼I);
  EXPECT_TRUE(flags->魔眼II);
  // Exactly 150 and not 200: the second tier replaces the 50 of the first instead of adding to it.
  for (const ActiveSkill_SO* s : {&storm, &meteor, &wave}) EXPECT_EQ(s->extra_cost_mp, 150);
  // The fourth record was not handed to the talent, so it must keep its zero.
  EXPECT_EQ(rage.extra_cost_mp, 0);
}

class SoulOfMagicTest : public SkillTalentsTest {
 public:
  void SetUp() override {
    // The parent set-up must run first: it builds the scene's registry and lists the records that
    // the casters below are tied to.
    SkillTalentsTest::SetUp();
    skills[0] = add<Active_10>("雷暴", storm);
    skills[1] = add<Active_11>("紫流星", meteor);
    skills[2] = add<Active_12>("冲击波", wave);
    skills[3] = add<Active_13>("狂怒", rage);
    step();  // the casters' starts write their records
  }
  template <class Caster>
  ObjectRef add(const char* name, ActiveSkill_SO& record) {
    ObjectRef o = scene.create(name);
    o->add_component<Caster>().activeSkill = &record;
    return o;
  }
  // Soul of Magic with the first `unlocked` skills shown; returns the resets seen in `triggers`.
  std::array<int, 4> resets(int unlocked, int triggers) {
    // A skill counts as unlocked by whether its object is active, so hiding the rest sets the
    // number the talent finds.
    for (int i = 0; i < 4; ++i) skills[i]->set_active(i < unlocked);
    auto& soul = learn<魔法之魂>([this](魔法之魂& s) {
      // One second between triggers keeps the many repetitions short.
      s.技能CD = 1;
      s.雷暴 = skills[0];
      s.紫流星 = skills[1];
      s.冲击波 = skills[2];
      s.狂怒 = skills[3];
      s.time = engine::ref_of(*label);
    });
    std::array<int, 4> seen{};
    ActiveSkill_SO* records[4] = {&storm, &meteor, &wave, &rage};
    for (int t = 0; t < triggers; ++t) {
      // Refilled before each trigger so that a zero can come only from a reset: the sixty steps
      // below last about 1.2 seconds and cannot run 100 down.
      for (ActiveSkill_SO* r : records) r->cool_remain = 100;
      auto reset_seen = [&] {
        for (ActiveSkill_SO* r : records)
          if (r->cool_remain == 0) return true;
        return false;
      };
      // Steps until a reset shows, and gives up after sixty, a little more than the one-second
      // interval. A trigger that resets nothing then adds no count, and the caller's totals fall
      // short.
      for (int s = 0; s < 60 && !reset_seen(); ++s) step();
      // Looks at all four records without stopping at the first, so two resets at one trigger
      // would push the sum above the number of triggers.
      for (int i = 0; i < 4; ++i)
        if (records[i]->cool_remain == 0) ++seen[static_cast<std::size_t>(i)];
    }
    // The effect is removed before returning; otherwise it would go on resetting skills during the
    // next call. The reference soul must not be used after this.
    scene.destroy(soul.object_ref());
    step();
    return seen;
  }
  std::array<ObjectRef, 4> skills;
  // The initializers here and below use the scene, which belongs to the base class and is
  // therefore built before these members.
  engine::Text* label = &scene.create("time")->add_component<engine::Text>();
  testing_support::ToastRecorder toasts{scene};
};

TEST_F(SoulOfMagicTest, TheCountOfUnlockedSkillsChoosesTheOneReset) {
  std::array<int, 4> none = resets(0, 20);
  EXPECT_EQ(none[0], 20);  // n = 0 draws 1: the thunderstorm
  EXPECT_EQ(toasts.texts().back(), "魔法之魂触发:雷暴");
  std::array<int, 4> one = resets(1, 20);
  EXPECT_GE(one[0], 19);  // a draw from 1 to 2 is almost never exactly 2
  // With one skill unlocked the draw stays within 1 to 2, so the third and fourth skills are out
  // of reach.
  EXPECT_EQ(one[2] + one[3], 0);
  std::array<int, 4> all = resets(4, 200);
  // An even spread would give 50 each, so a floor of 25 leaves wide room for chance while still
  // catching a skill that is hardly ever picked.
  for (int n : all) EXPECT_GT(n, 25);
  EXPECT_EQ(all[0] + all[1] + all[2] + all[3], 200);  // one reset at each trigger
}

TEST_F(SoulOfMagicTest, TheLabelCountsDownToTheNextReset) {
  learn<魔法之魂>([this](魔法之魂& s) {
    // Twenty seconds is longer than the test runs, so no trigger restarts the countdown and the
    // skill fields can stay unset.
    s.技能CD = 20;
    s.time = engine::ref_of(*label);
  });
  seconds(5);
  // 20 - 5 = 15. The tolerance covers the extra step that learn ran before the five seconds were
  // counted.
  EXPECT_NEAR(std::stof(label->text()), 15, 0.05);
}

}  // namespace
}  // namespace ck
