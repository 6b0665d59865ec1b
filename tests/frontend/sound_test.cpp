/*
 * Checks that a SoundPlayer turns the state of a scene's sound sources into playing mixer
 * channels. The test plays, stops or hides a source, calls update and counts the channels, since a
 * change on a source is heard only once update has run. The synthesized clips are compared on
 * their own, without a player.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio.hpp"
#include "frontend/sound.hpp"

namespace ck::frontend {
namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Starts SDL with no subsystem, which leaves the audio to the player's open().
    ASSERT_EQ(SDL_Init(0), 0);
  }
  void TearDown() override { SDL_Quit(); }
};

// How many mixer channels play now.
int playing() {
  return Mix_Playing(-1);
}

TEST_F(SoundPlayerTest, EachNewPlayStartsOnceAndStoppingOrHidingHaltsIt) {
  SoundPlayer player;
  if (!player.open()) GTEST_SKIP() << "no audio driver, not even the dummy one";
  engine::Scene scene;
  engine::ObjectRef o = scene.create("wave");
  auto& effect = o->add_component<engine::SoundSource>();
  effect.clip = "wave_start";
  engine::ObjectRef m = scene.create("music");
  auto& music = m->add_component<engine::SoundSource>();
  music.clip = "bgm";
  music.loop = true;
  scene.frame(0);

  player.update(scene);
  EXPECT_EQ(playing(), 0) << "nothing was played yet";
  effect.play();
  music.play();
  player.update(scene);
  EXPECT_EQ(playing(), 2);
  player.update(scene);
  EXPECT_EQ(playing(), 2) << "a play starts once, not every frame";
  effect.play();
  player.update(scene);
  EXPECT_EQ(playing(), 2) << "played again: restarted on its own channel";

  music.stop();
  player.update(scene);
  EXPECT_EQ(playing(), 1);
  music.play();
  player.update(scene);
  EXPECT_EQ(playing(), 2);
  // The music is not told to stop here: hiding its object alone must halt it. The one channel left
  // is the effect's, whose clip must still be sounding for the count to hold.
  m->set_active(false);
  player.update(scene);
  EXPECT_EQ(playing(), 1) << "the hidden music stopped";
  effect.stop();
  player.update(scene);
  EXPECT_EQ(playing(), 0);
}

TEST(SoundClips, EachClipHasItsOwnSoundAndMusicLoops) {
  auto a = synthesize_clip("wave_start", false), b = synthesize_clip("skill", false);
  EXPECT_FALSE(a.empty());
  EXPECT_NE(a, b);
  auto music = synthesize_clip("bgm", true);
  EXPECT_GT(music.size(), a.size() * 4) << "a loop is longer than an effect";
  EXPECT_LT(a.size(), 44100u) << "an effect is short";
}

}  // namespace
}  // namespace ck::frontend
