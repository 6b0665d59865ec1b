/*
 * Checks where each teleport puts the hero and what it leaves in the registry, the training rooms
 * and the panels. The fixture wires these together, and positions are compared right after the
 * call with no step between, so a move has to be immediate.
 */
#include "world/teleports.hpp"

#include <gtest/gtest.h>

#include "world/mage_guild.hpp"
#include "world/training_scene.hpp"

namespace ck {
namespace {

using engine::ObjectRef;

class TeleportsTest : public test::TrainingScene {};

TEST_F(TeleportsTest, TrainingTeleportMovesAtOnceAndLeavesThePointPending) {
  step();
  hall->传送至初级经验();
  EXPECT_EQ(hero->world_position(), small_room->world_position());
  EXPECT_EQ(points->single_trans_pos, small_room);
  EXPECT_TRUE(rooms->is_room);
  EXPECT_EQ(rooms->mon_type, &small_monster);
  EXPECT_EQ(rooms->exe_Sta, Exe_Sta::开始刷新);
  EXPECT_FALSE(screen->active_self());
  // Running on shows that no later frame clears the pending point.
  step(10);
  EXPECT_EQ(points->single_trans_pos, small_room);
}

TEST_F(TeleportsTest, GoingHomeKeepsTheChoiceScreenAsItWas) {
  hall->传送至初级经验();
  screen->set_active(true);  // opened again, and 回城 pressed on it
  hall->回城();
  EXPECT_EQ(hero->world_position(), home->world_position());
  EXPECT_TRUE(screen->active_self());
  EXPECT_FALSE(rooms->is_room);
  EXPECT_EQ(rooms->exe_Sta, Exe_Sta::刷新结束);
}

TEST_F(TeleportsTest, ForestTeleportClearsThePendingPointAndClosesThePanel) {
  ObjectRef panel = scene.create("魔法水晶面板");
  auto& guild = scene.create("魔法师协会")->add_component<NPC_魔法师协会>();
  guild.魔法水晶面板 = panel;
  // Sets the pending point to the small room first, so the check below sees it cleared rather than
  // never set.
  hall->传送至初级经验();
  guild.传送星夜森林();
  EXPECT_EQ(hero->world_position(), forest->world_position());
  EXPECT_FALSE(points->single_trans_pos.alive());
  EXPECT_FALSE(panel->active_self());
}

TEST_F(TeleportsTest, TeleportWithoutAPendingPointLeavesTheHeroWhereHeIs) {
  points->传送();
  // This is the position the fixture creates the hero at.
  EXPECT_EQ(hero->world_position(), (engine::Vec3{1, 1, 0}));
}

TEST_F(TeleportsTest, ASecondRegistryDestroysItselfAndTheFirstStays) {
  auto& second = scene.create("another")->add_component<Trans_Manager>();
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(Trans_Manager::instance, points);
  // Only the first registry was given its points by the fixture, so reaching home shows it is
  // still the one in use.
  hall->回城();
  EXPECT_EQ(hero->world_position(), home->world_position());
}

}  // namespace
}  // namespace ck
