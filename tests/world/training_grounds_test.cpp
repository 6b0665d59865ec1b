#include "world/training_grounds.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "defence/game_manager.hpp"
#include "hero/hero_attributes.hpp"
#include "world/training_scene.hpp"

namespace ck {
namespace {

using engine::ObjectRef;

// 2 s of refill delay and 0.8 s of batch, in fixed steps of 0.02 s.
constexpr int kDelaySteps = 100;
constexpr int kBatchSteps = 40;

class TrainingGroundsTest : public test::TrainingScene {
 protected:
  // Into the small experience room; returns once its first batch is complete.
  void train_small_batch() {
    hall->传送至初级经验();
    ASSERT_GT(steps_until([&] { return listed() == 9; }), 0);
  }
  // Kills every listed monster; returns once the room has noticed that it is empty (within two
  // steps, whichever of the monsters and the manager runs first).
  void empty_the_room() {
    kill_listed();
    ASSERT_GT(steps_until([&] { return rooms->exe_Sta == Exe_Sta::开始刷新; }, 2), 0);
    EXPECT_EQ(listed(), 0u);
  }
};

TEST_F(TrainingGroundsTest, FirstBatchComesTwoSecondsAfterTheTeleportAroundTheRoom) {
  step();
  hall->传送至初级经验();
  const int first = steps_until([&] { return listed() >= 1; });
  EXPECT_NEAR(first, kDelaySteps, 1);
  EXPECT_EQ(rooms->exe_Sta, Exe_Sta::刷新结束);
  const int ninth = steps_until([&] { return listed() == 9; });
  EXPECT_NEAR(ninth, kBatchSteps, 1);
  step(50);
  EXPECT_EQ(listed(), 9u);
  for (ObjectRef m : rooms->mon_list) {
    EXPECT_EQ(m->name, "初级经验怪");
    EXPECT_LE(std::fabs(m->position2().x - 100), kSpread);
    EXPECT_LE(std::fabs(m->position2().y - 0), kSpread);
    EXPECT_EQ(m->world_position().z, 0);
  }
}

TEST_F(TrainingGroundsTest, KillingTheLastMonsterBringsTheNextBatchTwoSecondsLater) {
  train_small_batch();
  empty_the_room();
  const int next = steps_until([&] { return listed() >= 1; });
  EXPECT_NEAR(next, kDelaySteps, 1);
  ASSERT_GT(steps_until([&] { return listed() == 9; }), 0);
  EXPECT_EQ(living(small_monster), 9);
  for (ObjectRef m : rooms->mon_list) EXPECT_LE(std::fabs(m->position2().x - 100), kSpread);
}

TEST_F(TrainingGroundsTest, EmptyingTheRoomMidBatchLetsTwoBatchesOverlap) {
  hall->传送至初级经验();
  ASSERT_GT(steps_until([&] { return listed() == 4; }), 0);
  empty_the_room();
  // The running batch adds its five remaining monsters while the next one's wait runs.
  EXPECT_NEAR(steps_until([&] { return listed() > 5; }), kDelaySteps, 1);
  ASSERT_GT(steps_until([&] { return listed() == 14; }), 0);
  step(kDelaySteps * 2);
  EXPECT_EQ(listed(), 14u);
}

// Leaving by the way home or by dying: the monsters there are destroyed at once, the batch's
// remaining ones are still created and listed, and nothing refills.
TEST_F(TrainingGroundsTest, GoingHomeMidBatch) {
  hall->传送至初级经验();
  ASSERT_GT(steps_until([&] { return listed() == 3; }), 0);
  const std::vector<ObjectRef> first_three = rooms->mon_list;
  hall->回城();
  for (ObjectRef m : first_three) EXPECT_FALSE(m.alive());
  EXPECT_EQ(listed(), 0u);
  EXPECT_FALSE(rooms->is_room);
  EXPECT_EQ(hero->world_position(), home->world_position());
  step(kBatchSteps);
  EXPECT_EQ(listed(), 6u);
  step(kDelaySteps * 2);
  EXPECT_EQ(listed(), 6u);
  // They stay until the next leave.
  rooms->destroy_mon();
  EXPECT_EQ(listed(), 0u);
}

TEST_F(TrainingGroundsTest, DyingMidBatchLeavesTheRoomLikeGoingHome) {
  auto& attributes = hero->add_component<人物属性>();
  auto& game = scene.create("游戏管理器")->add_component<游戏管理器>();
  game.player = hero;
  hall->传送至初级经验();
  ASSERT_GT(steps_until([&] { return listed() == 3; }), 0);
  const std::vector<ObjectRef> first_three = rooms->mon_list;
  attributes.p_current_hp = 0;
  step();
  EXPECT_FALSE(hero->active_self());
  EXPECT_EQ(hero->world_position(), home->world_position());
  for (ObjectRef m : first_three) EXPECT_FALSE(m.alive());
  EXPECT_FALSE(rooms->is_room);
  step(kBatchSteps);
  EXPECT_EQ(listed(), 6u);
}

TEST_F(TrainingGroundsTest, ASecondRoomSwitchesTheTemplateAndKeepsTheFirstRoomsMonsters) {
  train_small_batch();
  hall->传送至高级金币();
  EXPECT_EQ(rooms->mon_type, &large_monster);
  EXPECT_EQ(hero->world_position(), large_room->world_position());
  const int next = steps_until([&] { return living(large_monster) >= 1; });
  EXPECT_NEAR(next, kDelaySteps, 1);
  ASSERT_GT(steps_until([&] { return living(large_monster) == 9; }), 0);
  EXPECT_EQ(living(small_monster), 9);
  for (ObjectRef m : rooms->mon_list) {
    if (m->name == large_monster.name) {
      EXPECT_LE(std::fabs(m->position2().x + 100), kSpread);
    }
  }
  // The first room's survivors hold back the next batch.
  for (ObjectRef m : rooms->mon_list)
    if (m->name == large_monster.name) m->get_component<怪物属性>()->mon_hp = 0;
  step(kDelaySteps * 2);
  EXPECT_EQ(listed(), 9u);
  EXPECT_EQ(living(large_monster), 0);
}

TEST_F(TrainingGroundsTest, ATeleportDuringABatchSendsItsRemainingMonstersToTheNewRoom) {
  hall->传送至初级经验();
  ASSERT_GT(steps_until([&] { return listed() == 3; }), 0);
  hall->传送至高级金币();
  // The large room's own batch waits its 2 s; the running one ends long before.
  ASSERT_GT(steps_until([&] { return listed() == 9; }), 0);
  ASSERT_EQ(living(small_monster), 9);
  for (std::size_t i = 0; i < listed(); ++i) {
    SCOPED_TRACE(i);
    const engine::Vec2 room = i < 3 ? engine::Vec2{100, 0} : engine::Vec2{-100, 50};
    const ObjectRef m = rooms->mon_list[i];
    EXPECT_LE(std::fabs(m->position2().x - room.x), kSpread);
    EXPECT_LE(std::fabs(m->position2().y - room.y), kSpread);
  }
}

TEST_F(TrainingGroundsTest, AMonsterOutsideTheListDyingChangesNothing) {
  train_small_batch();
  ObjectRef stranger = scene.instantiate(small_monster, {100, 0, 0});
  stranger->get_component<怪物属性>()->mon_hp = 0;
  const std::vector<ObjectRef> before = rooms->mon_list;
  step();
  EXPECT_FALSE(stranger.alive());
  EXPECT_EQ(rooms->mon_list, before);
  EXPECT_EQ(rooms->exe_Sta, Exe_Sta::刷新结束);
}

TEST_F(TrainingGroundsTest, AWaitCutShortByGoingHomeStartsAfreshInTheNextRoom) {
  train_small_batch();
  empty_the_room();
  step(kDelaySteps / 2);
  hall->回城();
  hall->传送至初级经验();
  const int first = steps_until([&] { return listed() >= 1; });
  EXPECT_NEAR(first, kDelaySteps, 1);
}

TEST_F(TrainingGroundsTest, NothingHappensBeforeTheFirstTeleport) {
  step(kDelaySteps * 2);
  EXPECT_EQ(rooms->exe_Sta, Exe_Sta::开始游戏);
  EXPECT_EQ(listed(), 0u);
}

TEST(TrainingGroundsInstance, ASecondManagerDestroysItself) {
  engine::Scene scene;
  auto& first = scene.create("a")->add_component<ExerciseManager>();
  auto& second = scene.create("b")->add_component<ExerciseManager>();
  EXPECT_EQ(ExerciseManager::instance, &first);
  EXPECT_FALSE(second.alive());
}

}  // namespace
}  // namespace ck
