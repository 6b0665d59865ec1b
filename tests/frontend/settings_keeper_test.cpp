// The player's settings survive the game: written when they change, read back by a new game on
// the same store, and applied to the scene's widgets and music from its first frame.
#include "frontend/settings_keeper.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "defence/crystal.hpp"
#include "engine/audio.hpp"
#include "engine/preferences.hpp"
#include "engine/presentation.hpp"
#include "engine/scratch_dir.hpp"
#include "headless/autopilot.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend {
namespace {

// A scene with its keeper on the store in the given directory, taken through its first frame. The
// directory is the caller's and must outlast the game; two games built on it one after the other
// stand for two runs of the program.
struct Game {
  engine::Scene scene;
  SettingsKeeper keeper;
  explicit Game(const std::filesystem::path& dir) {
    engine::PreferencesOptions quiet;
    // Swallows the store's messages so that they do not clutter the test output.
    quiet.report = [](const std::string&) {};
    scene.set_preferences(
        std::make_unique<engine::Preferences>(engine::Preferences::open(dir, quiet)));
    scene.load(build_default_scene);
    // Comes after the load, because the settings live in the loaded scene's presentation, and
    // before the frame, so that the first frame already works with the stored values.
    keeper.load_if_new(scene);
    scene.frame(1.0 / 60);
  }
  // Looked up afresh on each call, because a reload replaces the scene's contents. Take a copy of
  // the value, not the reference, to compare across a reload.
  engine::PlayerSettings& settings() { return engine::presentation_of(scene)->settings; }
  float slider(const char* name) {
    return scene.find(name)->get_component<engine::Slider>()->value();
  }
  bool music_on() {
    return scene.find(scene_names::kBackgroundMusic)
        ->get_component<engine::SoundSource>()
        ->enabled();
  }
};

TEST(SettingsKeeperTest, SettingsWrittenAreReadBackAndAppliedByTheNextGame) {
  test::ScratchDir dir;
  {
    // The inner scope ends the first game before the next one opens the same directory, so values
    // can only pass between them through the store.
    Game first(dir.path());
    EXPECT_EQ(first.settings(), engine::PlayerSettings{}) << "a new store: the defaults";
    first.settings().music_volume = 35;
    first.settings().effects_volume = 0;
    first.settings().ui_scale = 150;
    first.settings().fullscreen = true;
    first.settings().zoom = 80;
    first.settings().bind_key(engine::KeyAction::health_potion, 'R');
    first.settings().bind_key(engine::KeyAction::up, 'I');
    // The music is switched off through the interface and not in the struct: open the hero's
    // details, go to the fourth panel button, then press the switch. This covers the way from the
    // widget to the settings too.
    ASSERT_TRUE(click_button(first.scene, scene_names::kHeroDetailsButton));
    ASSERT_TRUE(click_button(first.scene, scene_names::kPanelButtons[3]));
    ASSERT_TRUE(click_button(first.scene, scene_names::kMusicButton));  // music off
    first.scene.frame(1.0 / 60);
    ASSERT_TRUE(first.keeper.store(first.scene));
  }
  Game next(dir.path());
  // Starts from the defaults and names only what was changed, so the comparison also catches a
  // setting that changed by accident.
  engine::PlayerSettings want;
  want.music_volume = 35;
  want.effects_volume = 0;
  want.music_on = false;
  want.ui_scale = 150;
  want.fullscreen = true;
  want.zoom = 80;
  want.bind_key(engine::KeyAction::health_potion, 'R');
  want.bind_key(engine::KeyAction::up, 'I');
  EXPECT_EQ(next.settings(), want);
  // The sliders were never touched in this game. They show the stored values after the single
  // frame its constructor ran.
  EXPECT_EQ(next.slider(scene_names::kMusicVolumeSlider), 35.0f);
  EXPECT_EQ(next.slider(scene_names::kZoomSlider), 80.0f);
  EXPECT_FALSE(next.music_on()) << "the music switch is where the player left it";
  EXPECT_EQ(next.scene.find(std::string(scene_names::kMusicButton) + "文字")
                ->get_component<engine::Text>()
                ->text(),
            "音乐：关");

  // A restart reads them again for the new scene.
  next.settings().zoom = 120;
  ASSERT_TRUE(next.keeper.store(next.scene));
  // The frame carries out the reload, after which the keeper must see the scene as new and return
  // true. A zoom of 120 shows that the latest stored value was read, not the 80 this game began
  // with.
  next.scene.request_reload();
  next.scene.frame(1.0 / 60);
  EXPECT_TRUE(next.keeper.load_if_new(next.scene));
  EXPECT_EQ(next.settings().zoom, 120);
}

// The window's loop around a frame: settings read for a scene loaded since, the frame, then the
// changes stored.
void window_frame(Game& g) {
  g.keeper.load_if_new(g.scene);
  g.scene.frame(1.0 / 60);
  // A reload happens at the end of a frame, so this call can meet a fresh scene that still has
  // default settings, which are only replaced by the load at the start of the next pass. Those
  // defaults must not overwrite the player's values.
  g.keeper.store(g.scene);
}

TEST(SettingsKeeperTest, AGameOverAndItsRestartKeepThePlayersSettings) {
  test::ScratchDir dir;
  engine::PlayerSettings mine;
  {
    Game g(dir.path());
    ASSERT_TRUE(click_button(g.scene, scene_names::kStartButton));
    g.settings().music_volume = 35;
    g.settings().zoom = 140;
    g.settings().ui_scale = 125;
    ASSERT_TRUE(click_button(g.scene, scene_names::kHeroDetailsButton));
    ASSERT_TRUE(click_button(g.scene, scene_names::kPanelButtons[3]));
    ASSERT_TRUE(click_button(g.scene, scene_names::kMusicButton));  // music off
    window_frame(g);
    // A copy, so it stays as the player left it while the scene behind settings() is reloaded.
    mine = g.settings();
    ASSERT_FALSE(mine.music_on);

    // The crystal falls; the game-over page's restart reloads the scene.
    g.scene.find(scene_names::kCrystal)->get_component<Crystal>()->current_crystal_hp = -1;
    // Waits up to 120 frames, two seconds of game time, and stops once the page shows. The
    // assertion after the loop tells success from running out of frames.
    for (int i = 0; i < 120 && !g.scene.find(scene_names::kGameOverPanel)->active_in_hierarchy();
         ++i)
      window_frame(g);
    ASSERT_TRUE(g.scene.find(scene_names::kGameOverPanel)->active_in_hierarchy());
    ASSERT_TRUE(click_button(g.scene, scene_names::kContinueButton));
    const std::uint32_t loads = g.scene.load_count();
    window_frame(g);  // the reload happens at the end of this frame
    ASSERT_EQ(g.scene.load_count(), loads + 1);
    // Reads the store directly, at the moment between the reload and the keeper's next load, when
    // the defaults could have been written over it.
    EXPECT_EQ(engine::load_settings(g.scene.preferences(), nullptr), mine)
        << "the fresh scene's defaults were not stored";
    // This pass begins by loading the stored settings into the new scene, so they are back before
    // its frame runs.
    window_frame(g);
    EXPECT_EQ(g.settings(), mine) << "the new run has the player's settings";
    EXPECT_FALSE(g.music_on());
    // A second restart, from the start page this time, keeps them too.
    g.scene.request_reload();
    // Two passes are needed: the first ends with the reload, the second reads the settings for the
    // new scene.
    window_frame(g);
    window_frame(g);
    EXPECT_EQ(g.settings(), mine);
  }
  Game next(dir.path());
  EXPECT_EQ(next.settings(), mine) << "and so does the next game";
}

TEST(SettingsKeeperTest, AStoredValueOutOfRangeIsReportedAndReadAsTheDefault) {
  test::ScratchDir dir;
  {
    // Works on the store without a scene or keeper. The block flushes and closes it, so the values
    // read below come from the disk.
    engine::Preferences store = engine::Preferences::open(dir.path());
    store.set_int("settings.music_volume", 400);
    store.set_int("settings.zoom", 90);
    ASSERT_TRUE(store.flush());
  }
  engine::Preferences store = engine::Preferences::open(dir.path());
  std::vector<std::string> problems;
  engine::PlayerSettings s = engine::load_settings(store, &problems);
  EXPECT_EQ(s.music_volume, engine::PlayerSettings{}.music_volume);
  // One bad value does not spoil the rest: the zoom stored beside it is still used.
  EXPECT_EQ(s.zoom, 90);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("settings.music_volume = 400"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(store.path().string()), std::string::npos) << problems[0];
  // Loading reports the bad value but does not rewrite it. The fallback of 0 would show here if
  // the entry had been removed.
  EXPECT_EQ(store.get_int("settings.music_volume", 0), 400) << "kept until the player changes it";
}

TEST(SettingsKeeperTest, AStoredKeyThatCannotBeOneIsReportedByNameAndValueAndReadAsTheDefault) {
  using engine::KeyAction;
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> stored;
    std::vector<std::pair<KeyAction, char>> want;  // besides the defaults
    std::vector<std::string> reported;             // a piece of each problem, in order
  };
  // The cases go from valid keys through single bad codes to clashes. A bad code falls back alone,
  // while a clash puts all keys back to the defaults. In the last case the two meet: the 0 is
  // replaced by the default 'Q', which skill_5 has already taken, so both problems are reported.
  const std::vector<Case> cases = {
      {"a letter and a digit of the player's",
       {{"settings.key.skill_3", 'Z'}, {"settings.key.right", '7'}},
       {{KeyAction::skill_3, 'Z'}, {KeyAction::right, '7'}},
       {}},
      {"a lower-case letter",
       {{"settings.key.mana_potion", 'e'}},
       {},
       {"settings.key.mana_potion = 101 is not a letter or digit key", "using 'E'"}},
      {"a code past any key",
       {{"settings.key.skill_1", 70000}, {"settings.key.down", -3}},
       {},
       {"settings.key.skill_1 = 70000", "settings.key.down = -3"}},
      {"two actions on one key",
       {{"settings.key.skill_2", 'W'}},
       {},
       {"settings.key.skill_2 and settings.key.up are both 'W'", "using the default keys"}},
      {"a bad key whose default another one took",
       {{"settings.key.skill_5", 'Q'}, {"settings.key.health_potion", 0}},
       {},
       {"settings.key.health_potion = 0", "settings.key.skill_5 and settings.key.health_potion"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDir dir;
    {
      engine::Preferences store = engine::Preferences::open(dir.path());
      // Stored as plain integers, which lets the table hold codes such as 70000 that do not fit in
      // a char.
      for (const auto& [key, value] : c.stored) store.set_int(key, value);
      ASSERT_TRUE(store.flush());
    }
    engine::Preferences store = engine::Preferences::open(dir.path());
    std::vector<std::string> problems;
    const engine::PlayerSettings s = engine::load_settings(store, &problems);
    engine::PlayerSettings want;
    // Written straight into the array, because bind_key would also move the key of another action
    // when two collide.
    for (const auto& [action, key] : c.want) want.keys[static_cast<std::size_t>(action)] = key;
    EXPECT_EQ(s.keys, want.keys);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    std::size_t at = 0;
    for (const std::string& piece : c.reported) {
      // Each search starts where the last piece was found, so the pieces must appear in the order
      // listed, though two of them may come from the same problem.
      at = all.find(piece, at);
      EXPECT_NE(at, std::string::npos) << piece << " in:\n" << all;
      // Searching on from npos would fail for every later piece too and bury the first failure.
      if (at == std::string::npos) break;
    }
    if (c.reported.empty()) {
      EXPECT_TRUE(problems.empty()) << all;
    }
  }
}

TEST(SettingsKeeperTest, AKeyTakenFromAnotherActionGivesThatActionTheOldKey) {
  using engine::KeyAction;
  engine::PlayerSettings s;
  // Up starts on 'W' and skill_1 on '1'. Taking 'W' swaps the two, so no action is left without a
  // key.
  s.bind_key(KeyAction::skill_1, 'W');  // the walking key up
  EXPECT_EQ(s.key(KeyAction::skill_1), 'W');
  EXPECT_EQ(s.key(KeyAction::up), '1');
  // A refused key changes nothing, so the binding made before it stays.
  s.bind_key(KeyAction::skill_1, '+');  // not a key one can choose
  EXPECT_EQ(s.key(KeyAction::skill_1), 'W');
  // A set drops repeats, so equal sizes mean that the swap and the refusal left every key unique.
  std::set<char> keys(s.keys.begin(), s.keys.end());
  EXPECT_EQ(keys.size(), s.keys.size()) << "no key does two things";
}

}  // namespace
}  // namespace ck::frontend
