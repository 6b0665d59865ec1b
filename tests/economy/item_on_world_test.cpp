/*
 * Checks that an item lying in the world is picked up once by a walker tagged Player, and that the
 * labels follow the counts. Pickups come from contact: a test places items and walkers, runs a
 * step, then reads the item's record and whether the item object is still alive. The records
 * belong to the scene's record store and not to the lying objects, so a count stays after its item
 * is gone.
 */
#include "economy/item_on_world.hpp"

#include <gtest/gtest.h>

#include "economy/item_records.hpp"
#include "economy/item_ui.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "engine/trigger_area.hpp"
#include "scene/layers.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;
using engine::Vec3;

// Items lying in the world, walkers that may pick them up, and the shared records.
class ItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Items and walkers are put on different layers, and the contact between them depends on this
    // setup.
    configure_contact_layers(scene.contacts());
    ore = &scene.records().get<Item_SO>("魔矿石");
    star = &scene.records().get<Item_SO>("星之痕");
  }
  ObjectRef item_at(Item_SO* record, Vec3 at) {
    ObjectRef o = scene.create("item", at);
    o->layer = kLayerZone;
    // Items and walkers both have a radius of 0.5, so they meet when their centres are less than 1
    // apart.
    o->add_component<engine::TriggerArea>().radius = 0.5f;
    o->add_component<ItemOnWorld>().item = record;
    return o;
  }
  ObjectRef walker(const char* tag, Vec3 at) {
    ObjectRef o = scene.create(tag, at);
    o->tag = tag;
    o->layer = kLayerHero;
    o->add_component<engine::TriggerArea>().radius = 0.5f;
    return o;
  }
  void step() { scene.frame(Scene::kFixedStep); }

  Scene scene{6};
  Item_SO* ore = nullptr;
  Item_SO* star = nullptr;
};

TEST_F(ItemsTest, AWalkerTaggedPlayerPicksUpExactlyOne) {
  ore->itemCount = 3;
  ObjectRef lying = item_at(ore, {5, 0, 0});
  ObjectRef hero = walker("Player", {0, 0, 0});
  step();
  EXPECT_EQ(ore->itemCount, 3);
  // The first step left the hero 5 units away and the count at 3; now it stands on the item.
  hero->set_world_position(Vec3{5, 0, 0});
  step();
  step();  // staying on the spot adds nothing more
  EXPECT_EQ(ore->itemCount, 4);
  EXPECT_FALSE(lying.alive());
  EXPECT_EQ(star->itemCount, 0);
}

// Both walkers are 0.3 from the item and touch it in the same step, so the second contact must add
// nothing although it comes in the step that removes the item.
TEST_F(ItemsTest, HeroAndCloneArrivingTogetherPickItUpOnce) {
  ObjectRef lying = item_at(star, {0, 0, 0});
  walker("Player", {0.3f, 0, 0});
  walker("Player", {-0.3f, 0, 0});  // a clone carries the hero's tag
  step();
  EXPECT_EQ(star->itemCount, 1);
  EXPECT_FALSE(lying.alive());
}

// These walkers stand on the item and share the hero's layer, so the tag alone must keep them from
// taking it.
TEST_F(ItemsTest, OtherWalkersLeaveItLying) {
  ObjectRef lying = item_at(ore, {0, 0, 0});
  walker("Enemy", {0, 0, 0});
  walker("", {0, 0, 0});
  step();
  EXPECT_EQ(ore->itemCount, 0);
  EXPECT_TRUE(lying.alive());
}

TEST_F(ItemsTest, RecordsAreSharedSoEveryLabelShowsThePickup) {
  auto& label_a = scene.create("a")->add_component<engine::Text>();
  auto& label_b = scene.create("b")->add_component<engine::Text>();
  auto& ui_a = scene.create("ui a")->add_component<Item_UI>();
  auto& ui_b = scene.create("ui b")->add_component<Item_UI>();
  // Asking the store for the same name gives the same record, so both labels follow the one count
  // that the pickup raises.
  ui_a.item = ui_b.item = &scene.records().get<Item_SO>("魔矿石");
  ui_a.num = engine::ref_of(label_a);
  ui_b.num = engine::ref_of(label_b);
  item_at(ore, {0, 0, 0});
  walker("Player", {0, 0, 0});
  step();
  EXPECT_EQ(label_a.text(), "1");
  EXPECT_EQ(label_b.text(), "1");
  // The count outlives a reload of the scene.
  scene.load([](Scene&) {});
  EXPECT_EQ(scene.records().get<Item_SO>("魔矿石").itemCount, 1);
}

TEST(CoinUi, ShowsTheWalletsCoinsEveryFrame) {
  Scene scene;
  auto& label = scene.create("coins")->add_component<engine::Text>();
  auto& ui = scene.create("coin ui")->add_component<Coin_Ui>();
  ui.coin = engine::ref_of(label);
  scene.frame(1.0 / 60);  // no wallet yet: the label stays as it is
  EXPECT_EQ(label.text(), "");
  auto& things = scene.create("ThingsManager")->add_component<ThingsManager>();
  things.coin = 250;
  scene.frame(1.0 / 60);
  EXPECT_EQ(label.text(), "250");
  things.coin = 0.5f;
  scene.frame(1.0 / 60);
  // Fractions are shown as they are, not rounded to whole coins.
  EXPECT_EQ(label.text(), "0.5");
}

}  // namespace
}  // namespace ck
