// The settings panel: the music switch, the crystal's self-destruct and quitting.
#include "ui/settings.hpp"

#include <gtest/gtest.h>

#include "common/toast_recorder.hpp"
#include "defence/crystal.hpp"
#include "defence/wave_director.hpp"
#include "engine/audio.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;
using engine::SoundSource;

// Wires the settings object to a playing sound source, a crystal, a wave director and the details
// panel it sits in. The crystal and director are disabled, so their numbers change only through a
// test or the settings methods.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& bgm = scene.create("BGM")->add_component<SoundSource>();
    bgm.loop = true;
    bgm.play_on_enable = true;
    bgm.play();  // set after its creation hook: started by hand as the scene would have
    music = &bgm;
    crystal_obj = scene.create("主水晶");
    crystal = &crystal_obj->add_component<Crystal>();
    crystal->set_enabled(false);  // only its health is read here
    crystal->current_crystal_hp = crystal->max_crystal_hp = 2000;
    director = &scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
    director->set_enabled(false);  // only its wave number is read here
    details = scene.create("人物详情面板");
    settings = &scene.create("设置", {}, details)->add_component<设置>();
    settings->BGM = engine::ref_of(bgm);
    settings->水晶 = crystal_obj;
    settings->人物详情面板 = details;
  }

  Scene scene;
  testing_support::ToastRecorder toasts{scene};
  SoundSource* music = nullptr;
  ObjectRef crystal_obj;
  Crystal* crystal = nullptr;
  MonsterMangaer* director = nullptr;
  ObjectRef details;
  设置* settings = nullptr;
};

// The button toggles the source's enabled flag. The count of 2 is the manual play in SetUp plus
// the restart that play_on_enable gives when the source is enabled again.
TEST_F(SettingsTest, MusicButtonSwitchesTheMusicOffAndBackOn) {
  ASSERT_TRUE(music->is_playing());
  settings->关闭音乐();
  EXPECT_FALSE(music->enabled());
  EXPECT_FALSE(music->is_playing());
  settings->关闭音乐();
  EXPECT_TRUE(music->enabled());
  EXPECT_TRUE(music->is_playing());
  EXPECT_EQ(music->play_count(), 2u);  // started again from the beginning
}

// Comparing the whole list checks that exactly one toast appeared. A refusal also leaves the
// details panel open.
TEST_F(SettingsTest, SelfDestructIsRefusedDuringTheFirstWave) {
  director->batchs = 1;
  settings->自爆水晶();
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{"第一波过后，才可使用！"});
  EXPECT_EQ(crystal->current_crystal_hp, 2000);
  EXPECT_TRUE(details->active_self());
}

// Breaking the crystal sets its current health to -1, whatever it held, and leaves the maximum
// alone.
TEST_F(SettingsTest, SelfDestructAfterTheFirstWaveBreaksTheCrystal) {
  for (std::int32_t wave : {2, 31}) {
    // The previous pass broke the crystal and hid the panel, so both are restored before the next
    // wave number is tried.
    crystal->current_crystal_hp = 2000;
    details->set_active(true);
    director->batchs = wave;
    settings->自爆水晶();
    EXPECT_EQ(crystal->current_crystal_hp, -1) << wave;
    EXPECT_EQ(crystal->max_crystal_hp, 2000);
    EXPECT_FALSE(details->active_self()) << wave;
  }
  EXPECT_TRUE(toasts.texts().empty());
}

// Waves below 1 match neither the refusal nor the self-destruct, so there is no toast, no damage
// and no closed panel.
TEST_F(SettingsTest, SelfDestructWithAnOddWaveNumberDoesNothing) {
  for (std::int32_t wave : {0, -3}) {
    director->batchs = wave;
    settings->自爆水晶();
    EXPECT_EQ(crystal->current_crystal_hp, 2000) << wave;
    EXPECT_TRUE(details->active_self()) << wave;
  }
  EXPECT_TRUE(toasts.texts().empty());
}

// Quitting only raises a request on the scene, which is why the test can go on and read it.
TEST_F(SettingsTest, QuitAsksTheApplicationToQuit) {
  EXPECT_FALSE(scene.quit_requested());
  settings->退出游戏();
  EXPECT_TRUE(scene.quit_requested());
}

}  // namespace
}  // namespace ck
