/*
 * Checks the Great Dragon's two big skills: the gathering of its doubles and the fire breath. In
 * the gathering, the third skill sends out doubles, those that arrive raise a counter on the
 * dragon, and 分身集合 reads and clears that counter once its own timer reaches 10.5 to decide on a
 * new dragon and a toast. The breath is a hidden child of the turning head, which the second skill
 * switches on and which goes off again by itself. The doubles find their dragon through slot 4 of
 * the director's boss list.
 */
#include "monsters/great_dragon.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "monsters/boss_scene.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Vec2;

class GreatDragonTest : public test::BossScene {
 protected:
  // A new dragon of 8000 health.
  engine::Template new_dragon_tpl{"新巨龙",
                                  [](engine::GameObject& root) {
                                    auto& a = root.add_component<怪物属性>();
                                    // The strength of the gathering scales this full health, so
                                    // 8000 gives 2000 for each double that arrived.
                                    a.mon_hp = a.mon_maxhp = 8000;
                                    root.add_component<Marker>();
                                  },
                                  {},
                                  true};
  // A double walking 5 units a second.
  engine::Template double_tpl{"魔龙分身",
                              [](engine::GameObject& root) {
                                root.tag = "Enemy";
                                root.add_component<怪物属性>().mon_hp = 100;
                                root.add_component<魔龙分身>().speed = 5;
                              },
                              {},
                              true};

  // The scripted dragon at the origin, and its hidden breath on a turning head.
  巨龙_球形子弹技能& dragon(float atk = 1000) {
    auto& d = boss<巨龙_球形子弹技能>({0, 0}, atk, "巨龙");
    // Without this entry the doubles have no dragon to walk to and vanish.
    director->batch_boss_prefabs[4] = d.object_ref();
    d.新巨龙 = &new_dragon_tpl;
    d.魔龙分身 = &double_tpl;
    head = scene.create("龙首", {}, d.object_ref());
    ObjectRef breath = scene.create("火焰吐息", {}, head);
    breath->layer = kLayerEnemyBullet;
    breath->add_component<engine::TriggerArea>().radius = 3;
    auto& b = breath->add_component<巨龙火焰吐息>();
    b.speed = 100;  // turns all the way each frame
    // The breath takes its attack from this owner, while the object it turns is the head set
    // below.
    b.所属BOSS = d.object_ref();
    b.子弹伤害百分比 = 0.5f;
    b.duration = 4;
    b.巨龙 = head;
    // The breath starts switched off, so that its duration runs from the moment the skill shows
    // it.
    breath->set_active(false);
    d.火焰吐息 = breath;
    return d;
  }
  std::vector<魔龙分身*> doubles() {
    std::vector<魔龙分身*> out;
    scene.each<魔龙分身>([&out](魔龙分身& d) { out.push_back(&d); });
    return out;
  }
  std::vector<float> new_dragon_health() {
    std::vector<float> out;
    // Relies on each marked object having monster attributes, which holds here because only the
    // new dragon's template adds a Marker.
    scene.each<Marker>(
        [&out](Marker& m) { out.push_back(m.get_component<怪物属性>()->mon_maxhp); });
    return out;
  }
  ObjectRef head;
};

TEST_F(GreatDragonTest, TheGatheringMakesANewDragonAsStrongAsTheDoublesThatArrived) {
  struct Case {
    int arrived;
    std::optional<float> health;  // of the new dragon, none: no new dragon
    std::string toast;
  };
  // The health is 8000 x arrived / 4, so 3 gives 6000. A count of 0 brings a toast but no dragon,
  // and 5, beyond the four doubles, brings neither.
  const Case cases[] = {
      {0, std::nullopt, "可恶的人类！"}, {1, 2000, "颤抖吧！人类"}, {2, 4000, "颤抖吧！人类"},
      {3, 6000, "颤抖吧！人类"},         {4, 8000, "颤抖吧！人类"}, {5, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrived);
    auto& d = boss<巨龙_球形子弹技能>({0, 0});
    d.新巨龙 = &new_dragon_tpl;
    d.技能CD_3 = 30;
    d.boos_skill_3();  // no double template: only the gathering is pending
    // The count is set by hand, so each case tests the decision without any double walking.
    d.魔龙分身存活数量 = c.arrived;
    // Just under 10.5 the gathering must stay pending and leave the count untouched.
    d.技能CD_3_1 = 10.4f;
    d.分身集合();
    ASSERT_TRUE(d.集合等待中());
    const std::size_t toasts_before = toasts.texts().size();
    d.技能CD_3_1 = 10.5f;
    d.分身集合();
    EXPECT_FALSE(d.集合等待中());
    EXPECT_EQ(d.魔龙分身存活数量, 0);
    const std::vector<float> made = new_dragon_health();
    if (c.health) {
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0], *c.health);
    } else {
      EXPECT_TRUE(made.empty());
    }
    const auto texts = toasts.texts();
    if (c.toast.empty())
      EXPECT_EQ(texts.size(), toasts_before);
    else
      EXPECT_EQ(texts.back(), c.toast);
    // Removes the new dragon and the boss, so that the next case finds at most one marked object.
    scene.each<Marker>([this](Marker& m) { scene.destroy(m.object_ref()); });
    scene.destroy(d.object_ref());
  }
}

TEST_F(GreatDragonTest, ThreeOfFourDoublesArriveAndTheNewDragonHasThreeQuartersOfItsHealth) {
  auto& d = dragon();
  d.技能CD_3 = 30;
  d.boos_skill_3();
  EXPECT_EQ(toasts.texts().back(), "伟大的龙族！");
  std::vector<魔龙分身*> walking = doubles();
  ASSERT_EQ(walking.size(), 4u);
  EXPECT_EQ(walking[0]->game_object().position2(), (Vec2{0, 10}));
  EXPECT_EQ(walking[3]->game_object().position2(), (Vec2{-10, 0}));
  scene.destroy(walking[1]->object_ref());  // the hero kills one on its way
  // 150 frames are 3 s, enough for 15 units, so the three left have covered their 10.
  frames(150);                              // 10 units at 5 a second: all have arrived
  EXPECT_TRUE(doubles().empty());
  EXPECT_EQ(d.魔龙分身存活数量, 3);
  // 530 frames in all make 10.6 s. Three arrivals give 8000 x 3 / 4 = 6000.
  frames(380);  // past 10.5 s
  EXPECT_EQ(new_dragon_health(), std::vector<float>{6000});
  EXPECT_EQ(toasts.texts().back(), "颤抖吧！人类");
}

TEST_F(GreatDragonTest, DoublesOfADragonWhoseScriptedDragonIsGoneVanishAtOnce) {
  // This dragon is not put into slot 4, which is what its doubles look up.
  auto& endless_copy = boss<巨龙_球形子弹技能>({0, 0});  // the scripted dragon was killed
  endless_copy.魔龙分身 = &double_tpl;
  endless_copy.新巨龙 = &new_dragon_tpl;
  endless_copy.技能CD_3 = 30;
  endless_copy.boos_skill_3();
  frames(1);
  EXPECT_TRUE(doubles().empty());
  // Vanished doubles do not count as arrived, so after 531 frames, 10.62 s, the gathering ends as
  // with a count of 0.
  frames(530);
  EXPECT_EQ(toasts.texts().back(), "可恶的人类！");
  EXPECT_TRUE(new_dragon_health().empty());
}

TEST_F(GreatDragonTest, OnlyTheTrueDragonSummonsDoubles) {
  auto& d = dragon();
  d.状态 = Staste::分身;
  d.技能CD_3 = 30;
  d.boos_skill_3();
  EXPECT_TRUE(doubles().empty());
  // A refused summoning leaves the timer as it was.
  EXPECT_EQ(d.技能CD_3, 30);
}

TEST_F(GreatDragonTest, TheBreathBurnsOneTargetEveryHalfSecondAndNeverTwoInOneStep) {
  auto& d = dragon(1000);
  // The hero and the clone both stand 1 unit from the head, well inside the breath's radius of 3,
  // so either can be the target.
  hero_obj->set_world_position(Vec2{0, -1});
  ObjectRef c = clone({1, 0}, 1e6f);
  auto* clone_hp = &c->get_component<玩家分身>()->else_player_hp;
  d.技能CD_2 = 15;
  d.boos_skill_2();
  EXPECT_EQ(toasts.texts().back(), "火焰吐息！");
  ASSERT_TRUE(d.火焰吐息->active_self());
  // Starting at -100 lets the first burn pass the check on the gap.
  int hits = 0, last_hit = -100;
  for (int f = 0; f < 190; ++f) {
    // The losses of both targets are summed, so two burns in one step would show as 1000 instead
    // of 500.
    const float before = hero_lost() + (1e6f - *clone_hp);
    frames(1);
    const float dealt = hero_lost() + (1e6f - *clone_hp) - before;
    if (dealt == 0) continue;
    EXPECT_EQ(dealt, 500) << "frame " << f;  // one target, round(1000 x 0.5)
    // Half a second is 25 frames of 0.02 s.
    EXPECT_GE(f - last_hit, 25) << "frame " << f;
    last_hit = f;
    ++hits;
  }
  EXPECT_GE(hits, 6);  // 3.8 s of breath
  EXPECT_LE(hits, 7);
}

TEST_F(GreatDragonTest, TheBreathTurnsTheHeadAfterTheHeroAndEndsAfterItsDuration) {
  auto& d = dragon();
  hero_obj->set_world_position(Vec2{10, 0});
  d.技能CD_2 = 15;
  d.boos_skill_2();
  frames(1);
  EXPECT_NEAR(head->transform.rotation, 90, 1e-3f);  // the hero's angle, 0, plus a quarter turn
  // Now the hero is at 90 degrees, and the quarter turn makes it 180.
  hero_obj->set_world_position(Vec2{0, 10});
  frames(1);
  EXPECT_NEAR(head->transform.rotation, 180, 1e-3f);
  // 202 frames in all make 4.04 s.
  frames(200);  // past the 4 s
  EXPECT_FALSE(d.火焰吐息->active_self());
}

TEST_F(GreatDragonTest, ABreathWhoseOwnerHasNoAttributesBurnsFromTwelveThousandFiveHundred) {
  auto& d = dragon();
  // The hero serves as an owner without 怪物属性, which makes the breath fall back to an attack of
  // 12500.
  d.火焰吐息->get_component<巨龙火焰吐息>()->所属BOSS = hero_obj;  // no monster attributes
  hero_obj->set_world_position(Vec2{0, -1});
  d.技能CD_2 = 15;
  d.boos_skill_2();
  // 0.6 s leaves time for one burn: 12500 x 0.5 = 6250.
  frames(30);
  EXPECT_EQ(hero_lost(), 6250);
}

}  // namespace
}  // namespace ck
