#include "hero/player_control.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/bodies.hpp"
#include "engine/input.hpp"
#include "hero/hero_attributes.hpp"
#include "talents/talent_flags.hpp"

namespace ck {
namespace {

using engine::Key;
using engine::ObjectRef;
using engine::Scene;
using engine::Template;
using engine::Vec2;
using engine::Vec3;

// The hero with his attributes and control, one arrow template with a body that counts the
// arrows made from it, and a monster to shoot at.
class PlayerControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arrow_tpl = Template{"bow_arrow",
                         [this](engine::GameObject& root) {
                           root.add_component<engine::Body>().mass = 2;
                           arrows.push_back(root.ref());
                         },
                         {},
                         true};
    crystal_tpl = Template{"水晶箭",
                           [this](engine::GameObject& root) {
                             root.add_component<engine::Body>();
                             crystal_arrows.push_back(root.ref());
                           },
                           {},
                           true};
    hero_obj = scene.create("玩家");
    hero_obj->tag = "Player";
    hero = &hero_obj->add_component<人物属性>();
    control = &hero_obj->add_component<PlayerControl>();
    control->bow_arrow = &arrow_tpl;
    control->水晶箭 = &crystal_tpl;
    control->arrow_speed = 500;
    control->水晶箭速度 = 800;
    control->speed = 0.25f;
    target = scene.create("monster", {0, 4, 0});
    target->tag = "Enemy";
    step();  // starts the hero
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(Scene::kFixedStep);
  }
  void aim_at(ObjectRef t) {
    control->攻击目标 = t;
    control->player_sta = Player_Sta::攻击;
  }
  // The attack interval becomes almost nothing: a shot every step.
  void rapid_fire() {
    hero->p_extra_speed = 1e7f;
    step();
  }
  int steps_to_next_shot(int limit = 200) {
    std::size_t before = arrows.size();
    for (int i = 1; i <= limit; ++i) {
      step();
      if (arrows.size() > before) return i;
    }
    return -1;
  }

  Scene scene;
  Template arrow_tpl, crystal_tpl;
  std::vector<ObjectRef> arrows, crystal_arrows;
  ObjectRef hero_obj, target;
  人物属性* hero = nullptr;
  PlayerControl* control = nullptr;
};

TEST_F(PlayerControlTest, KeyboardStepsAndFacing) {
  struct Case {
    std::vector<Key> keys;
    Vec2 moved;
    float facing;  // the x scale afterwards; every case starts facing left
  };
  const Case cases[] = {
      {{Key::W}, {0, 0.25f}, -1},
      {{Key::S}, {0, -0.25f}, -1},
      {{Key::A}, {-0.25f, 0}, -1},
      {{Key::D}, {0.25f, 0}, 1},
      {{Key::W, Key::D}, {0.25f, 0.25f}, 1},  // a diagonal moves the full step on both axes
      {{Key::W, Key::S}, {0, 0}, -1},
      {{Key::A, Key::D}, {0, 0}, 1},  // in place, facing right
  };
  for (const Case& c : cases) {
    hero_obj->transform.position = {};
    hero_obj->transform.scale = {-1, 1};
    scene.input().clear();
    for (Key k : c.keys) scene.input().set_held(k, true);
    step();
    EXPECT_FLOAT_EQ(hero_obj->position2().x, c.moved.x);
    EXPECT_FLOAT_EQ(hero_obj->position2().y, c.moved.y);
    EXPECT_EQ(hero_obj->transform.scale.x, c.facing);
  }
  // The step does not depend on its length: one frame of four steps moves four steps.
  hero_obj->transform.position = {};
  scene.input().clear();
  scene.input().set_held(Key::W, true);
  scene.frame(4 * Scene::kFixedStep);
  EXPECT_FLOAT_EQ(hero_obj->position2().y, 1.0f);
}

TEST_F(PlayerControlTest, ShotTimerDropsTheOvershootAndWaitsAtRest) {
  hero->p_extra_speed = 2900;  // an interval of 1.5 / 30 = 0.05 s: two and a half steps
  step();
  ASSERT_NEAR(hero->p_total_speed, 0.05f, 1e-6f);
  aim_at(target);
  // The third step reaches the interval; the 0.01 s beyond it is dropped, so every shot takes
  // three steps again.
  for (int shot = 0; shot < 4; ++shot) EXPECT_EQ(steps_to_next_shot(), 3) << "shot " << shot;

  // Two steps of attack, a long rest, then only the step still missing.
  step(2);
  control->player_sta = Player_Sta::休息;
  std::size_t before = arrows.size();
  step(100);
  EXPECT_EQ(arrows.size(), before);
  control->player_sta = Player_Sta::攻击;
  EXPECT_EQ(steps_to_next_shot(), 1);
}

TEST_F(PlayerControlTest, ArrowIsTurnedAndPushedTowardTheTarget) {
  struct Case {
    Vec2 at;
    float rotation;
  };
  const Case cases[] = {
      {{0, 4}, 0},   {{0, -4}, 180},  // straight above: as it is; straight below: turned round
      {{-3, 0}, 90}, {{3, 0}, -90},   // left: +angle, right: -angle
      {{-2, 2}, 45}, {{2, -2}, -135}, {{-2, -2}, 135},
  };
  rapid_fire();
  for (const Case& c : cases) {
    target->set_world_position(c.at);
    aim_at(target);
    ASSERT_EQ(steps_to_next_shot(1), 1);
    engine::GameObject& a = *arrows.back();
    EXPECT_NEAR(a.transform.rotation, c.rotation, 1e-3f) << c.at.x << "," << c.at.y;
    // One push of 500 for one step on a body of mass 2: 500 x 0.02 / 2 = 5 units a second.
    Vec2 v = a.get_component<engine::Body>()->velocity;
    Vec2 dir = engine::normalized(c.at);
    EXPECT_NEAR(v.x, dir.x * 5, 1e-4f);
    EXPECT_NEAR(v.y, dir.y * 5, 1e-4f);
  }
}

TEST_F(PlayerControlTest, ChargedCrystalArrowFliesWithEveryShot) {
  rapid_fire();
  aim_at(target);
  step();
  EXPECT_TRUE(crystal_arrows.empty());  // no registry: the passive is not charged
  auto& talents = scene.create("TalentStaste")->add_component<TalentStaste>();
  talents.神器被动_水晶箭_就绪 = true;
  std::size_t before = arrows.size();
  step();
  ASSERT_EQ(crystal_arrows.size(), 1u);
  EXPECT_EQ(arrows.size(), before + 1);
  // 800 x 0.02 / 1, straight up.
  EXPECT_NEAR(crystal_arrows[0]->get_component<engine::Body>()->velocity.y, 16, 1e-4f);
}

TEST_F(PlayerControlTest, NoShotAtATargetThatIsGone) {
  rapid_fire();
  aim_at(target);
  scene.destroy(target);
  std::size_t before = arrows.size();
  step(3);
  EXPECT_EQ(arrows.size(), before);
}

TEST_F(PlayerControlTest, BowTurnsTowardTheTargetEveryFrame) {
  ObjectRef bow = scene.create("开弓", {0.5f, 0, 0}, hero_obj);
  control->开弓 = bow;
  control->弓旋转角度 = -90;
  target->set_world_position(Vec2{0.5f, 3});
  control->攻击目标 = target;  // the bow follows the target even at rest
  scene.frame(0.01);
  EXPECT_NEAR(bow->transform.rotation, 90 - 90, 1e-4f);
  target->set_world_position(Vec2{-1.5f, -2});
  scene.frame(0.01);
  EXPECT_NEAR(bow->transform.rotation, -135 - 90, 1e-3f);
  control->攻击目标 = ObjectRef{};
  scene.frame(0.01);
  EXPECT_NEAR(bow->transform.rotation, -225, 1e-3f);  // no target: the bow keeps its angle
}

}  // namespace
}  // namespace ck
