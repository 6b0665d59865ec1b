/*
 * Places trigger areas in a scene, runs one fixed step at a time and checks which enter, stay and
 * exit messages reach each side and in what order. Two areas can touch only if their layers were
 * declared to meet, which the fixture does before any object exists. Listener components write
 * what they hear into a log or a list of handles. Moves, hides and field writes made between two
 * steps show up in the messages of the next step.
 */
#include "engine/trigger_area.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ck::engine {
namespace {

// Records the contacts its object receives.
struct Sensor : Component {
  // Must be set before the first step in which the object touches something, since write uses it
  // unchecked.
  std::vector<std::string>* log = nullptr;
  void on_trigger_enter(ObjectRef other) { write("enter", other); }
  void on_trigger_stay(ObjectRef other) { write("stay", other); }
  void on_trigger_exit(ObjectRef other) { write("exit", other); }
  void write(const char* what, ObjectRef other) {
    // An exit can name an object that has been destroyed, and reading a field through a dead
    // handle stops the program, so the name is read only while the handle is alive.
    log->push_back(game_object().name + " " + what + " " +
                   (other.alive() ? other->name : std::string("<gone>")));
  }
};

// Left unscoped so that the values convert to the plain int that an object's or an area's layer
// holds.
enum Layer { kHero = 1, kEnemy = 2, kEnemySense = 3 };

class TriggerTest : public ::testing::Test {
 protected:
  // Enemies are not declared to meet each other, and the sensing layer meets only the hero's.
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
  // A frame of exactly one fixed step, so each call reports contacts once.
  void step() { scene.frame(Scene::kFixedStep); }
  Scene scene;
  std::vector<std::string> log;
};

TEST_F(TriggerTest, EnterStayExitReachBothSides) {
  thing("hero", kHero, {0, 0}, 1);
  ObjectRef monster = thing("m", kEnemy, {5, 0}, 1);
  step();
  EXPECT_TRUE(log.empty());
  // The radii add up to 2, so the pair is apart at distance 5 and overlaps at 1.5. The first of
  // the two steps gives the enter and the second the stay.
  monster->set_world_position(Vec2{1.5f, 0});
  step();
  step();
  monster->set_world_position(Vec2{5, 0});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero enter m", "m enter hero", "hero stay m",
                                           "m stay hero", "hero exit m", "m exit hero"}));
}

// Hears enters only, as most of the game's areas do.
struct EnterOnly : Component {
  int enters = 0;
  void on_trigger_enter(ObjectRef) { ++enters; }
};

TEST_F(TriggerTest, StaysReachAComponentWithAStayHookEvenWhenAddedLater) {
  ObjectRef hero = scene.create("hero", {0, 0, 0});
  hero->layer = kHero;
  hero->add_component<TriggerArea>().radius = 1;
  auto& hears = hero->add_component<EnterOnly>();
  thing("m", kEnemy, {1.5f, 0}, 1);
  step();
  step();
  EXPECT_EQ(hears.enters, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"m enter hero", "m stay hero"}));
  log.clear();
  // Joins while the contact is already under way, so it hears a stay and no enter.
  hero->add_component<Sensor>().log = &log;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero stay m", "m stay hero"}));
}

TEST_F(TriggerTest, LayersThatDoNotMeetNeverTouch) {
  // The circles overlap by far, at distance 0.5 with radii of 1, so only their layers keep them
  // apart.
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
                     // Overrides the object's layer for this area alone; the body area goes on
                     // using kEnemy.
                     sensing.layer = kEnemySense;
                     sensing.radius = 4;
                     root.add_component<Sensor>().log = &log;
                   },
                   {},
                   true};
  scene.instantiate(monster, {1, 0, 0});
  step();
  // At distance 1 the hero's 0.5 reaches both the body (0.8) and the sensing area (4). Contacts
  // are kept for each pair of areas, so each object hears of the other twice.
  EXPECT_EQ(std::count(log.begin(), log.end(), "hero enter m"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "m enter hero"), 2);
  log.clear();
  // At distance 3 the body's reach of 1.3 falls short and the sensing area's 4.5 does not. The
  // stays of the contact that remains are told before the exits of the one that ended.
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
  // Only the hero hears these: the hidden object and the destroyed one get no exit themselves. The
  // second entry shows that the handle passed for the destroyed object is already dead.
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
    // Removes by comparing handles, so the exit must carry a handle equal to the one stored at the
    // enter, even though its object is gone.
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

// Lists what enters and forgets everything when hidden, as the hero's targeting area does.
struct Lister : Component {
  std::vector<ObjectRef> listed;
  void on_disable() { listed.clear(); }
  void on_trigger_enter(ObjectRef o) { listed.push_back(o); }
  void on_trigger_exit(ObjectRef o) { std::erase(listed, o); }
};

TEST_F(TriggerTest, HiddenAndShownWithinOneStepExitsThenEntersAgain) {
  // Hiding the object also runs the listener's on_disable, which empties the list. Switching off
  // only the area leaves the listener enabled, so that branch clears the list by hand.
  for (bool whole_object : {true, false}) {
    SCOPED_TRACE(whole_object ? "object hidden" : "area switched off");
    Scene fresh;
    fresh.contacts().set_layers_meet(kHero, kEnemy, true);
    ObjectRef hero = fresh.create("hero");
    hero->layer = kHero;
    auto& area = hero->add_component<TriggerArea>();
    area.radius = 3;
    auto& lister = hero->add_component<Lister>();
    std::vector<ObjectRef> monsters;
    for (float x : {1.0f, 2.0f}) {
      ObjectRef m = fresh.create("m", {x, 0, 0});
      m->layer = kEnemy;
      m->add_component<TriggerArea>();
      monsters.push_back(m);
    }
    fresh.frame(Scene::kFixedStep);
    ASSERT_EQ(lister.listed, monsters);
    if (whole_object) {
      hero->set_active(false);
      hero->set_active(true);
    } else {
      area.set_enabled(false);
      lister.listed.clear();
      area.set_enabled(true);
    }
    EXPECT_TRUE(lister.listed.empty());
    // The exits arrive first and find nothing to erase, then the enters fill the list. In the
    // other order each exit would remove what had just been added and the list would end empty.
    fresh.frame(Scene::kFixedStep);
    EXPECT_EQ(lister.listed, monsters) << "what the hide forgot is told again";
  }
}

TEST_F(TriggerTest, BothSidesHearTheExitBeforeTheEnter) {
  ObjectRef hero = thing("hero", kHero, {0, 0}, 1);
  thing("m", kEnemy, {1, 0}, 1);
  step();
  log.clear();
  // The areas overlap before and after, but a hide ends the contact even when it is undone before
  // the step, so the pair gets an exit and an enter in place of a stay.
  hero->set_active(false);
  hero->set_active(true);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero exit m", "m exit hero", "hero enter m",
                                           "m enter hero"}));
}

TEST_F(TriggerTest, ShapeSizeOffsetAndLayerWrittenAfterAddingTakeEffect) {
  // An area added to a live object three units from the hero, on a layer that meets his; it
  // misses him until the write after the first step.
  struct Case {
    const char* what;
    int object_layer;
    std::function<void(TriggerArea&)> before, after;
  };
  // From three units away this leaves a gap of 0.3 to the hero's centre, which his own area
  // covers.
  auto reach = [](TriggerArea& a) { a.radius = 2.7f; };
  // The first three cases start on the right layer and come into reach by shape, size or offset: a
  // half extent of 3 just gets to the hero's centre, and an offset of -2.6 puts the centre 0.4
  // from his. The last two are already in reach on a layer that does not meet his; a layer of -1
  // makes the area use its object's layer.
  const Case cases[] = {
      {"box",
       kEnemySense,
       {},
       [](TriggerArea& a) {
         a.shape = AreaShape::box;
         a.half_extents = {3, 0.2f};
       }},
      {"radius", kEnemySense, {}, reach},
      {"offset",
       kEnemySense,
       {},
       [](TriggerArea& a) {
         a.offset = {-2.6f, 0};
       }},
      {"layer", kEnemySense,
       [&](TriggerArea& a) {
         reach(a);
         a.layer = kEnemy;
       },
       [](TriggerArea& a) { a.layer = -1; }},
      {"object's layer", kEnemy, reach,
       [](TriggerArea& a) { a.game_object().layer = kEnemySense; }},
  };
  for (const Case& c : cases) {
    Scene fresh;
    fresh.contacts().set_layers_meet(kHero, kEnemySense, true);
    ObjectRef hero = fresh.create("hero");
    hero->layer = kHero;
    hero->add_component<TriggerArea>();
    auto& hits = hero->add_component<Lister>();
    fresh.frame(Scene::kFixedStep);
    ObjectRef probe = fresh.create("probe", {3, 0, 0});
    probe->layer = c.object_layer;
    auto& area = probe->add_component<TriggerArea>();
    // Three cases leave this empty, and calling an empty std::function throws.
    if (c.before) c.before(area);
    fresh.frame(Scene::kFixedStep);
    EXPECT_TRUE(hits.listed.empty()) << c.what;
    c.after(area);
    fresh.frame(Scene::kFixedStep);
    EXPECT_EQ(hits.listed.size(), 1u) << c.what;
  }
}

TEST_F(TriggerTest, ATemplateReconfiguredByItsCreatorHitsAsConfigured) {
  thing("hero", kHero, {0, 0}, 0.5f);
  Template slash{"slash",
                 [this](GameObject& root) {
                   root.layer = kEnemy;
                   root.add_component<TriggerArea>();  // authored as the default circle
                   root.add_component<Sensor>().log = &log;
                 },
                 {},
                 true};
  ObjectRef made = scene.instantiate(slash, {0, 3, 0});
  auto* area = made->get_component<TriggerArea>();
  // The object is already live when these fields are written. The box is centred at (0, 2) with a
  // half height of 2, so it spans y from 0 to 4 and reaches the hero.
  area->shape = AreaShape::box;
  area->half_extents = {0.2f, 2};
  area->offset = {0, -1};
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero enter slash", "slash enter hero"}));
}

TEST_F(TriggerTest, BoxesTurnWithTheirObjectAndChildrenWithTheirParent) {
  thing("hero", kHero, {0, 0}, 0.5f);
  // A bar lying along x, three units above the hero: it misses him until it stands up.
  ObjectRef bar = scene.create("bar", {0, 3, 0});
  bar->layer = kEnemy;
  auto& area = bar->add_component<TriggerArea>();
  area.shape = AreaShape::box;
  area.half_extents = {3, 0.2f};
  bar->add_component<Sensor>().log = &log;
  step();
  EXPECT_TRUE(log.empty());
  // Written straight to the transform, with no call to announce it, and still picked up by the
  // next step. Upright, the bar covers y from 0 to 6 and meets the hero.
  bar->transform.rotation = 90;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero enter bar", "bar enter hero"}));
  log.clear();
  // The slanted bar's centre line passes about 2.12 from the origin, well beyond the hero's 0.5
  // plus the bar's half width of 0.2.
  bar->transform.rotation = 45;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero exit bar", "bar exit hero"}));

  // A blade held two units along its bearer's x axis follows the bearer's turn and mirror.
  log.clear();
  ObjectRef bearer = scene.create("bearer", {0, -2, 0});
  ObjectRef blade = thing("blade", kEnemy, {2, 0}, 0.3f);
  // False makes (2, 0) relative to the bearer, which puts the blade at (2, -2), about 2.83 from
  // the hero against a reach of 0.8.
  blade->set_parent(bearer, false);
  step();
  EXPECT_TRUE(log.empty());
  bearer->transform.rotation = 90;  // the blade swings to (0, 0)
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero enter blade", "blade enter hero"}));
  log.clear();
  bearer->transform.rotation = 0;
  bearer->transform.position = {2, 0, 0};
  // Mirroring negates the blade's x offset, so 2 - 2 = 0. Only the state at the step counts: the
  // blade is at the origin in both steps, and the writes in between cause a stay with no exit.
  bearer->transform.mirrored = true;  // facing left: the blade is at (0, 0) again
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero stay blade", "blade stay hero"}));
  EXPECT_EQ(blade->position2(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace ck::engine
