/*
 * Drives a Scene frame by frame through small components and checks the order in which it calls
 * their hooks, routines and delayed calls, how handles die, how look-up by name answers and what
 * the state hash takes in. The components report through note() into one shared log, which the
 * fixture points at its own vector while a test runs. A test usually sets up, clears the log,
 * advances the scene and compares the whole list, so an extra hook fails it as surely as a missing
 * one. Time moves only through frame(), where 0.02 is one fixed step, so tests count frames and
 * never wait.
 */
#include "engine/scene.hpp"
#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/records.hpp"
#include "engine/ui.hpp"

namespace ck::engine {
namespace {

// Null outside a SceneTest, so the same components can be used in plain tests, such as the death
// test, with note() dropping what they report.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Writes every hook it receives into the log, tagged with its `label`.
struct Probe : Component {
  std::string label = "probe";
  int value = 0;
  // Holds what `value` was when awake ran. The start value of -1 differs from both the default 0
  // and the authored 5, so a missing awake can't pass for a correct one.
  int value_seen_in_awake = -1;
  void awake() {
    value_seen_in_awake = value;
    note(label + ".awake");
  }
  void on_enable() { note(label + ".enable"); }
  void on_disable() { note(label + ".disable"); }
  void start() { note(label + ".start"); }
  void fixed_update(float) { note(label + ".fixed"); }
  void update(float) { note(label + ".update"); }
  void on_destroy() { note(label + ".destroy"); }
};

// Has no label and no start hook: it adds nothing to the start phase, and its entries can't be
// confused with a Probe's.
struct Other : Component {
  void fixed_update(float) { note("other.fixed"); }
  void update(float) { note("other.update"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  // Runs before the fixture's members are destroyed, so hooks fired while the scene is torn down
  // find a null log instead of a dying vector.
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
  // Declared after `log` and therefore destroyed before it. The fixed seed keeps random draws the
  // same from run to run.
  Scene scene{7};
};

TEST_F(SceneTest, HooksRunInFrameOrderWithStartFirst) {
  ObjectRef a = scene.create("a");
  a->add_component<Probe>().label = "p";
  // Adding a component to a live object has already run its awake and enable hooks; clearing here
  // leaves only what the frame itself calls.
  log.clear();
  scene.frame(0.02);  // exactly one fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"p.start", "p.fixed", "p.update"}));
  log.clear();
  scene.frame(0.01);  // half a step: no fixed hook
  EXPECT_EQ(log, (std::vector<std::string>{"p.update"}));
  log.clear();
  scene.frame(0.03);  // the leftover half plus 1.5 steps make two steps
  EXPECT_EQ(log, (std::vector<std::string>{"p.fixed", "p.fixed", "p.update"}));
}

// Declared places, given in the reverse of the order in which the test meets the types.
struct Late : Component {
  // The scene reads this from the type, and a lower place runs first: Early's 10 goes before
  // Late's 20 although the test adds Late first.
  static constexpr int execution_order = 20;
  std::string label = "late";
  void start() { note(label + ".start"); }
  void fixed_update(float) { note(label + ".fixed"); }
  void update(float) { note(label + ".update"); }
};
struct Early : Component {
  static constexpr int execution_order = 10;
  void start() { note("early.start"); }
  void fixed_update(float) { note("early.fixed"); }
  void update(float) { note("early.update"); }
};

// Each phase finishes for all types before the next phase begins, and within a phase one type
// finishes before the next type. So late1 on object "a" and late2 on object "b" run next to each
// other, after the Early that was created between them.
TEST_F(SceneTest, PhasesRunTypesByTheirPlacesThenComponentsByCreation) {
  ObjectRef a = scene.create("a");
  a->add_component<Late>().label = "late1";
  a->add_component<Early>();
  scene.create("b")->add_component<Late>().label = "late2";
  // Undeclared types take the default place, before the declared ones, and tie by type name:
  // Other before Probe, although Probe is met first.
  scene.create("c")->add_component<Probe>().label = "p";
  scene.create("d")->add_component<Other>();
  log.clear();
  scene.frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"p.start", "early.start", "late1.start", "late2.start",
                                           "other.fixed", "p.fixed", "early.fixed", "late1.fixed",
                                           "late2.fixed", "other.update", "p.update",
                                           "early.update", "late1.update", "late2.update"}));
  std::vector<std::string> names;
  for (const Scene::PhaseType& t : scene.types_in_phase_order()) {
    std::string name(t.name);
    // Strips the namespace: a name ending in "::Late" becomes "Late". With no colon, npos + 1
    // wraps to 0 and the whole name is kept.
    names.push_back(name.substr(name.rfind(':') + 1));
    EXPECT_EQ(t.declared, name.ends_with("Late") || name.ends_with("Early")) << name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Other", "Probe", "Early", "Late"}));
}

// Only a start, per-frame or fixed-step hook puts a type in the phases; creation, visibility and
// contact hooks do not.
struct OnlyStarts : Component {
  void start() {}
};
struct OnlyFrames : Component {
  void update(float) {}
};
struct OnlyContacts : Component {
  void awake() {}
  void on_enable() {}
  void on_trigger_enter(ObjectRef) {}
  void on_destroy() {}
};

TEST_F(SceneTest, OnlyTypesWithStartFrameOrFixedHooksAreInThePhases) {
  static_assert(HasPhaseHooks<OnlyStarts> && HasPhaseHooks<OnlyFrames> && HasPhaseHooks<Other>);
  static_assert(!HasPhaseHooks<OnlyContacts>);
  ObjectRef a = scene.create("a");
  a->add_component<OnlyStarts>();
  a->add_component<OnlyFrames>();
  a->add_component<OnlyContacts>();
  a->add_component<Other>();
  for (const Scene::PhaseType& t : scene.types_in_phase_order())
    EXPECT_EQ(t.phased, !std::string_view(t.name).ends_with("OnlyContacts")) << t.name;
  // A type without phase hooks is still listed, with `phased` false, which is why OnlyContacts
  // counts towards the four.
  EXPECT_EQ(scene.types_in_phase_order().size(), 4u);
}

// Place 5 puts its start ahead of Early and Late, and it creates them in the reverse of their
// places while the start phase is already running.
struct Spawner : Component {
  static constexpr int execution_order = 5;
  void start() {
    note("spawner.start");
    scene().create("late")->add_component<Late>();
    scene().create("early")->add_component<Early>();
  }
};

// Components created during a start still get their own start before the fixed steps of that
// frame. They are also sorted by place: Early (10) starts before Late (20) although Late was
// created first.
TEST_F(SceneTest, StartsMadeByStartsRunInTheSamePassByPlace) {
  scene.create("s")->add_component<Spawner>();
  scene.frame(0.02);
  EXPECT_EQ(log,
            (std::vector<std::string>{"spawner.start", "early.start", "late.start", "early.fixed",
                                      "late.fixed", "early.update", "late.update"}));
}

TEST_F(SceneTest, CreationHooksRunInsideInstantiateBeforeTheCreatorWrites) {
  Template tpl{"thing",
               [](GameObject& root) {
                 // While a template is being built the creation hooks are held back, unlike
                 // add_component on a live object. Without that, awake would run inside this call
                 // and see 0 instead of the 5 written on the next line.
                 Probe& p = root.add_component<Probe>();
                 p.value = 5;  // authored value, set before the creation hook
                 ObjectRef child = root.scene().create("child", {}, root.ref());
                 child->add_component<Probe>().label = "child";
               },
               {},
               true};
  ObjectRef o = scene.instantiate(tpl, {1, 2, 0});
  // Both creation hooks ran before instantiate returned, parent first.
  EXPECT_EQ(log, (std::vector<std::string>{"probe.awake", "probe.enable", "child.awake",
                                           "child.enable"}));
  Probe* p = o->get_component<Probe>();
  EXPECT_EQ(p->value_seen_in_awake, 5);
  // The creator can only write after instantiate has returned, so awake never sees this 9;
  // anything awake must read has to be set in the build function.
  p->value = 9;  // the creator overwrites after creation
  EXPECT_EQ(p->value_seen_in_awake, 5);
  EXPECT_EQ(o->world_position(), (Vec3{1, 2, 0}));
  EXPECT_NE(o->find_child("child"), nullptr);
}

TEST_F(SceneTest, CreationHooksRunParentsFirstWhateverTheOrderTheBuildAddedThem) {
  // The build adds the grandchild's component first, then the child's, then the root's.
  Template tpl{"tree",
               [](GameObject& root) {
                 Scene& s = root.scene();
                 ObjectRef child = s.create("child", {}, root.ref());
                 ObjectRef grandchild = s.create("grandchild", {}, child);
                 grandchild->add_component<Probe>().label = "grandchild";
                 child->add_component<Probe>().label = "child";
                 root.add_component<Probe>().label = "root";
                 // Has neither awake nor enable, so it leaves no trace in the log and must not
                 // disturb the order of the two Probes around it.
                 root.add_component<Other>();
                 root.add_component<Probe>().label = "root2";
               },
               {},
               true};
  scene.instantiate(tpl);
  // Awake and enable run as a pair for one component before the next component's pair. Objects go
  // from parent to child, and components on one object go in the order they were added.
  EXPECT_EQ(log, (std::vector<std::string>{"root.awake", "root.enable", "root2.awake",
                                           "root2.enable", "child.awake", "child.enable",
                                           "grandchild.awake", "grandchild.enable"}));
}

TEST_F(SceneTest, TimeScaleZeroStopsStepsRoutinesAndDelaysButNotFrames) {
  ObjectRef a = scene.create("a");
  Probe& p = a->add_component<Probe>();
  int routine_ticks = 0, delayed = 0;
  // A coroutine made from a capturing lambda reaches its captures through the lambda object, so
  // the lambda needs a name and must outlive every resumption. Calling a temporary lambda here
  // would leave the routine with dangling captures after its first wait.
  auto ticker = [&]() -> Routine {
    for (;;) {
      co_await seconds(0.1);
      ++routine_ticks;
    }
  };
  scene.start_routine(p, "tick", ticker());
  scene.invoke(p, "later", 0.1, [&] { ++delayed; });
  scene.time_scale = 0.0f;
  log.clear();
  for (int i = 0; i < 100; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(std::count(log.begin(), log.end(), "probe.fixed"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "probe.update"), 100);
  EXPECT_EQ(routine_ticks, 0);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(scene.delta_time(), 0.0f);
  scene.time_scale = 1.0f;
  // Six frames of 1/60 s make exactly the 0.1 s both waits need. Had the 100 stopped frames
  // counted in part, the routine would have ticked more than once.
  for (int i = 0; i < 6; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(routine_ticks, 1);
  EXPECT_EQ(delayed, 1);
}

TEST_F(SceneTest, RoutineRunsToItsFirstWaitAtOnceAndKeepsExactTime) {
  Probe& p = scene.create("a")->add_component<Probe>();
  int before_wait = 0, seconds_counted = 0;
  auto clock = [&]() -> Routine {
    ++before_wait;
    for (;;) {
      co_await seconds(1.0);
      ++seconds_counted;
    }
  };
  scene.start_routine(p, "clock", clock());
  EXPECT_EQ(before_wait, 1);
  EXPECT_TRUE(scene.routine_running(p, "clock"));
  // Sums of 1/60 in binary floating point need not land on 1.0, so the pair of checks pins the
  // tick to frame 60: not one frame early through rounding, and not one late.
  for (int i = 0; i < 59; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(seconds_counted, 0);
  scene.frame(1.0 / 60);  // exactly 60 frames make a second
  EXPECT_EQ(seconds_counted, 1);
  // 134 more seconds on top of the first give 135. An error carried from one wait into the next
  // would add up over these 8040 frames and gain or lose a tick.
  for (int i = 0; i < 134 * 60; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(seconds_counted, 135);
  scene.stop_routine(p, "clock");
  EXPECT_FALSE(scene.routine_running(p, "clock"));
  for (int i = 0; i < 120; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(seconds_counted, 135);
}

TEST_F(SceneTest, NamesBuiltAtRunTimeAreKeptByTheScheduler) {
  Probe& p = scene.create("a")->add_component<Probe>();
  // Longer than any short-string buffer, so the caller's copy lives on the heap and is freed.
  auto name_of = [](const char* what, int n) {
    return std::string("第") + std::to_string(n) + "号" + what + "的冷却计时";
  };
  int ticks = 0, self_ticks = 0, calls = 0;
  auto ticker = [&]() -> Routine {
    for (;;) {
      co_await seconds(0.1);
      ++ticks;
    }
  };
  // Stops itself, by a name built anew, at its second tick.
  auto self_stopping = [&]() -> Routine {
    for (;;) {
      co_await seconds(0.1);
      // The routine is stopped while it is itself running. It carries on to its next co_await and
      // is never resumed from there, so self_ticks stays at 2.
      if (++self_ticks == 2) scene.stop_routine(p, name_of("流星", 2));
    }
  };
  {
    std::string name = name_of("火球", 3);
    scene.start_routine(p, name, ticker());
    // The routine and the delayed call share one name on one component; each kind is looked up and
    // ended through its own functions.
    scene.invoke(p, name, 0.5, [&] { ++calls; });
    std::string own = name_of("流星", 2);
    scene.start_routine(p, own, self_stopping());
    name.assign(name.size(), 'x');  // overwritten, then freed
    own.assign(own.size(), 'y');
  }
  EXPECT_TRUE(scene.routine_running(p, name_of("火球", 3)));
  EXPECT_TRUE(scene.invoking(p, name_of("火球", 3)));
  EXPECT_FALSE(scene.routine_running(p, name_of("火球", 4)));
  EXPECT_FALSE(scene.invoking(p, "从未用过的名字"));
  // 12 frames give two ticks of 0.1 s, while the call due at 0.5 s is still waiting and can be
  // cancelled below.
  for (int i = 0; i < 12; ++i) scene.frame(1.0 / 60);  // 0.2 s
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(self_ticks, 2);
  EXPECT_FALSE(scene.routine_running(p, name_of("流星", 2)));

  scene.stop_routine(p, name_of("火球", 3));
  scene.cancel_invoke(p, name_of("火球", 3));
  EXPECT_FALSE(scene.routine_running(p, name_of("火球", 3)));
  EXPECT_FALSE(scene.invoking(p, name_of("火球", 3)));
  // One more second carries the clock past 0.5 s, when the cancelled call would have run.
  for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(self_ticks, 2);
  EXPECT_EQ(calls, 0);
}

TEST_F(SceneTest, DelayedCallsRunOnScaledTimeInScheduleOrder) {
  Probe& p = scene.create("a")->add_component<Probe>();
  std::vector<int> order;
  scene.invoke(p, "b", 0.5, [&] { order.push_back(2); });
  scene.invoke(p, "a", 0.5, [&] { order.push_back(1); });
  scene.time_scale = 2.0f;
  // At double speed each frame adds 1/30 s, so 14 frames reach 0.4667 s and the fifteenth reaches
  // 0.5 s.
  for (int i = 0; i < 14; ++i) scene.frame(1.0 / 60);  // 0.4667 s of scaled time
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(scene.invoking(p, "a"));
  scene.frame(1.0 / 60);  // 0.5 s
  // Both calls are due at the same moment, and the one scheduled first runs first: "b" comes
  // before "a", so names play no part in the order.
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  scene.invoke(p, "c", 0.1, [&] { order.push_back(3); });
  scene.cancel_invoke(p, "c");
  for (int i = 0; i < 30; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(SceneTest, DueCallsRunInScheduleOrderWhateverTheirDueTimes) {
  Probe& p = scene.create("a")->add_component<Probe>();
  std::vector<int> order;
  // Delays out of order, and a later one first: all come due in the same long frame.
  const double delays[] = {0.3, 0.1, 0.2, 0.1, 0.25};
  for (int i = 0; i < 5; ++i)
    scene.invoke(p, "d" + std::to_string(i), delays[i], [&order, i] { order.push_back(i); });
  scene.frame(0.333);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  // Across frames, earlier due times come first.
  order.clear();
  for (int i = 0; i < 5; ++i)
    scene.invoke(p, "d" + std::to_string(i), delays[i], [&order, i] { order.push_back(i); });
  for (int f = 0; f < 20; ++f) scene.frame(0.02);
  // By due time: 1 and 3 at 0.1 s, 2 at 0.2 s, 4 at 0.25 s and 0 at 0.3 s. Calls 1 and 3 tie and
  // keep the order in which they were scheduled.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4, 0}));
}

TEST_F(SceneTest, CancelledCallsPilingUpLeaveTheOthersOnTime) {
  Probe& p = scene.create("a")->add_component<Probe>();
  Probe& q = scene.create("b")->add_component<Probe>();
  int kept = 0, cancelled = 0;
  scene.invoke(q, "kept", 0.5, [&] { ++kept; });
  scene.invoke(q, "kept", 0.3, [&] { ++kept; });  // filed out of due order
  for (int i = 0; i < 1000; ++i) {
    // Delays run from 10 to 16 s, so a cancelled entry that was merely left in place would stay
    // among the pending ones for the whole first part of the test.
    scene.invoke(p, "storm", 10.0 + i % 7, [&] { ++cancelled; });
    scene.cancel_invoke(p, "storm");
  }
  for (int f = 0; f < 14; ++f) scene.frame(0.02);
  EXPECT_EQ(kept, 0);
  scene.frame(0.02);  // 0.3 s
  EXPECT_EQ(kept, 1);
  for (int f = 0; f < 10; ++f) scene.frame(0.02);  // 0.5 s
  EXPECT_EQ(kept, 2);
  EXPECT_FALSE(scene.invoking(q, "kept"));
  // Another 20 s go past the longest delay of 16 s, so any cancelled call that had survived would
  // have run by now.
  for (int f = 0; f < 60 * 20; ++f) scene.frame(1.0 / 60);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(SceneTest, DestroyStopsHooksAtOnceAndHandlesTestDead) {
  ObjectRef a = scene.create("a");
  Probe& p = a->add_component<Probe>();
  ObjectRef child = scene.create("child", {}, a);
  child->add_component<Probe>().label = "child";
  Ref<Probe> handle = ref_of(p);
  int delayed = 0;
  scene.invoke(p, "later", 0.1, [&] { ++delayed; });
  scene.frame(0.02);
  log.clear();
  scene.destroy(a);
  EXPECT_FALSE(a.alive());
  EXPECT_FALSE(child.alive());
  EXPECT_FALSE(handle.alive());
  EXPECT_EQ(handle.try_get(), nullptr);
  // 0.4 s is well past the delayed call's 0.1 s and leaves the scene time to free the destroyed
  // slots, which the reuse check below relies on.
  for (int i = 0; i < 20; ++i) scene.frame(0.02);
  // The parent's component is disabled and destroyed before the child's, and no fixed or update
  // entry follows, although 20 more frames have run.
  EXPECT_EQ(log, (std::vector<std::string>{"probe.disable", "probe.destroy", "child.disable",
                                           "child.destroy"}));
  EXPECT_EQ(delayed, 0);
  // The freed slot is reused under a new generation, and the old handle stays dead.
  ObjectRef b = scene.create("b");
  EXPECT_EQ(b.index(), a.index());
  EXPECT_NE(b.generation(), a.generation());
  EXPECT_FALSE(a.alive());
  EXPECT_TRUE(b.alive());
}

// googletest runs suites whose name ends in DeathTest before the others, because each death check
// starts a child process. The expected strings must match the messages the handles print.
TEST(SceneHandlesDeathTest, UsingADeadHandleStopsTheProgramWithAMessage) {
  Scene scene;
  ObjectRef o = scene.create("gone");
  Ref<Probe> p = ref_of(o->add_component<Probe>());
  scene.destroy(o);
  EXPECT_DEATH((void)o->name, "dead object handle");
  EXPECT_DEATH((void)p->value, "dead component handle");
}

TEST_F(SceneTest, DestroyAfterDelayUsesScaledTime) {
  ObjectRef a = scene.create("a");
  scene.destroy(a, 1.0);
  scene.time_scale = 0.5f;
  // At half speed 1.0 s of scaled time takes 120 frames; after 119 the scene has counted just
  // under 0.992 s.
  for (int i = 0; i < 119; ++i) scene.frame(1.0 / 60);
  EXPECT_TRUE(a.alive());
  scene.frame(1.0 / 60);
  EXPECT_FALSE(a.alive());
}

TEST_F(SceneTest, HidingStopsHooksAndRoutinesAndShowingResumesHooks) {
  ObjectRef a = scene.create("a");
  Probe& p = a->add_component<Probe>();
  int ticks = 0;
  auto r = [&]() -> Routine {
    for (;;) {
      co_await seconds(0.02);
      ++ticks;
    }
  };
  scene.start_routine(p, "r", r());
  scene.frame(0.02);
  a->set_active(false);
  EXPECT_FALSE(scene.routine_running(p, "r"));
  log.clear();
  int before = ticks;
  for (int i = 0; i < 10; ++i) scene.frame(0.02);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ticks, before);
  a->set_active(true);
  scene.frame(0.02);
  // There is no second start: showing an object again runs enable but treats the component as
  // already started.
  EXPECT_EQ(log, (std::vector<std::string>{"probe.enable", "probe.fixed", "probe.update"}));
}

// The phases skip what is hidden or disabled without reading it: whatever the order in which the
// object, its parent and the component are hidden, disabled, moved and shown again, and however
// the member lists close up after their neighbours go, a component runs exactly when it is enabled
// and its object is shown.
TEST_F(SceneTest, AComponentRunsExactlyWhenEnabledAndShownWhateverTheOrderOfChanges) {
  // The steps are cumulative: each one changes the state the previous one left, so their order
  // matters. `runs` is what must hold after the step, and the changes are plain function pointers,
  // so their lambdas can't capture.
  struct Step {
    const char* what;
    void (*change)(Scene&, GameObject& parent, GameObject& object, Probe& p);
    bool runs;
  };
  const Step steps[] = {
      {"disabled", [](Scene&, GameObject&, GameObject&, Probe& p) { p.set_enabled(false); }, false},
      {"hidden while disabled",
       [](Scene&, GameObject&, GameObject& o, Probe&) { o.set_active(false); }, false},
      {"shown while disabled",
       [](Scene&, GameObject&, GameObject& o, Probe&) { o.set_active(true); }, false},
      {"enabled", [](Scene&, GameObject&, GameObject&, Probe& p) { p.set_enabled(true); }, true},
      {"parent hidden", [](Scene&, GameObject& a, GameObject&, Probe&) { a.set_active(false); },
       false},
      {"disabled and enabled under a hidden parent",
       [](Scene&, GameObject&, GameObject&, Probe& p) {
         // Enabling a component whose parent is hidden must not bring it back into the phases; it
         // has to wait until the parent is shown.
         p.set_enabled(false);
         p.set_enabled(true);
       },
       false},
      {"parent shown", [](Scene&, GameObject& a, GameObject&, Probe&) { a.set_active(true); },
       true},
      {"neighbours destroyed and their list closed up",
       [](Scene& s, GameObject&, GameObject&, Probe&) {
         for (GameObject* n : s.find_all("neighbour")) s.destroy(n->ref());
       },
       true},
      {"moved to the root", [](Scene&, GameObject&, GameObject& o, Probe&) { o.set_parent({}); },
       true},
      {"moved under a hidden object",
       [](Scene& s, GameObject&, GameObject& o, Probe&) {
         ObjectRef hidden = s.create("hidden");
         hidden->set_active(false);
         o.set_parent(hidden);
       },
       false},
  };
  ObjectRef parent = scene.create("parent");
  // Four neighbours are made before the object and four after it, so destroying them later shifts
  // its place in the member lists. Their label "n" keeps them out of the counts of "probe"
  // entries.
  for (int i = 0; i < 4; ++i) scene.create("neighbour")->add_component<Probe>().label = "n";
  ObjectRef object = scene.create("object", {}, parent);
  Probe& p = object->add_component<Probe>();
  for (int i = 0; i < 4; ++i) scene.create("neighbour")->add_component<Probe>().label = "n";
  scene.frame(0.02);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(scene, *parent, *object, p);
    // A frame of zero length has no fixed step to run. The log is cleared after it, so enable and
    // disable hooks from the change don't reach the comparison.
    scene.frame(0.0);  // frees what was destroyed
    log.clear();
    scene.frame(0.02);
    const bool fixed = std::ranges::count(log, std::string("probe.fixed")) == 1;
    const bool updated = std::ranges::count(log, std::string("probe.update")) == 1;
    EXPECT_EQ(fixed, step.runs);
    EXPECT_EQ(updated, step.runs);
  }
}

TEST_F(SceneTest, InactiveTemplateWakesOnFirstActivation) {
  // The final false makes the object start inactive, which puts off awake as well as enable until
  // set_active(true).
  Template tpl{"hidden", [](GameObject& root) { root.add_component<Probe>(); }, {}, false};
  ObjectRef o = scene.instantiate(tpl);
  EXPECT_TRUE(log.empty());
  o->set_active(true);
  EXPECT_EQ(log, (std::vector<std::string>{"probe.awake", "probe.enable"}));
}

struct Manager : Component {
  static inline Manager* instance = nullptr;
  int id = 0;
  // The claim is made in awake, so `instance` is already set when add_component returns. Being
  // static, the pointer outlives a scene: unless on_destroy released it, the next load would find
  // a stale manager in the way.
  void awake() { claim_instance(instance, this); }
  void on_destroy() { release_instance(instance, this); }
};

TEST_F(SceneTest, SecondManagerDestroysItselfAndReloadClearsInstance) {
  Manager& first = scene.create("m1")->add_component<Manager>();
  first.id = 1;
  ObjectRef second_obj = scene.create("m2");
  Manager& second = second_obj->add_component<Manager>();
  EXPECT_EQ(Manager::instance, &first);
  // `second` is read before the next frame frees the component; after that frame the reference
  // must not be used, so the test asks the object instead.
  EXPECT_FALSE(second.alive());
  EXPECT_TRUE(second_obj.alive());  // only the component goes
  scene.frame(0.02);
  EXPECT_EQ(second_obj->get_component<Manager>(), nullptr);
  scene.destroy(first.object_ref());
  EXPECT_EQ(Manager::instance, nullptr);
}

// find() answers from what it found before: each case changes the scene after a first look-up,
// and the next look-up must still be the first live object with the name in slot order.
TEST(SceneFind, AnswersAsAScanWouldAfterTheSceneChanges) {
  const struct {
    const char* what;
    const char* expected;  // the tag of the object found, or null for none
    void (*change)(Scene&, GameObject& first);
  } cases[] = {
      {"renamed away", nullptr, [](Scene&, GameObject& first) { first.name = "other"; }},
      {"destroyed, another made", "second",
       [](Scene& s, GameObject& first) {
         // No frame runs between the destroy and the create, so the old slot is not yet free. The
         // look-up must pass over the dead object and find the new one.
         s.destroy(first.ref());
         s.create("x")->tag = "second";
       }},
      {"destroyed and freed, its slot reused", "again",
       [](Scene& s, GameObject& first) {
         s.destroy(first.ref());
         s.frame(0.02);
         s.create("x")->tag = "again";
       }},
      {"an earlier slot freed and reused", "earlier",
       [](Scene& s, GameObject&) {
         // "filler" was created before "x" and so holds an earlier slot. Once a frame has freed
         // that slot, the new "x" takes it and comes before `first` in slot order.
         s.destroy(s.find("filler")->ref());
         s.frame(0.02);
         s.create("x")->tag = "earlier";
       }},
      {"another renamed to it, later in slot order", "first",
       [](Scene& s, GameObject&) { s.create("y")->name = "x"; }},
      // The answer kept for the very same text must not outlive a scan that found nothing.
      {"renamed away, looked for, an earlier one made, renamed back", "earlier",
       [](Scene& s, GameObject& first) {
         first.name = "other";
         // This look-up replaces the remembered hit with a miss. Renaming `first` back must then
         // not revive the older answer, because an earlier "x" exists by that time.
         EXPECT_EQ(s.find("x"), nullptr);
         s.destroy(s.find("filler")->ref());
         s.frame(0.02);
         s.create("x")->tag = "earlier";
         first.name = "x";
       }},
      {"an earlier one made while it was renamed away, then renamed back", "earlier",
       [](Scene& s, GameObject& first) {
         first.name = "other";
         s.destroy(s.find("filler")->ref());
         s.frame(0.02);
         s.create("x")->tag = "earlier";
         first.name = "x";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(1);
    scene.create("filler");
    GameObject& first = *scene.create("x");
    first.tag = "first";
    // The first look-up is part of the set-up: without it nothing would be remembered, and the
    // changes below would test only a fresh scan.
    ASSERT_EQ(scene.find("x"), &first);
    c.change(scene, first);
    GameObject* found = scene.find("x");
    if (!c.expected) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->tag, c.expected);
    }
  }
}

struct Counter {
  int count = 0;
};

TEST_F(SceneTest, RecordsSurviveASceneReload) {
  Records records;
  int builds = 0;
  // The scene keeps this function and calls it again on reload, so everything it captures by
  // reference must live at least that long.
  scene.load([&](Scene& s) {
    ++builds;
    s.create("root")->add_component<Manager>();
    ++records.get<Counter>("runs").count;
  });
  ObjectRef before = ObjectRef(scene.find("root")->ref());
  records.get<Counter>("runs").count += 10;
  // The reload is only requested here; the scene is rebuilt during the next frame.
  scene.request_reload();
  scene.frame(0.02);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(before.alive());
  EXPECT_NE(scene.find("root"), nullptr);
  // 1 from the first build, 10 added by hand and 1 from the rebuild make 12. A record reset by the
  // reload would read 1.
  EXPECT_EQ(records.get<Counter>("runs").count, 12);
  EXPECT_NE(Manager::instance, nullptr);
  // Loading with no build function empties the scene, and the Manager's on_destroy then clears the
  // static pointer.
  scene.load(nullptr);
  EXPECT_EQ(Manager::instance, nullptr);
}

TEST_F(SceneTest, SetParentKeepsOrReplacesTheWorldPosition) {
  ObjectRef parent = scene.create("parent", {10, 0, 0});
  ObjectRef kept = scene.create("kept", {1, 1, 0});
  ObjectRef local = scene.create("local", {1, 1, 0});
  // Keeping the world position rewrites the local one: (1, 1) under a parent at (10, 0) becomes
  // (-9, 1). Without it the local (1, 1) stays and the world position moves to (11, 1).
  kept->set_parent(parent, true);
  local->set_parent(parent, false);
  EXPECT_EQ(kept->world_position(), (Vec3{1, 1, 0}));
  EXPECT_EQ(local->world_position(), (Vec3{11, 1, 0}));
  parent->set_active(false);
  EXPECT_FALSE(local->active_in_hierarchy());
  EXPECT_TRUE(local->active_self());
}

TEST(SceneDeterminism, SameSeedSameStateHash) {
  auto run = [](std::uint64_t seed) {
    Scene s(seed);
    struct Walker : Component {
      void fixed_update(float dt) {
        // Every walker draws from the scene's one generator, so its path depends on the seed and
        // also on the order in which walkers are stepped; a change in either shows up in the hash.
        Vec2 step = scene().random().inside_unit_circle() * dt;
        game_object().set_world_position(game_object().position2() + step);
      }
    };
    for (int i = 0; i < 50; ++i) s.create("w")->add_component<Walker>();
    for (int i = 0; i < 600; ++i) s.frame(1.0 / 60);
    return s.state_hash();
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_NE(run(3), run(4));
}

// The hash covers the simulated world: what is shown to a person (a canvas and what is under it,
// texts drawn in the world) and what anything is called do not count. The world here: a walker,
// a canvas with a page and its caption, and a damage number drawn in the world.
struct HashedWorld {
  Scene scene{5};
  ObjectRef walker, page;
  Text* label = nullptr;
  WorldText* number = nullptr;
  HashedWorld() {
    walker = scene.create("walker", {1, 2, 0});
    walker->tag = "Enemy";
    ObjectRef canvas = scene.create("Canvas");
    canvas->add_component<Canvas>();
    page = scene.create("page", {10, 10, 0}, canvas);
    label = &scene.create("caption", {}, page)->add_component<Text>();
    label->set_text("开始游戏");
    number = &scene.create("damage", {3, 3, 0})->add_component<WorldText>();
    number->text = "12";
    // Runs one step before any hash is taken, so the tests compare against a world that is already
    // running.
    scene.frame(Scene::kFixedStep);
  }
};

TEST(SceneStateHash, TheInterfaceAndNamesDoNotCount) {
  HashedWorld w;
  const std::uint64_t before = w.scene.state_hash();
  w.label->set_text("开始");
  w.label->game_object().name = "title";
  w.page->set_world_position({400, 300, 0});
  w.page->set_active(false);
  // Even a new object leaves the hash alone when it is made under the canvas.
  w.scene.create("new label", {5, 5, 0}, w.page);
  w.number->text = "99";
  w.number->game_object().set_world_position({4, 4, 0});
  // Destroying the object also ends `number`, which points at its component, so this has to come
  // after the last use of it.
  w.scene.destroy(w.number->game_object().ref());
  w.walker->name = "monster";
  w.walker->tag = "Untagged";
  // No frame runs between the two hashes, since a step of time would change the hash by itself.
  EXPECT_EQ(w.scene.state_hash(), before);
}

TEST(SceneStateHash, EveryChangeOfTheWorldCounts) {
  const struct {
    const char* what;
    void (*change)(HashedWorld&);
  } cases[] = {
      {"an object moved by a hair",
       [](HashedWorld& w) {
         // The next float above 1.0 is the smallest possible move, so the hash must take positions
         // exactly, without rounding.
         w.walker->set_world_position({std::nextafter(1.0f, 2.0f), 2, 0});
       }},
      {"an object turned", [](HashedWorld& w) { w.walker->transform.rotation = 90; }},
      {"an object hidden", [](HashedWorld& w) { w.walker->set_active(false); }},
      {"an object created", [](HashedWorld& w) { w.scene.create("rock"); }},
      {"an object destroyed", [](HashedWorld& w) { w.scene.destroy(w.walker); }},
      {"a random draw", [](HashedWorld& w) { w.scene.random().range(0, 10); }},
      {"a step of time", [](HashedWorld& w) { w.scene.frame(Scene::kFixedStep); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new world, so no change can hide behind, or be helped by, an earlier one.
    HashedWorld w;
    const std::uint64_t before = w.scene.state_hash();
    c.change(w);
    EXPECT_NE(w.scene.state_hash(), before);
  }
}

TEST(SceneStateHash, TheOrderOfCreationDoesNotCount) {
  auto build = [](bool reversed) {
    Scene s(8);
    const Vec3 places[] = {{1, 0, 0}, {0, 2, 0}, {3, 3, 0}};
    // Reversed, the places are handed out as (3, 3), (0, 2), (1, 0), so the same three positions
    // sit in different slots. The hash must therefore not depend on slot order.
    for (int i = 0; i < 3; ++i) s.create("thing", places[reversed ? 2 - i : i]);
    s.frame(Scene::kFixedStep);
    return s.state_hash();
  };
  EXPECT_EQ(build(false), build(true));
}

}  // namespace
}  // namespace ck::engine
