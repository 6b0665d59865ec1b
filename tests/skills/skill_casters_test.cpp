#include "skills/skill_casters.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/toast_recorder.hpp"
#include "engine/bodies.hpp"
#include "engine/records.hpp"
#include "hero/hero_attributes.hpp"
#include "hero/player_control.hpp"
#include "skills/skill_manager.hpp"
#include "skills/void_flame.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec3;
using Toasts = std::vector<std::string>;

// Counts the objects a template made.
struct Made : engine::Component {};

Template effect(const char* name, bool with_body = false) {
  return Template{name,
                  [with_body](engine::GameObject& root) {
                    root.add_component<Made>();
                    if (with_body) root.add_component<engine::Body>();
                  },
                  {},
                  true};
}

// A hero whose numbers stand still (his attributes do not step), the skill manager on him, a
// monster to aim at, and the four casters on a bar with their records and cooldown labels.
class SkillCasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero_obj = scene.create("玩家", {1, 2, 0});
    hero = &hero_obj->add_component<人物属性>();
    hero->set_enabled(false);
    hero->p_current_hp = 2000;
    hero->p_current_mp = 1000;
    manager = &hero_obj->add_component<Skill_Manager>();
    monster = scene.create("monster", {4, 6, 3});
    monster->tag = "Enemy";
    manager->攻击目标 = monster;
    ObjectRef bar = scene.create("技能栏");
    storm = &add<Active_10>(bar, "雷暴", storm_tpl);
    meteor = &add<Active_11>(bar, "紫流星", meteor_tpl);
    wave = &add<Active_12>(bar, "冲击波", wave_tpl);
    rage = &add<Active_13>(bar, "狂怒", rage_tpl);
    frame();  // the casters' start hooks reset their records
  }

  template <class C>
  C& add(ObjectRef bar, const char* record, const Template& tpl) {
    auto& c = bar->add_component<C>();
    c.activeSkill = &scene.records().get<ActiveSkill_SO>(record);
    c.技能预制体 = &tpl;
    c.t_remain_time = engine::ref_of(scene.create("label")->add_component<engine::Text>());
    return c;
  }
  void frame(double seconds = 1.0 / 60) { scene.frame(seconds); }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
  }
  std::size_t made(const char* name) {
    std::size_t n = 0;
    scene.each<Made>([&](Made& m) { n += m.game_object().name == name; });
    return n;
  }
  std::string label(const SkillCaster& c) { return c.t_remain_time->text(); }

  Scene scene;
  testing_support::ToastRecorder toasts{scene};
  Template storm_tpl = effect("storm"), meteor_tpl = effect("meteor"),
           wave_tpl = effect("wave", true), rage_tpl = effect("rage");
  ObjectRef hero_obj, monster;
  人物属性* hero = nullptr;
  Skill_Manager* manager = nullptr;
  Active_10* storm = nullptr;
  Active_11* meteor = nullptr;
  Active_12* wave = nullptr;
  Active_13* rage = nullptr;
};

// The records outlive a run. Whatever a run leaves on them (levels, a cooldown running, costs and
// prices raised by upgrades, the Evil Eye's surcharge, a longer rage), the casters of the next run
// put back at their starts, as they set up fresh records in the first run.
TEST_F(SkillCasterTest, EachCasterResetsItsRecordAtItsStart) {
  struct Row {
    const char* record;
    float cool_time, cost_hp, cost_mp, price;
  };
  const Row rows[] = {{"雷暴", 8, 0, 25, 100},
                      {"紫流星", 10, 0, 50, 100},
                      {"冲击波", 12, 0, 70, 200},
                      {"狂怒", 60, 1000, 200, 300}};
  auto expect_reset = [&] {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.record);
      const ActiveSkill_SO& s = scene.records().get<ActiveSkill_SO>(r.record);
      EXPECT_EQ(s.Lv, 0);
      EXPECT_EQ(s.cool_remain, 0);
      EXPECT_EQ(s.cool_time, r.cool_time);
      EXPECT_EQ(s.cost_hp, r.cost_hp);
      EXPECT_EQ(s.cost_mp, r.cost_mp);
      EXPECT_EQ(s.extra_cost_mp, 0);
      EXPECT_EQ(s.cost_point, r.price);
      EXPECT_EQ(s.cost_coin, r.price);
    }
    EXPECT_EQ(rage->activeSkill->duration, 10);
  };
  {
    SCOPED_TRACE("the first run");
    expect_reset();
  }
  for (const Row& r : rows) {
    ActiveSkill_SO& s = scene.records().get<ActiveSkill_SO>(r.record);
    s.Lv = 3;
    s.cool_remain = 4;
    s.cool_time = 1;
    s.cost_hp = 7;
    s.cost_mp = 5;
    s.extra_cost_mp = 50;
    s.cost_point = 999;
    s.cost_coin = 999;
  }
  rage->activeSkill->duration = 25;
  ObjectRef bar = scene.create("下一局技能栏");
  storm = &add<Active_10>(bar, "雷暴", storm_tpl);
  meteor = &add<Active_11>(bar, "紫流星", meteor_tpl);
  wave = &add<Active_12>(bar, "冲击波", wave_tpl);
  rage = &add<Active_13>(bar, "狂怒", rage_tpl);
  frame();
  {
    SCOPED_TRACE("the next run");
    expect_reset();
  }
}

// The costs come first, then the cooldown, then the target; only the first failure speaks and a
// refusal spends nothing.
TEST_F(SkillCasterTest, ChecksRunInOrderAndOnlyTheFirstFailureSpeaks) {
  struct Case {
    const char* what;
    float extra_mp, mp, cool_remain;
    bool target;
    Toasts expected;
    bool cast;
  };
  const Case cases[] = {
      {"poor and cooling", 0, 24, 3, true, {"魔法值或者生命值不足！"}, false},
      {"evil eye's surcharge unpaid", 50, 74, 0, true, {"魔法值或者生命值不足！"}, false},
      {"cooling", 0, 25, 3, true, {"技能冷却中！"}, false},
      {"cooling without a target", 0, 25, 3, false, {"技能冷却中！"}, false},
      {"no target", 0, 25, 0, false, {}, false},
      {"exactly the cost", 0, 25, 0, true, {}, true},
      {"exactly the cost with the surcharge", 50, 75, 0, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero->p_current_mp = c.mp;
    storm->activeSkill->extra_cost_mp = c.extra_mp;
    storm->activeSkill->cool_remain = c.cool_remain;
    manager->攻击目标 = c.target ? monster : ObjectRef{};
    const std::size_t before = made("storm");
    const std::size_t shown_before = toasts.texts().size();
    storm->Release_skill();
    const Toasts all = toasts.texts();
    EXPECT_EQ(Toasts(all.begin() + static_cast<std::ptrdiff_t>(shown_before), all.end()),
              c.expected);
    EXPECT_EQ(made("storm") - before, c.cast ? 1u : 0u);
    EXPECT_EQ(hero->p_current_mp, c.cast ? 0 : c.mp);
    storm->activeSkill->cool_remain = 0;
  }
}

TEST_F(SkillCasterTest, RageNeedsNoTargetAndMaySpendTheLastHealth) {
  manager->攻击目标 = ObjectRef{};
  hero->p_current_hp = 1000;
  rage->Release_skill();
  EXPECT_EQ(made("rage"), 1u);
  EXPECT_EQ(hero->p_current_hp, 0);
  EXPECT_EQ(hero->p_current_mp, 800);
  EXPECT_TRUE(toasts.texts().empty());
}

TEST_F(SkillCasterTest, EffectsAppearWhereEachSkillPutsThem) {
  storm->Release_skill();
  meteor->Release_skill();
  wave->Release_skill();
  rage->Release_skill();
  frame();
  auto find = [&](const char* name) {
    engine::GameObject* found = nullptr;
    scene.each<Made>([&](Made& m) {
      if (m.game_object().name == name) found = &m.game_object();
    });
    return found;
  };
  ASSERT_TRUE(find("storm") && find("meteor") && find("wave") && find("rage"));
  EXPECT_EQ(find("storm")->world_position(), (Vec3{1, 2, 0}));   // at the hero
  EXPECT_EQ(find("meteor")->world_position(), (Vec3{4, 6, 0}));  // at the target, z = 0
  EXPECT_EQ(find("rage")->parent(), hero_obj);                   // follows the hero
  hero_obj->transform.position = {-3, 0, 0};
  EXPECT_EQ(find("rage")->world_position(), (Vec3{-3, 0, 0}));
  // The shockwave leaves the hero toward the target, turned like an arrow, at 600 x step / mass.
  engine::GameObject* shot = find("wave");
  EXPECT_FLOAT_EQ(shot->transform.rotation, arrow_turn_toward({1, 2, 0}, {4, 6, 3}));
  const float speed = engine::length(shot->get_component<engine::Body>()->velocity);
  const float planar = 5.0f / std::sqrt(34.0f);  // the 3D direction's share in the plane
  EXPECT_NEAR(speed, 600 * 0.02f * planar, 1e-3f);
}

TEST_F(SkillCasterTest, TheButtonCountsDownFromOneSecondLessThanTheCooldown) {
  storm->Release_skill();
  EXPECT_EQ(label(*storm), "7S");
  run(1);
  EXPECT_EQ(label(*storm), "6S");
  run(5.9);
  storm->Release_skill();
  EXPECT_EQ(toasts.texts().back(), "技能冷却中！");
  run(0.1);  // 7 seconds after the cast
  EXPECT_EQ(label(*storm), "");
  EXPECT_EQ(storm->activeSkill->cool_remain, 0);
  const float mp = hero->p_current_mp;
  storm->Release_skill();
  EXPECT_EQ(hero->p_current_mp, mp - 25);
  EXPECT_EQ(label(*storm), "7S");
}

// A cooldown something else cut to 0 between two ticks is ready at once; the running countdown
// carries the new cooldown on, and no second one starts.
TEST_F(SkillCasterTest, ACooldownCutToZeroBetweenTicksIsReadyAtOnce) {
  storm->Release_skill();
  run(2.5);
  storm->activeSkill->cool_remain = 0;
  storm->Release_skill();
  EXPECT_EQ(made("storm"), 2u);
  EXPECT_EQ(storm->activeSkill->cool_remain, 8);
  run(0.5);  // the running countdown's next tick
  EXPECT_EQ(storm->activeSkill->cool_remain, 7);
  EXPECT_EQ(label(*storm), "7S");
  run(7);
  EXPECT_EQ(storm->activeSkill->cool_remain, 0);
  EXPECT_EQ(label(*storm), "");
}

TEST_F(SkillCasterTest, CooldownsStandStillWhileTheGameIsPaused) {
  storm->Release_skill();
  scene.time_scale = 0;
  run(5);
  EXPECT_EQ(label(*storm), "7S");
  scene.time_scale = 1;
  run(1);
  EXPECT_EQ(label(*storm), "6S");
}

// The void flame: an aura round the hero with a toggle on its button.
class VoidFlameToggleTest : public SkillCasterTest {
 protected:
  void SetUp() override {
    SkillCasterTest::SetUp();
    aura = scene.create("虚无之炎", {}, hero_obj);
    aura->add_component<Active_14_self>().虚无之炎 = aura;
    aura->set_active(false);
    owned = scene.create("虚无之炎技能大师显示");
    owned->set_active(false);
    auto& t = scene.create("虚无之炎按钮")->add_component<Active_14>();
    t.虚无之炎 = aura;
    t.虚无之炎技能大师显示 = owned;
    toggle = &t;
    hero->p_lv = 10;  // a burn costs round(4.25) = 4 mana
    frame();
  }
  ObjectRef aura, owned;
  Active_14* toggle = nullptr;
};

TEST_F(VoidFlameToggleTest, PressesSwitchTheAuraAndItsStartShowsTheOwnedMark) {
  EXPECT_TRUE(owned->active_self());
  toggle->skill();
  EXPECT_TRUE(aura->active_self());
  EXPECT_TRUE(toggle->in_use());
  toggle->skill();
  EXPECT_FALSE(aura->active_self());
  EXPECT_FALSE(toggle->in_use());
  EXPECT_TRUE(toasts.texts().empty());
}

TEST_F(VoidFlameToggleTest, TooLittleManaRefusesWithAToast) {
  hero->p_current_mp = 3;
  toggle->skill();
  EXPECT_FALSE(aura->active_self());
  EXPECT_FALSE(toggle->in_use());
  EXPECT_EQ(toasts.texts(), Toasts{"魔法值不足！"});
}

// Gone out for want of mana, the aura stays switched on: one press only clears the toggle, the
// next lights it again.
TEST_F(VoidFlameToggleTest, AnAuraOutOfManaTakesTwoPressesToLightAgain) {
  toggle->skill();
  hero->p_current_mp = 3;
  frame(0.02);
  EXPECT_FALSE(aura->active_self());
  EXPECT_TRUE(toggle->in_use());
  hero->p_current_mp = 100;
  toggle->skill();
  EXPECT_FALSE(aura->active_self());
  EXPECT_FALSE(toggle->in_use());
  toggle->skill();
  EXPECT_TRUE(aura->active_self());
}

}  // namespace
}  // namespace ck
