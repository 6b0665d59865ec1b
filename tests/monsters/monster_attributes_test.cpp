/*
 * Follows a monster from creation to death: the numbers its type gives it, how a hit is shown,
 * what a kill pays and where the health bar is drawn. The fixture builds monsters from templates
 * beside a hero, a wallet and a toast recorder, and the tests hurt them with take_damage or
 * extra_damage. Health falls during the call itself, but death and rewards wait for a fixed step,
 * so a frame must run before they are read. Damage numbers and death effects are counted by the
 * tags their templates set.
 */
#include "monsters/monster_attributes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "allies/blessings.hpp"
#include "common/messages.hpp"
#include "common/toast_recorder.hpp"
#include "economy/things_manager.hpp"
#include "engine/camera.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "talents/talent_flags.hpp"

namespace ck {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec3;
using Strings = std::vector<std::string>;

constexpr Color kTint{0.2f, 0.8f, 0.4f, 1};
constexpr Color kRed{1, 0, 0, 1};

// What a monster template authors.
struct Authored {
  bool wave = false;
  Mon_type type = Mon_type::m1;
  // Written to both current and maximum health, so a monster starts with a full bar.
  float hp = 100;
  float exp = 1;
  // The default stays under the 400 coins from which a kill is announced, so ordinary kills raise
  // no toast.
  float coin = 10;
  float skill = 0;
  bool sprite = true;
};

// A hero that does not level up, the wallet and the toasts, with monster, death-effect and
// damage-number templates.
class MonsterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = &scene.create("玩家")->add_component<人物属性>();
    things = &scene.create("ThingsManager")->add_component<ThingsManager>();
    // The first frame runs before the hero's numbers are set, so nothing his start does in that
    // frame can replace them.
    step();
    hero->p_lv = 1e6f;  // experience is only gathered, never spent on a level
    hero->p_exp = 0;
  }
  void step(int n = 1) {
    // A frame as long as the fixed step advances the scene by one step, which lets tests count
    // time in steps.
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  // A monster built from a template, as the game creates them.
  怪物属性& monster(const Authored& a, Vec3 at = {}) {
    // Each template is held by pointer, so its address stays the same when the vector grows with
    // later monsters.
    templates.push_back(std::make_unique<Template>(
        Template{"monster",
                 [this, a](GameObject& root) {
                   root.tag = "Enemy";
                   if (a.sprite) root.add_component<engine::SpriteRenderer>().color = kTint;
                   auto& m = root.add_component<怪物属性>();
                   m.是波数怪物 = a.wave;
                   m.mon_Type = a.type;
                   m.mon_hp = m.mon_maxhp = a.hp;
                   m.drop_exp = a.exp;
                   m.drop_coin = a.coin;
                   m.drop_skill = a.skill;
                   m.ps = &death_effect;
                   m.font_prefab = &number;
                 },
                 {},
                 true}));
    return *scene.instantiate(*templates.back(), at)->get_component<怪物属性>();
  }
  std::size_t count(const char* tag) const { return scene.find_all_with_tag(tag).size(); }

  // Declared before the toast recorder, which is built from it. Members are destroyed in reverse
  // order, so the scene also outlives the recorder and the templates.
  Scene scene{9};
  testing_support::ToastRecorder toasts{scene};
  人物属性* hero = nullptr;
  ThingsManager* things = nullptr;
  Template death_effect{"particle_mondie",
                        [](GameObject& root) {
                          root.tag = "Effect";
                          root.add_component<particle_mondie>();
                        },
                        {},
                        true};
  // The damage number with its text on its first child.
  Template number{"Damage_Font",
                  [](GameObject& root) {
                    root.tag = "Number";
                    root.add_component<Damage_Font>();
                    root.scene().create("text", {}, root.ref())->add_component<engine::WorldText>();
                  },
                  {},
                  true};
  std::vector<std::unique_ptr<Template>> templates;
};

// ---- the type table
// ------------------------------------------------------------------------------

TEST_F(MonsterTest, WaveMonstersTakeTheTypeTableAndTheExtraHealth) {
  struct Case {
    Mon_type type;
    float hp, atk, atk_speed, exp, coin;
  };
  // The rows stand on both sides of each change. Health is 100 x n x n, times 2.5 from type 10 and
  // times 3 from type 25: type 9 keeps 8100, type 10 gets 10000 x 2.5 = 25000, type 24 gets 57600
  // x 2.5 = 144000 and type 25 gets 62500 x 3 = 187500. Attack has no such factor, and the attack
  // speed number drops from 2 to 1.5 at type 16.
  const Case cases[] = {
      {Mon_type::m1, 100, 10, 2, 0.5f, 10},
      {Mon_type::m9, 8100, 810, 2, 1.3f, 90},
      {Mon_type::m10, 25000, 1000, 2, 1.4f, 100},
      {Mon_type::m15, 56250, 2250, 2, 1.9f, 150},
      {Mon_type::m16, 64000, 2560, 1.5f, 2.0f, 160},
      {Mon_type::m24, 144000, 5760, 1.5f, 2.8f, 240},
      {Mon_type::m25, 187500, 6250, 1.5f, 2.9f, 250},
      {Mon_type::m30, 270000, 9000, 1.5f, 3.4f, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(mon_type_number(c.type));
    // Health, experience and coins are authored with values that no row expects, so a match proves
    // that the table replaced them.
    怪物属性& m = monster({.wave = true, .type = c.type, .hp = 1, .exp = 0, .coin = 0, .skill = 3});
    EXPECT_EQ(m.mon_hp, c.hp);
    EXPECT_EQ(m.mon_maxhp, c.hp);
    EXPECT_EQ(m.mon_atk, c.atk);
    EXPECT_EQ(m.mon_atk_speed, c.atk_speed);
    EXPECT_EQ(m.drop_exp, c.exp);  // the nearest single-precision value of the decimal
    EXPECT_EQ(m.drop_coin, c.coin);
    EXPECT_EQ(m.drop_skill, 3);  // never from the table
  }
}

TEST(MonTypeTable, EveryTypeFollowsItsClosedForm) {
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    // The enumerators count from 0 while the type numbers count from 1.
    const Mon_type type = static_cast<Mon_type>(n - 1);
    ASSERT_EQ(mon_type_number(type), n);
    const MonTypeRow row = mon_type_row(type);
    // The row holds the plain square without the extra health: 10000 for type 10, where a wave
    // monster ends up with 25000. These are whole numbers that a float holds exactly, so equality
    // is fair.
    EXPECT_EQ(row.hp, 100.0f * n * n);
    EXPECT_EQ(row.atk, 10.0f * n * n);
    EXPECT_EQ(row.coin, 10.0f * n);
    // The expected value is computed in double precision and tenths have no exact binary form, so
    // this one needs a tolerance.
    EXPECT_NEAR(row.exp, 0.4 + 0.1 * n, 1e-6);
  }
}

TEST_F(MonsterTest, OtherMonstersKeepTheirNumbersAndCreatorsMayOverwrite) {
  // Type 30 would give 270000 health and 3.4 experience, so a table applied by mistake could not
  // be confused with 777 and 4.
  怪物属性& field = monster({.wave = false, .type = Mon_type::m30, .hp = 777, .exp = 4});
  EXPECT_EQ(field.mon_hp, 777);
  EXPECT_EQ(field.drop_exp, 4);
  // The table is applied inside the creation, so numbers written afterwards stay.
  怪物属性& endless = monster({.wave = true, .type = Mon_type::m5});
  endless.mon_hp = endless.mon_maxhp = 12345;
  step();
  EXPECT_EQ(endless.mon_hp, 12345);
  // Only the health was overwritten; the attack is still the table's 10 x 5 x 5.
  EXPECT_EQ(endless.mon_atk, 250);
}

// ---- damage ---------------------------------------------------------------------------------

TEST_F(MonsterTest, AHitShowsItsNumberInTheColourOfTheHerosLastHit) {
  怪物属性& m = monster({.hp = 1000}, {3, 4, 0});
  struct Case {
    bool critical;
    float damage;
    const char* text;
    Color color;
  };
  const Case cases[] = {{false, 12.5f, "12.5", {1, 1, 1, 1}},
                        {true, 300, "300", {1, 105 / 255.0f, 13 / 255.0f, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Whatever deals the damage (a tower's bullet here), the hero's flag picks the colour.
    hero->is_big = c.critical;
    const float before = m.mon_hp;
    m.take_damage(c.damage);
    // 1000 - 12.5 = 987.5 and 987.5 - 300 = 687.5 are both exact in a float, so no tolerance is
    // needed.
    EXPECT_EQ(m.mon_hp, before - c.damage);
    std::vector<ObjectRef> numbers = scene.find_all_with_tag("Number");
    ASSERT_FALSE(numbers.empty());
    // No frame runs between the two hits, so the first number is still in the scene and the newest
    // one has to be taken from the back.
    ObjectRef shown = numbers.back();
    EXPECT_EQ(shown->world_position(), (Vec3{3, 4, 0}));
    const auto* text = shown->get_component_in_children<engine::WorldText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, c.text);
    EXPECT_NEAR(text->color.r, c.color.r, 1e-6);
    EXPECT_NEAR(text->color.g, c.color.g, 1e-6);
    EXPECT_NEAR(text->color.b, c.color.b, 1e-6);
  }
  EXPECT_EQ(count("Number"), 2u);
}

TEST_F(MonsterTest, TheGamesDamageNumberTemplateIsColouredToo) {
  怪物属性& m = monster({.hp = 1000});
  // This template carries its text on the root object, unlike the fixture's, which has it on a
  // child. A hit must find the text in both places.
  m.font_prefab = &default_templates().damage_number;
  hero->is_big = true;
  m.take_damage(7);
  const auto* text = scene.find("Damage_Font")->get_component<engine::WorldText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "7");
  EXPECT_NEAR(text->color.g, 105 / 255.0f, 1e-6);
}

TEST_F(MonsterTest, AHitFlashesTheSpriteRedForAFifthOfASecond) {
  怪物属性& m = monster({.hp = 1000});
  auto* sprite = m.get_component<engine::SpriteRenderer>();
  m.take_damage(1);
  EXPECT_EQ(sprite->color, kRed);
  // A fifth of a second is ten fixed steps of 0.02 s. The colour is read after 9 steps and again
  // after 11, one step clear of the change on either side.
  step(9);
  EXPECT_EQ(sprite->color, kRed);
  step(2);
  EXPECT_EQ(sprite->color, kTint);
  m.take_damage(1);  // a later hit flashes again
  EXPECT_EQ(sprite->color, kRed);
  step(11);
  // Returning to the tint a second time shows that the red of the first flash was not kept as the
  // sprite's own colour.
  EXPECT_EQ(sprite->color, kTint);
}

TEST_F(MonsterTest, ExtraDamageIsSilentAndAMonsterWithoutSpriteStillTakesHits) {
  怪物属性& m = monster({.hp = 100});
  m.extra_damage(30);
  EXPECT_EQ(m.mon_hp, 70);
  EXPECT_EQ(count("Number"), 0u);
  EXPECT_EQ(m.get_component<engine::SpriteRenderer>()->color, kTint);

  怪物属性& bare = monster({.hp = 100, .sprite = false});
  bare.take_damage(30);
  // Twenty steps run well past the end of a flash, so its timing is also exercised on a monster
  // that has no sprite to restore.
  step(20);
  EXPECT_EQ(bare.mon_hp, 70);
  EXPECT_EQ(count("Number"), 1u);
}

// ---- death and rewards ------------------------------------------------------------------------

TEST_F(MonsterTest, TwoKillingHitsInOneStepMakeOneDeathAndOneReward) {
  auto& bar = scene.create("bar")->add_component<engine::Slider>();
  怪物属性& m = monster({.hp = 100, .exp = 2, .coin = 30, .skill = 1});
  m.血条 = engine::ref_of(bar);
  // The reference m is unusable once the object is destroyed, so the death is observed through
  // this handle.
  ObjectRef body = m.object_ref();
  things->coin = 5;
  m.take_damage(60);
  m.take_damage(60);
  EXPECT_EQ(m.mon_hp, -20);
  EXPECT_TRUE(body.alive());  // death waits for the fixed step
  EXPECT_EQ(hero->p_exp, 0);
  // Health is at -20 when the first of the five steps begins. The later steps in the same frame
  // must not pay again: the wallet ends at 5 + 30 = 35, not 65.
  scene.frame(5 * Scene::kFixedStep);  // several fixed steps in one frame
  EXPECT_FALSE(body.alive());
  EXPECT_EQ(bar.value(), 0);  // -0.2 shows an empty bar
  EXPECT_EQ(hero->p_exp, 2);
  EXPECT_EQ(things->coin, 35);
  EXPECT_EQ(things->skill_point, 1);
  EXPECT_EQ(count("Effect"), 1u);
  EXPECT_TRUE(toasts.texts().empty());
}

TEST_F(MonsterTest, HealthAtExactlyZeroDiesAndAboveZeroLives) {
  怪物属性& dead = monster({.hp = 50});
  怪物属性& alive = monster({.hp = 50});
  ObjectRef dead_body = dead.object_ref();
  // 50 - 50 = 0 kills, while 50 - 49.5 = 0.5 is enough to live.
  dead.extra_damage(50);
  alive.extra_damage(49.5f);
  step();
  EXPECT_FALSE(dead_body.alive());
  EXPECT_TRUE(alive.alive());
}

TEST_F(MonsterTest, RichKillsAreAnnounced) {
  struct Case {
    float coin;
    Strings toasts;
  };
  // The announcement starts at 400 inclusive, and the amount is written without trailing zeros.
  const Case cases[] = {
      {399, {}}, {400, {"恭喜击败魔物获得金币:400"}}, {1000.5f, {"恭喜击败魔物获得金币:1000.5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coin);
    const std::size_t shown = toasts.texts().size();
    things->coin = 0;
    monster({.hp = 1, .coin = c.coin}).extra_damage(1);
    step();
    EXPECT_EQ(things->coin, c.coin);
    const Strings all = toasts.texts();
    // The recorder keeps the toasts of earlier cases, so only those past the count taken before
    // this kill belong to it.
    const Strings added(all.begin() + static_cast<long>(shown), all.end());
    EXPECT_EQ(added, c.toasts);
  }
}

TEST_F(MonsterTest, BlessingsPayExtraAndCountTheKill) {
  auto& blessings = scene.create("勇气与信念")->add_component<勇气与信念管理器>();
  blessings.额外经验基数 = 3;
  blessings.额外金币基数 = 5;
  struct Case {
    bool on;
    float exp, coin, kills;
  };
  // drop_exp 2 with base 3: 2 + 6 = 8; drop_coin 10 with 5 extra.
  const Case cases[] = {{false, 2, 10, 0}, {true, 8, 15, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    blessings.勇气与信念 = c.on;
    // The kill count, experience and coins start from zero in each case, so the expected values
    // are what a single kill adds.
    blessings.杀敌数 = 0;
    hero->p_exp = 0;
    things->coin = 0;
    monster({.hp = 1, .exp = 2, .coin = 10}).extra_damage(1);
    step();
    EXPECT_EQ(hero->p_exp, c.exp);
    EXPECT_EQ(things->coin, c.coin);
    EXPECT_EQ(blessings.杀敌数, c.kills);
  }
}

TEST_F(MonsterTest, EveryDeathPaysAnAwakeningPointOnceAnArtifactIsForged) {
  monster({.hp = 1}).extra_damage(1);
  step();
  EXPECT_EQ(things->觉醒点数, 0);  // no talent registry yet
  auto& talents = scene.create("TalentStaste")->add_component<TalentStaste>();
  monster({.hp = 1}).extra_damage(1);
  step();
  EXPECT_EQ(things->觉醒点数, 0);
  talents.觉醒点 = true;
  monster({.hp = 1}).extra_damage(1);
  // Type 3 has 900 health, so this hit kills many times over. Both monsters die in the same step
  // and each pays one point, whatever the size of the hit.
  monster({.wave = true, .type = Mon_type::m3}).extra_damage(1e6f);
  step();
  EXPECT_EQ(things->觉醒点数, 2);
}

TEST(MonsterAlone, DiesWithoutHeroWalletOrTemplates) {
  Scene scene;
  auto& m = scene.create("m")->add_component<怪物属性>();
  m.mon_hp = m.mon_maxhp = 10;
  // Above the 400 coins of the announcement, so the death meets the rich reward too with no wallet
  // to pay into.
  m.drop_coin = 500;
  m.take_damage(10);
  ObjectRef body = m.object_ref();
  scene.frame(Scene::kFixedStep);
  EXPECT_FALSE(body.alive());
}

// ---- the health bar -----------------------------------------------------------------------------

TEST_F(MonsterTest, TheHealthBarShowsTheShareOfHealthAboveTheMonster) {
  // The camera looks at (10, 0) with 108 pixels a unit on a 1920 x 1080 screen.
  ObjectRef camera_obj = scene.create("Main Camera", {10, 0, -10});
  camera_obj->add_component<engine::Camera>();
  ObjectRef canvas_obj = scene.create("Canvas");
  const auto& canvas = canvas_obj->add_component<engine::Canvas>();
  struct Case {
    engine::Vec2 anchor;
  };
  // Anchored at the lower-left corner and at the centre, the bar lands on the same spot.
  for (const Case& c : {Case{{0, 0}}, Case{{0.5f, 0.5f}}}) {
    SCOPED_TRACE(c.anchor.x);
    ObjectRef bar_obj = scene.create("血条", {}, canvas_obj);
    auto& rect = bar_obj->add_component<engine::UiRect>();
    rect.anchor_min = rect.anchor_max = c.anchor;
    rect.size_delta = {80, 10};
    auto& bar = bar_obj->add_component<engine::Slider>();
    // One unit right of the camera's centre gives 960 + 108 = 1068 across, and two units up gives
    // 540 - 216 = 324 down from the top. The canvas counts from the bottom, hence 1080 - 279 = 801
    // after the raise.
    怪物属性& m = monster({.hp = 100}, {11, 2, 0});
    m.血条 = engine::ref_of(bar);
    m.extra_damage(75);
    step();
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
    // Screen (1068, 324) raised by 45 pixels is (1068, 279), canvas point (1068, 801).
    const engine::Vec2 centre = rect.screen_rect(canvas).center();
    EXPECT_FLOAT_EQ(centre.x, 1068);
    EXPECT_FLOAT_EQ(centre.y, 801);
    EXPECT_EQ(bar_obj->transform.position.z, 0);
    // The bar follows the monster.
    m.game_object().set_world_position(engine::Vec2{10, 0});
    step();
    // The monster now stands at the camera's centre, so the bar sits at mid-screen, 45 pixels up.
    EXPECT_FLOAT_EQ(rect.screen_rect(canvas).center().x, 960);
    EXPECT_FLOAT_EQ(rect.screen_rect(canvas).center().y, 540 + 45);
  }
}

}  // namespace
}  // namespace ck
