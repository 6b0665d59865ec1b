/*
 * Drives an Animator through chosen time steps and checks which bound methods its clip events
 * call, in what order and at which update. The fixture puts the Animator and a Recorder on one
 * object, binds event names to the Recorder's methods and adds three clips. Those methods append
 * to a shared list, which step() empties before an update and returns after it. Tests play a clip,
 * advance it and compare the lists, with state, time and the diagnostic log checked beside them.
 */
#include "engine/animation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/diagnostics.hpp"

namespace ck::engine {
namespace {

// Writes the name of each method called into a list outside itself.
struct Recorder : Component {
  std::vector<std::string>* calls = nullptr;
  void start_swing() { calls->push_back("start"); }
  void hit() { calls->push_back("hit"); }
  void end() { calls->push_back("end"); }
  // Changes the state from inside an event call, while the Animator's update() is still running.
  void to_idle() {
    calls->push_back("to_idle");
    get_component<Animator>()->play("idle");
  }
};

using Calls = std::vector<std::string>;

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : object(scene.create("hero")) {
    anim = &object->add_component<Animator>();
    rec = &object->add_component<Recorder>();
    rec->calls = &calls;
    anim->bind_method("Start", *rec, &Recorder::start_swing);
    anim->bind_method("Hit", *rec, &Recorder::hit);
    anim->bind_method("End", *rec, &Recorder::end);
    anim->bind_method("ToIdle", *rec, &Recorder::to_idle);
    // The events are listed out of time order, yet the tests expect start, hit, end: firing
    // follows the times, not the list.
    anim->add_clip({"attack", 1.0f, false, {{0.5f, "Hit"}, {0.0f, "Start"}, {1.0f, "End"}}, ""});
    anim->add_clip({"run", 1.0f, true, {{0.0f, "Start"}, {0.5f, "Hit"}}, ""});
    anim->add_clip({"idle", 2.0f, true, {}, ""});
    // The log outlives this fixture, so its switch is saved here and put back in the destructor;
    // clearing it last lets a test count only its own lines.
    saved_log_enabled = diagnostic_log().enabled;
    diagnostic_log().enabled = true;
    diagnostic_log().clear();
  }
  ~AnimatorTest() override {
    diagnostic_log().enabled = saved_log_enabled;
    diagnostic_log().clear();
  }
  // The methods called during one update.
  Calls step(float dt) {
    calls.clear();
    anim->update(dt);
    return calls;
  }

  // Must stay above object, which the constructor creates from it: members are initialised in the
  // order they are declared.
  Scene scene;
  ObjectRef object;
  Animator* anim = nullptr;
  Recorder* rec = nullptr;
  Calls calls;
  bool saved_log_enabled = false;
};

TEST_F(AnimatorTest, EventsFireWhenTheirTimeIsPassedOrExactlyReached) {
  ASSERT_TRUE(anim->play("attack"));
  EXPECT_EQ(anim->current_state(), "attack");
  EXPECT_EQ(step(0.1f), (Calls{"start"}));  // an event at the start fires on the first update
  EXPECT_EQ(step(0.15f), Calls{});
  EXPECT_EQ(step(0.2f), Calls{});
  EXPECT_EQ(step(0.05f), (Calls{"hit"}));  // 0.1 + 0.15 + 0.2 + 0.05 reaches 0.5 exactly
  EXPECT_FLOAT_EQ(anim->normalized_time(), 0.5f);
  EXPECT_EQ(step(0.3f), Calls{});
  EXPECT_EQ(step(5.0f), (Calls{"end"}));  // the end is reached, and it stops there
  EXPECT_FALSE(anim->is_playing());
  EXPECT_EQ(anim->current_state(), "attack");
  EXPECT_EQ(anim->normalized_time(), 1.0f);
  EXPECT_EQ(step(1.0f), Calls{});
  // Playing again starts over, even in the same state.
  anim->play("attack");
  EXPECT_EQ(step(1.0f), (Calls{"start", "hit", "end"}));
}

TEST_F(AnimatorTest, FrameTimesSummingAHairShortOfAnEventStillReachIt) {
  anim->add_clip({"jab", 1.0f, false, {{0.3f, "Hit"}}, ""});
  anim->play("jab");
  step(0.1f);
  step(0.1f);
  EXPECT_EQ(step(0.1f), (Calls{"hit"}));  // three 0.1f fall just below 0.3f
  EXPECT_EQ(step(0.1f), Calls{});
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroPauses) {
  anim->play("attack");
  step(0.1f);
  anim->speed = 0.0f;
  EXPECT_EQ(step(10.0f), Calls{});
  EXPECT_FLOAT_EQ(anim->time(), 0.1f);
  anim->speed = -1.0f;  // no playing backwards: a pause too
  EXPECT_EQ(step(10.0f), Calls{});
  anim->speed = 2.0f;
  EXPECT_EQ(step(0.2f), (Calls{"hit"}));  // 0.1 + 2 x 0.2
  EXPECT_FLOAT_EQ(anim->time(), 0.5f);
}

TEST_F(AnimatorTest, LoopingClipsFireAgainOnEveryLoop) {
  anim->play("run");
  EXPECT_EQ(step(0.5f), (Calls{"start", "hit"}));
  EXPECT_EQ(step(0.5f), (Calls{"start"}));  // the next loop's start is reached
  EXPECT_EQ(step(0.5f), (Calls{"hit"}));
  // 1.5 to 4.5: three loops' worth, each event the right number of times, in time order.
  EXPECT_EQ(step(3.0f), (Calls{"start", "hit", "start", "hit", "start", "hit"}));
  // 0.5 + 0.5 + 0.5 + 3.0 = 4.5 seconds of a one-second clip: four whole loops and half of the
  // fifth.
  EXPECT_EQ(anim->loop_count(), 4u);
  EXPECT_FLOAT_EQ(anim->normalized_time(), 0.5f);
  EXPECT_TRUE(anim->is_playing());
}

TEST_F(AnimatorTest, AHugeStepFiresOnlyItsLastLoops) {
  anim->play("run");
  // One second now covers 1000 loops, which uncapped would make 2001 calls; under the cap each
  // loop kept gives two calls, except the last, which gives one.
  anim->speed = 1000.0f;
  Calls many = step(1.0f);
  // The last loop has only begun at 1000: its start fires, its hit is still ahead.
  EXPECT_EQ(many.size(), 2u * Animator::kMaxLoopsPerUpdate - 1);
  EXPECT_EQ(many.front(), "start");
  EXPECT_EQ(many.back(), "start");
  anim->speed = 1.0f;
  EXPECT_EQ(step(0.5f), (Calls{"hit"}));  // and it goes on from there
}

TEST_F(AnimatorTest, MissingMethodsAndStatesAreLoggedAndSkipped) {
  anim->add_clip({"cast", 1.0f, false, {{0.2f, "Missing"}, {0.4f, "Gone"}, {0.6f, "Hit"}}, ""});
  int gone_calls = 0;
  struct Other : Component {
    int* count = nullptr;
    void ping() { ++*count; }
  };
  Other& other = scene.create("other")->add_component<Other>();
  other.count = &gone_calls;
  anim->bind_method("Gone", other, &Other::ping);
  scene.destroy(other.object_ref());
  scene.frame(0.0);  // releases it

  anim->play("cast");
  EXPECT_EQ(step(1.0f), (Calls{"hit"}));
  EXPECT_EQ(gone_calls, 0);
  // A reference, so the size check at the end also sees the line that the failed play() adds.
  const auto& lines = diagnostic_log().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"Missing\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"cast\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"Gone\""), std::string::npos) << lines[1];

  EXPECT_FALSE(anim->play("no such state"));
  EXPECT_EQ(anim->current_state(), "cast");
  EXPECT_EQ(lines.size(), 3u);
}

TEST_F(AnimatorTest, AFinishedClipGoesOnToItsNextState) {
  anim->add_clip({"land", 0.5f, false, {}, "run"});
  anim->play("land");
  // The step runs 0.1 past the end of land, but the start event of run waits for the next update.
  EXPECT_EQ(step(0.6f), Calls{});
  EXPECT_EQ(anim->current_state(), "run");
  EXPECT_TRUE(anim->is_playing());
  EXPECT_EQ(step(0.1f), (Calls{"start"}));
}

TEST_F(AnimatorTest, AMethodThatChangesTheStateEndsTheOldClipsEvents) {
  anim->add_clip({"taunt", 1.0f, false, {{0.2f, "ToIdle"}, {0.4f, "Hit"}}, ""});
  anim->play("taunt");
  EXPECT_EQ(step(1.0f), (Calls{"to_idle"}));
  EXPECT_EQ(anim->current_state(), "idle");
  // The rest of the one-second step isn't spent on idle, which still stands at its beginning.
  EXPECT_EQ(anim->time(), 0.0f);
}

TEST_F(AnimatorTest, RunsOnTheScenesFrames) {
  anim->play("attack");
  scene.frame(0.25);
  // scene.frame() doesn't go through step(), so calls isn't emptied and the second check sees both
  // names.
  EXPECT_EQ(calls, (Calls{"start"}));
  scene.frame(0.25);
  EXPECT_EQ(calls, (Calls{"start", "hit"}));
}

}  // namespace
}  // namespace ck::engine
