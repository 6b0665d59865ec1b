#include "engine/trigger_area.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck::engine {
namespace {

// Records the contacts its object receives.
struct Sensor : Component {
  std::vector<std::string>* log = nullptr;
  void on_trigger_enter(ObjectRef other) { write("enter", other); }
  void on_trigger_stay(ObjectRef other) { write("stay", other); }
  void on_trigger_exit(ObjectRef other) { write("exit", other); }
  void write(const char* what, ObjectRef other) {
    log->push_back(game_object().name + " " + what + " " +
                   (other.alive() ? other->name : std::string("<gone>")));
  }
};

enum Layer { kHero = 1, kEnemy = 2, kEnemySense = 3 };

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.contacts().set_layers_meet(kHero, kEnemy, true);
    scene.contacts().set_layers_meet(kEnemySense, kHero, true);
  }
  ObjectRef thing(const char* name, int layer, Vec2 at, float radius) {
    ObjectRef o = scene.create(name, {at.x, at.y, 0});
    o->layer = layer;
    o->add_component<TriggerArea>().radius = radius;
    o->add_component<Sensor>().log = &log;
    return o;
  }
  void step() { scene.frame(Scene::kFixedStep); }
  Scene scene;
  std::vector<std::string> log;
};

TEST_F(TriggerTest, EnterStayExitReachBothSides) {
  thing("hero", kHero, {0, 0}, 1);
  ObjectRef monster = thing("m", kEnemy, {5, 0}, 1);
  step();
  EXPECT_TRUE(log.empty());
  monster->set_world_position(Vec2{1.5f, 0});
  step();
  step();
  monster->set_world_position(Vec2{5, 0});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero enter m", "m enter hero", "hero stay m",
                                           "m stay hero", "hero exit m", "m exit hero"}));
}

TEST_F(TriggerTest, LayersThatDoNotMeetNeverTouch) {
  thing("a", kEnemy, {0, 0}, 1);
  thing("b", kEnemy, {0.5f, 0}, 1);
  step();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, EachAreaOfAnObjectIsReported) {
  thing("hero", kHero, {0, 0}, 0.5f);
  // A monster with its body and, on its own layer, its sensing area, authored in a template.
  Template monster{"m",
                   [this](GameObject& root) {
                     root.layer = kEnemy;
                     root.add_component<TriggerArea>().radius = 0.8f;
                     auto& sensing = root.add_component<TriggerArea>();
                     sensing.layer = kEnemySense;
                     sensing.radius = 4;
                     root.add_component<Sensor>().log = &log;
                   },
                   {},
                   true};
  scene.instantiate(monster, {1, 0, 0});
  step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "hero enter m"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "m enter hero"), 2);
  log.clear();
  scene.find("m")->set_world_position(Vec2{3, 0});  // only the sensing area still touches
  step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"hero stay m", "m stay hero", "hero exit m", "m exit hero"}));
}

TEST_F(TriggerTest, HidingAndDestroyingReportExitsToWhatTheyTouched) {
  thing("hero", kHero, {0, 0}, 1);
  ObjectRef a = thing("a", kEnemy, {0.5f, 0}, 0.5f);
  ObjectRef b = thing("b", kEnemy, {-0.5f, 0}, 0.5f);
  step();
  log.clear();
  a->set_active(false);
  scene.destroy(b);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero exit a", "hero exit <gone>"}));
  log.clear();
  a->set_active(true);  // showing it lets it enter again
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero enter a", "a enter hero"}));
}

TEST_F(TriggerTest, TheExitOfADestroyedObjectCarriesItsHandle) {
  std::vector<ObjectRef> listed;
  struct Lister : Component {
    std::vector<ObjectRef>* list = nullptr;
    void on_trigger_enter(ObjectRef o) { list->push_back(o); }
    void on_trigger_exit(ObjectRef o) { std::erase(*list, o); }
  };
  ObjectRef hero = scene.create("hero");
  hero->layer = kHero;
  hero->add_component<TriggerArea>().radius = 3;
  hero->add_component<Lister>().list = &listed;
  ObjectRef m1 = thing("m1", kEnemy, {1, 0}, 0.3f);
  ObjectRef m2 = thing("m2", kEnemy, {2, 0}, 0.3f);
  step();
  ASSERT_EQ(listed.size(), 2u);
  scene.destroy(m1);
  step();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], m2);
}

}  // namespace
}  // namespace ck::engine
