#include "economy/things_manager.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;

class ThingsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_obj = scene.create("ThingsManager");
    things = &manager_obj->add_component<ThingsManager>();
    for (int i = 0; i < 6; ++i) things->红蓝水晶按钮.push_back(scene.create("button"));
  }
  void step() { scene.frame(Scene::kFixedStep); }
  std::vector<bool> shown() const {
    std::vector<bool> v;
    for (ObjectRef b : things->红蓝水晶按钮) v.push_back(b->active_self());
    return v;
  }

  Scene scene{2};
  ObjectRef manager_obj;
  ThingsManager* things = nullptr;
};

// The manager made in SetUp stays the instance. The newcomer's component goes, but the object it
// was added to lives on.
TEST_F(ThingsManagerTest, ASecondManagerRemovesOnlyItsOwnComponent) {
  ObjectRef other = scene.create("copy");
  ThingsManager& second = other->add_component<ThingsManager>();
  EXPECT_FALSE(second.alive());
  EXPECT_TRUE(other.alive());
  EXPECT_EQ(ThingsManager::instance, things);
}

TEST_F(ThingsManagerTest, LabelsShowCoinsAndTrialSoulsEachStep) {
  auto& coin_label = scene.create("coins")->add_component<engine::Text>();
  auto& soul_label = scene.create("souls")->add_component<engine::Text>();
  things->cion_text = engine::ref_of(coin_label);
  things->试炼之魂_文本 = engine::ref_of(soul_label);
  things->coin = 1234.5f;
  things->试炼之魂 = 7;
  step();
  EXPECT_EQ(coin_label.text(), "1234.5");
  EXPECT_EQ(soul_label.text(), ":7");
  things->coin = 12345678;  // beyond seven digits the general format turns to an exponent
  step();
  // Seven significant digits are kept, so 1.2345678 is rounded to 1.234568.
  EXPECT_EQ(coin_label.text(), "1.234568E+07");
}

TEST_F(ThingsManagerTest, ButtonsFollowTheirCrystalCountsAtTheNextStep) {
  things->初级红水晶 = 1;
  things->高级红水晶 = 0.5f;  // above 0 shows, even below one whole crystal
  things->初级蓝水晶 = -1;
  things->高级蓝水晶 = 5;
  step();
  // The counts 1, 0.5 and 5 show places 0, 2 and 5; the -1 and the two counts left alone stay
  // hidden.
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false, false, true}));

  things->初级红水晶 = 0;                               // the last one drunk
  things->中级红水晶 = 1;                               // one bought
  EXPECT_TRUE(things->红蓝水晶按钮[0]->active_self());  // not before the step
  step();
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false, false, true}));
}

TEST_F(ThingsManagerTest, AShortOrBrokenButtonListStillServesTheRest) {
  // Every button starts the wrong way round for its count, so each one the step leaves alone
  // shows.
  for (ObjectRef b : things->红蓝水晶按钮) b->set_active(false);
  things->红蓝水晶按钮[2]->set_active(true);
  scene.destroy(things->红蓝水晶按钮[1]);
  things->红蓝水晶按钮.resize(4);
  things->初级红水晶 = 1;
  things->中级红水晶 = 1;  // its button is gone
  things->高级红水晶 = 0;
  things->初级蓝水晶 = 1;
  things->高级蓝水晶 = 1;  // no button for it
  step();
  EXPECT_FALSE(things->红蓝水晶按钮[1].alive());
  EXPECT_TRUE(things->红蓝水晶按钮[0]->active_self());
  EXPECT_FALSE(things->红蓝水晶按钮[2]->active_self());
  EXPECT_TRUE(things->红蓝水晶按钮[3]->active_self());
}

}  // namespace
}  // namespace ck
