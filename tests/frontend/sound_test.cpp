#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/camera.hpp"
#include "engine/ground.hpp"
#include "engine/presentation.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "frontend/sound.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"
#include "skills/skill_table.hpp"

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
  // The tune first: it takes a while to make (long under the sanitizers), and the short effect
  // must not be over before the second starts.
  music.play();
  player.update(scene);
  effect.play();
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

// Every event has its own row, in the events' order, and its own sound: short, and unlike every
// other event's.
TEST(SoundTable, EveryEventHasItsOwnShortClip) {
  std::set<std::string> clips;
  std::set<std::vector<std::int16_t>> sounds;
  for (int i = 0; i < kSoundEventCount; ++i) {
    const auto e = static_cast<SoundEvent>(i);
    const SoundRow& row = sound_row(e);
    EXPECT_EQ(row.event, e) << "row " << i;
    ASSERT_NE(row.clip, nullptr);
    EXPECT_TRUE(clips.insert(row.clip).second) << row.clip << " twice";
    EXPECT_EQ(sound_row(std::string(row.clip)), &row);
    const auto samples = synthesize_clip(row.clip, false);
    EXPECT_GT(samples.size(), 44100u / 50) << row.clip;
    EXPECT_LT(samples.size(), 44100u * 2) << row.clip;
    int peak = 0;
    for (std::int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 2000) << row.clip << " is silent";
    EXPECT_TRUE(sounds.insert(samples).second) << row.clip << " sounds like another";
  }
  EXPECT_EQ(sound_row(std::string("no such clip")), nullptr);
}

// What the game plays by name (its sound sources and the skills' effects) is in the table, or is
// music; an unknown name still makes a sound rather than silence.
TEST(SoundTable, EveryClipTheGameNamesHasItsRecipe) {
  engine::Scene scene;
  scene.load(build_default_scene);
  scene.each<engine::SoundSource>([](engine::SoundSource& s) {
    if (s.clip.empty() || s.music) return;
    EXPECT_NE(sound_row(s.clip), nullptr) << s.clip << " on " << s.game_object().name;
  });
  for (const auto& row : kSkillTable) {
    if (!row.effect.sound) continue;
    EXPECT_NE(sound_row(std::string(row.effect.sound)), nullptr) << row.effect.sound;
  }
  EXPECT_FALSE(synthesize_clip("made_up_clip", false).empty());
  // The crystal under attack is heard from the HUD's own alarm, when the player cannot see it;
  // the bar's fall would sound it a second time.
  EXPECT_EQ(engine::presentation_of(scene)->alarm.try_get(), nullptr)
      << "the crystal's alarm sounds once, from the HUD";
}

// Each place has its own tune, long enough to loop without tiring.
TEST(SoundTable, EachPlaceHasItsOwnMusic) {
  std::set<std::vector<std::int16_t>> tunes;
  for (const char* look : {"ground_town", "ground_forest", "ground_ruins", "ground_purgatory",
                           "ground_tower", "ground_abyss", "ground_training"}) {
    const auto tune = synthesize_clip(std::string("music:") + look, true);
    EXPECT_GT(tune.size(), 44100u * 10) << look;
    EXPECT_TRUE(tunes.insert(tune).second) << look;
  }
}

class SoundCuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectRef cam = scene.create("eye", {0, 0, -10});
    auto& camera = cam->add_component<engine::Camera>();
    auto& shown = cam->add_component<engine::Presentation>();
    shown.camera = engine::ref_of(camera);
    hero = scene.create("hero", {0, 0, 0});
    hero->add_component<engine::SpriteRenderer>().sprite = "hero";
    shown.follow = hero;
    cues.observe(scene);  // learns what is there
  }
  engine::ObjectRef sprite(const char* name) {
    engine::ObjectRef o = scene.create(name, {1, 1, 0});
    o->add_component<engine::SpriteRenderer>().sprite = name;
    return o;
  }
  using ObjectRef = engine::ObjectRef;
  engine::Scene scene;
  ObjectRef hero;
  SoundCues cues;
};

// Each thing the scene shows is heard once, when it appears: an arrow is a shot, a white number a
// hit, an orange one a critical hit, a burst a kill; the hero's red flash is his hurt.
TEST_F(SoundCuesTest, WhatAppearsIsHeardOnceAndWhatStaysIsNot) {
  const struct {
    const char* sprite;
    SoundEvent event;
  } kShown[] = {{"arrow", SoundEvent::shot},
                {"monster_death", SoundEvent::kill},
                {"effect_level_up", SoundEvent::level_up},
                {"effect_rage", SoundEvent::skill_rage},
                {"effect_void_flame", SoundEvent::skill_void_flame},
                {"boss_巨龙", SoundEvent::boss_arrival}};
  for (const auto& c : kShown) {
    ObjectRef o = sprite(c.sprite);
    EXPECT_EQ(cues.observe(scene), std::vector<SoundEvent>{c.event}) << c.sprite;
    EXPECT_TRUE(cues.observe(scene).empty()) << c.sprite << " heard again while it stays";
    scene.destroy(o);
  }
  for (const auto& [html, event] :
       {std::pair{"#FFFFFF", SoundEvent::hit}, std::pair{"#FF690D", SoundEvent::critical}}) {
    ObjectRef n = scene.create("Damage_Font", {0, 1, 0});
    auto& text = n->add_component<engine::WorldText>();
    text.text = "12";
    ASSERT_TRUE(text.set_color_html(html));
    EXPECT_EQ(cues.observe(scene), std::vector<SoundEvent>{event}) << html;
  }
  auto& tint = hero->get_component<engine::SpriteRenderer>()->color;
  tint = {1, 0, 0, 1};
  EXPECT_EQ(cues.observe(scene), std::vector<SoundEvent>{SoundEvent::hero_hurt});
  EXPECT_TRUE(cues.observe(scene).empty()) << "one flash, one cry";
  ObjectRef hidden = sprite("arrow");
  hidden->get_component<engine::SpriteRenderer>()->visible = false;
  EXPECT_TRUE(cues.observe(scene).empty()) << "a hidden arrow is not a shot";
}

// The crystal's bar falling sounds the alarm, not at every blow but once in a while; rising or
// standing still, it is quiet.
TEST_F(SoundCuesTest, TheAlarmBarsFallSoundsTheAlarmOnceInAWhile) {
  ObjectRef bar = scene.create("bar", {});
  auto& slider = bar->add_component<engine::Slider>();
  slider.set_value_without_notify(1);
  scene.find_component<engine::Presentation>()->alarm = engine::ref_of(slider);
  EXPECT_TRUE(cues.observe(scene).empty()) << "learns the value";
  slider.set_value_without_notify(0.9f);
  EXPECT_EQ(cues.observe(scene), std::vector<SoundEvent>{SoundEvent::crystal_attacked});
  int alarms = 0;
  for (int i = 0; i < 240; ++i) {
    slider.set_value_without_notify(0.9f - 0.001f * static_cast<float>(i));
    for (SoundEvent e : cues.observe(scene)) alarms += e == SoundEvent::crystal_attacked;
  }
  EXPECT_EQ(alarms, 2) << "four seconds of blows, one alarm every two";
  slider.set_value_without_notify(1);
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(cues.observe(scene).empty());
}

// A toast sounds by its words: a refusal as one, a success as a purchase, anything else not at
// all.
TEST_F(SoundCuesTest, AToastSoundsAsARefusalOrAPurchaseByItsWords) {
  ObjectRef area = scene.create("toasts", {});
  auto& shown = *scene.find_component<engine::Presentation>();
  shown.toasts = area;
  shown.toast_sounds = {{"不足", "refusal"}, {"成功", "purchase"}};
  for (const auto& [text, heard] :
       {std::pair{"金币不足！", std::vector<SoundEvent>{SoundEvent::refusal}},
        std::pair{"熔炼成功！", std::vector<SoundEvent>{SoundEvent::purchase}},
        std::pair{"魔物马上来袭！", std::vector<SoundEvent>{}}}) {
    ObjectRef toast = scene.create("toast", {}, area);
    ObjectRef label = scene.create("text", {}, toast);
    label->add_component<engine::Text>().set_text(text);
    EXPECT_EQ(cues.observe(scene), heard) << text;
    EXPECT_TRUE(cues.observe(scene).empty()) << text << " heard twice";
  }
}

// In the town, forging with nothing in the bag is refused, and the refusal is heard.
TEST(SoundCuesInTown, ARefusedForgeIsHeard) {
  engine::Scene scene;
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  scene.frame(1.0 / 60);
  SoundCues cues;
  cues.observe(scene);
  scene.find(scene_names::kBlacksmithPanel)->set_active(true);
  ASSERT_TRUE(click_button(scene, scene_names::kForgeButtons[0]));
  scene.frame(1.0 / 60);
  const std::vector<SoundEvent>& heard = cues.observe(scene);
  EXPECT_NE(std::find(heard.begin(), heard.end(), SoundEvent::refusal), heard.end());
}

// The music follows the place the hero stands in; nowhere, none.
TEST_F(SoundCuesTest, TheMusicIsThePlacesOwn) {
  ObjectRef forest = scene.create("forest", {100, 0, 0});
  auto& g = forest->add_component<engine::Ground>();
  g.half_extents = {20, 20};
  g.look = "ground_forest";
  EXPECT_EQ(SoundCues::music_for(scene), "");
  hero->set_world_position({95, 5, 0});
  EXPECT_EQ(SoundCues::music_for(scene), "music:ground_forest");
}

}  // namespace
}  // namespace ck::frontend
