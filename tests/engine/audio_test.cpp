/*
 * Checks how a SoundSource keeps its playing state, position and play count as scene frames
 * advance it. The fixture makes a one-second sound, and run() moves the scene on in quarter
 * seconds by default, which add up exactly in binary.
 */
#include "engine/audio.hpp"

#include <gtest/gtest.h>

namespace ck::engine {
namespace {

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() : object(scene.create("speaker")) {
    sound = &object->add_component<SoundSource>();
    sound->clip = "hit";
    sound->length = 1.0f;
  }
  void run(int frames, double dt = 0.25) {
    for (int i = 0; i < frames; ++i) scene.frame(dt);
  }
  Scene scene;
  ObjectRef object;
  SoundSource* sound = nullptr;
};

TEST_F(SoundTest, ASoundThatDoesNotLoopStopsAfterItsLength) {
  EXPECT_TRUE(sound->play());
  EXPECT_EQ(sound->play_count(), 1u);
  run(3);
  EXPECT_TRUE(sound->is_playing());
  EXPECT_FLOAT_EQ(sound->time(), 0.75f);
  run(1);  // exactly its length
  EXPECT_FALSE(sound->is_playing());
  // Playing again restarts it and counts as a new play for the front end.
  sound->play();
  sound->play();
  // One play from the start of the test and two just now: a play() during playback counts too.
  EXPECT_EQ(sound->play_count(), 3u);
  EXPECT_EQ(sound->time(), 0.0f);
  sound->stop();
  EXPECT_FALSE(sound->is_playing());
}

TEST_F(SoundTest, LoopingAndUnknownLengthsPlayUntilStopped) {
  sound->loop = true;
  sound->play();
  run(5);
  EXPECT_TRUE(sound->is_playing());
  // Five frames make 1.25 seconds, which wraps to 0.25 in the one-second loop.
  EXPECT_FLOAT_EQ(sound->time(), 0.25f);
  sound->loop = false;
  // A length of 0 stands for unknown: 40 frames, or ten seconds, pass and the sound still plays.
  sound->length = 0.0f;
  sound->play();
  run(40);
  EXPECT_TRUE(sound->is_playing());
  EXPECT_EQ(sound->play_count(), 2u);
}

TEST_F(SoundTest, DisablingOrHidingStopsItAndAStoppedSourceCannotStart) {
  sound->play();
  sound->set_enabled(false);
  EXPECT_FALSE(sound->is_playing());
  EXPECT_FALSE(sound->play());
  EXPECT_EQ(sound->play_count(), 1u);
  sound->set_enabled(true);
  EXPECT_FALSE(sound->is_playing());
  sound->play();
  object->set_active(false);
  EXPECT_FALSE(sound->is_playing());
  // A source set to play when shown starts again, as a new play.
  sound->play_on_enable = true;
  object->set_active(true);
  EXPECT_TRUE(sound->is_playing());
  // The refused play() added nothing; the three are the first, the one before hiding and the one
  // on showing.
  EXPECT_EQ(sound->play_count(), 3u);
  sound->mute = true;
  EXPECT_EQ(sound->effective_volume(), 0.0f);
}

}  // namespace
}  // namespace ck::engine
