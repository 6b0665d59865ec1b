// The game in a real window: the executable runs under a virtual X server (Xvfb) and is driven
// with synthetic input (xdotool), as a player would: it walks into an NPC, presses where panels
// lie over HUD buttons, pauses, asks to quit and takes it back, changes a setting, ends a run and
// restarts, and quits. The pictures are the game's own screenshots (F12); the settings are read
// from the store it writes. Without Xvfb or xdotool (scripts/setup.sh installs both), or where no
// X server starts, the test is skipped with one line.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/player_settings.hpp"
#include "engine/preferences.hpp"
#include "engine/presentation.hpp"
#include "engine/scratch_dir.hpp"
#include "engine/ui.hpp"
#include "frontend/renderer.hpp"
#include "scene/default_scene.hpp"

extern char** environ;

namespace ck::frontend {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using namespace std::chrono_literals;

std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= all.size();) {
    std::size_t end = all.find(':', at);
    if (end == std::string::npos) end = all.size();
    fs::path candidate = fs::path(all.substr(at, end - at)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return {};
}

// Starts `args` with its output in `log` (or thrown away); the child's pid, or -1.
pid_t spawn(const std::vector<std::string>& args, const std::string& log = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to `limit` for the child to end; its exit status, or -1 while it still runs.
int wait_for(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    if (std::chrono::steady_clock::now() >= until) return -1;
    std::this_thread::sleep_for(20ms);
  }
}

void stop(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  if (wait_for(pid, 3000ms) < 0) {
    ::kill(pid, SIGKILL);
    wait_for(pid, 3000ms);
  }
  pid = -1;
}

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

struct Shot {
  SDL_Surface* s = nullptr;
  ~Shot() {
    if (s) SDL_FreeSurface(s);
  }
  SDL_Color at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
  }
  // The share of the rectangle's pixels within `tolerance` of the colour.
  float share(engine::Rect r, SDL_Color c, int tolerance = 8) const {
    int n = 0, in = 0;
    for (int y = std::max(0, static_cast<int>(r.min.y) + 2);
         y < std::min(s->h, static_cast<int>(r.max.y) - 2); ++y)
      for (int x = std::max(0, static_cast<int>(r.min.x) + 2);
           x < std::min(s->w, static_cast<int>(r.max.x) - 2); ++x) {
        SDL_Color p = at(x, y);
        ++n;
        in += std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
              std::abs(p.b - c.b) <= tolerance;
      }
    return n ? static_cast<float>(in) / static_cast<float>(n) : 0.0f;
  }
};

class RealWindowTest : public ::testing::Test {
 protected:
  static constexpr int kScreenW = 1280, kScreenH = 720;
  int w_ = 1280, h_ = 720;  // the game's window

  void SetUp() override {
    if (find_program("Xvfb").empty() || find_program("xdotool").empty())
      GTEST_SKIP() << "no Xvfb or xdotool (scripts/setup.sh installs them): no real window here";
    for (int n = 140; n < 200 && xvfb_ < 0; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
          fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      display_ = ":" + std::to_string(n);
      xvfb_ = spawn({find_program("Xvfb"), display_, "-screen", "0",
                     std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24", "-nolisten",
                     "tcp"});
      for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i) {
        if (wait_for(xvfb_, 50ms) >= 0) xvfb_ = -1;
        if (xvfb_ < 0) break;
      }
      if (xvfb_ > 0 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) stop(xvfb_);
      // Two tests starting at once may both pick this display: the socket then belongs to the
      // server whose process id the lock file holds, and the other one tries the next display.
      if (xvfb_ > 0 && lock_holder(n) != xvfb_) stop(xvfb_);
    }
    if (xvfb_ < 0) GTEST_SKIP() << "no X server could be started (Xvfb): no real window here";
    ::setenv("DISPLAY", display_.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Under the sanitizers the X client libraries (D-Bus, the GL driver) keep what they
    // allocated until the process ends, which the leak check would report as the game's own
    // leaks and as a failed exit; every other check stays on.
    // The last of an option in ASAN_OPTIONS is the one that holds.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    launch();
    ASSERT_FALSE(window_.empty()) << "no game window within 20 s; its log: " << log();
    // The layout the window shows, computed here from the same scene at the same size.
    scene_.load(build_default_scene);
    scene_.frame(1.0 / 60);
    follow_hero(scene_, w_, h_);
  }
  void TearDown() override {
    stop(game_);
    stop(xvfb_);
    // A failed run leaves its pictures and the game's log for a look.
    if (HasFailure() && fs::exists(dir_.path())) {
      const fs::path kept = fs::temp_directory_path() / "crystalkeep-real-window";
      std::error_code ec;
      fs::remove_all(kept, ec);
      fs::copy(dir_.path(), kept, fs::copy_options::recursive, ec);
      std::cerr << "crystalkeep: the real window's screenshots and log: " << kept.string() << "\n";
    }
  }

  // The process id written in display n's lock file (-1: none).
  static pid_t lock_holder(int n) {
    std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
    long pid = -1;
    return lock >> pid ? static_cast<pid_t>(pid) : -1;
  }
  void launch() {
    game_ = spawn({CK_HEADLESS_EXE, "--config-dir", dir_.path().string(), "--seed", "1", "--size",
                   std::to_string(w_) + "x" + std::to_string(h_)},
                  (dir_.path() / "game.log").string());
    window_.clear();
    for (int i = 0; i < 200 && window_.empty(); ++i) {
      std::this_thread::sleep_for(100ms);
      window_ = game_window();
    }
    if (!window_.empty()) xdo("windowfocus " + window_);
  }
  // The game's window: of the mapped windows of its class, the one of the size asked for (the
  // first found could be another window of the game's own, whose origin the clicks would miss).
  std::string game_window() const {
    const std::string ids =
        output_of("xdotool search --onlyvisible --class crystalkeep 2>/dev/null");
    const std::string size = std::to_string(w_) + "x" + std::to_string(h_);
    std::string first;
    for (std::size_t at = 0; at < ids.size();) {
      const std::size_t end = std::min(ids.find('\n', at), ids.size());
      const std::string id = ids.substr(at, end - at);
      at = end + 1;
      if (id.empty()) continue;
      if (first.empty()) first = id;
      if (output_of("xdotool getwindowgeometry " + id + " 2>/dev/null").find(size) !=
          std::string::npos)
        return id;
    }
    return first;
  }
  std::string log() const {
    return output_of("cat '" + (dir_.path() / "game.log").string() + "' 2>/dev/null");
  }
  void xdo(const std::string& args) {
    std::system(("xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  // The widget's rectangle in the window's pixels.
  engine::Rect rect(const char* name) {
    auto& canvas = *scene_.find(scene_names::kCanvas)->get_component<engine::Canvas>();
    engine::Rect r = scene_.find(name)->get_component<engine::UiRect>()->screen_rect(canvas);
    return {canvas.canvas_to_window({r.min.x, r.max.y}),
            canvas.canvas_to_window({r.max.x, r.min.y})};
  }
  void click_at(Vec2 p) {
    xdo("mousemove --window " + window_ + " " + std::to_string(static_cast<int>(p.x)) + " " +
        std::to_string(static_cast<int>(p.y)) + " click 1");
    std::this_thread::sleep_for(150ms);
    // Off every widget, so that no hover look changes the picture.
    xdo("mousemove --window " + window_ + " 4 400");
    std::this_thread::sleep_for(100ms);
  }
  void click(const char* name) { click_at(rect(name).center()); }
  // Presses `name` until `then` shows: a game slowed by a loaded machine or a sanitizer may take
  // a while to answer, or miss a press made while it was still busy with the one before.
  bool press_until(const char* name, const char* then) {
    for (int tries = 0; tries < 3; ++tries) {
      click(name);
      for (const auto until = std::chrono::steady_clock::now() + 4s;
           std::chrono::steady_clock::now() < until;)
        if (shown(shot(), then)) return true;
    }
    return false;
  }
  // Presses `name` until it no longer shows (its page closed), as press_until does.
  bool press_until_gone(const char* name) {
    for (int tries = 0; tries < 3; ++tries) {
      click(name);
      if (eventually([&] { return !shown(shot(), name); }, 4000ms)) return true;
    }
    return false;
  }
  // Waits up to `limit` for `done` to hold.
  template <class Done>
  static bool eventually(Done done, std::chrono::milliseconds limit = 5000ms) {
    for (const auto until = std::chrono::steady_clock::now() + limit;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(100ms);
    }
  }
  void key(const char* k) {
    xdo(std::string("key ") + k);
    std::this_thread::sleep_for(150ms);
  }
  // The game's own screenshot of what the window shows now. A game still starting up under a
  // loaded machine may miss the key (its window not yet taking focus): the key is pressed again,
  // and the newest picture the game reports is the one taken.
  Shot shot() {
    Shot s;
    const int before = shots_;
    for (int press = 0; press < 3 && !s.s; ++press) {
      if (press > 0) xdo("windowfocus " + window_);
      xdo("key F12");
      for (int i = 0; i < 60 && !s.s; ++i) {
        std::this_thread::sleep_for(50ms);
        // The game names each picture in its log once the file is written whole.
        const int newest = newest_shot_in_log();
        if (newest <= before) continue;
        if (SDL_Surface* loaded = IMG_Load(shot_file(newest).c_str())) {
          s.s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(loaded);
          shots_ = newest;
        }
      }
    }
    EXPECT_NE(s.s, nullptr) << "no screenshot after " << shot_file(before)
                            << "; the game's log: " << log();
    return s;
  }
  fs::path shot_file(int n) const {
    char name[64];
    std::snprintf(name, sizeof name, "crystalkeep-%04d.png", n);
    return dir_.path() / "screenshots" / name;
  }
  // The number of the latest screenshot the game's log names (0: none yet).
  int newest_shot_in_log() const {
    const std::string text = log();
    static constexpr std::string_view kStem = "crystalkeep-";
    int newest = 0;
    for (std::size_t at = text.find(kStem); at != std::string::npos;
         at = text.find(kStem, at + 1)) {
      const std::size_t digits = at + kStem.size();
      if (digits + 8 > text.size() || text.compare(digits + 4, 4, ".png") != 0) continue;
      int n = 0;
      bool number = true;
      for (std::size_t k = digits; k < digits + 4; ++k) {
        number = number && text[k] >= '0' && text[k] <= '9';
        n = n * 10 + (text[k] - '0');
      }
      if (number) newest = std::max(newest, n);
    }
    return newest;
  }
  // The share of the rectangle's pixels that differ between two pictures.
  static float changed(const Shot& a, const Shot& b, engine::Rect r) {
    if (!a.s || !b.s) return -1.0f;
    int n = 0, differ = 0;
    for (int y = std::max(0, static_cast<int>(r.min.y));
         y < std::min(a.s->h, static_cast<int>(r.max.y)); ++y)
      for (int x = std::max(0, static_cast<int>(r.min.x));
           x < std::min(a.s->w, static_cast<int>(r.max.x)); ++x) {
        const SDL_Color p = a.at(x, y), q = b.at(x, y);
        ++n;
        differ += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    return n ? static_cast<float>(differ) / static_cast<float>(n) : -1.0f;
  }
  // A button drawn in its own colour, undimmed and unhidden, over most of its face.
  bool shown(const Shot& s, const char* button) {
    return s.s && s.share(rect(button), kButton) > 0.4f;
  }
  // The same test on the button's left end only (where no button of the page under it lies).
  bool left_end_shown(const Shot& s, const char* button) {
    engine::Rect r = rect(button);
    r.max.x = r.min.x + (r.max.x - r.min.x) * 0.3f;
    return s.s && s.share(r, kButton) > 0.4f;
  }
  engine::PlayerSettings stored() {
    engine::PreferencesOptions quiet;
    quiet.report = [](const std::string&) {};
    return engine::load_settings(engine::Preferences::open(dir_.path(), quiet), nullptr);
  }

  static constexpr SDL_Color kButton{64, 89, 153, 255};  // the town's button colour
  test::ScratchDir dir_;
  std::string display_;
  pid_t xvfb_ = -1, game_ = -1;
  std::string window_;
  int shots_ = 0;
  engine::Scene scene_;
};

TEST_F(RealWindowTest, APlayerWalksInPressesOverTheHudPausesChangesASettingRestartsAndQuits) {
  using namespace scene_names;
  // The potions' counts, in the top right corner of their buttons: light pixels of the digits.
  auto counts = [&](const Shot& s) {
    std::vector<float> out;
    for (const char* b : kDrinkPotionButtons) {
      engine::Rect r = rect(b);
      r.min.x = r.max.x - (r.max.x - r.min.x) * 0.4f;
      r.max.y = r.min.y + (r.max.y - r.min.y) * 0.35f;
      out.push_back(s.s ? s.share(r, {255, 255, 255, 255}, 60) : -1.0f);
    }
    return out;
  };
  std::vector<float> counts_at_start;
  {
    SCOPED_TRACE("the start page");
    Shot s = shot();
    ASSERT_TRUE(shown(s, kStartButton)) << log();
    // The start page holds the game: the first wave's countdown stands still behind it, and runs
    // once the run has begun.
    const engine::Rect countdown = rect("倒计时");
    std::this_thread::sleep_for(1500ms);
    Shot held = shot();
    EXPECT_EQ(changed(s, held, countdown), 0.0f) << "the countdown ran on the start page";
    ASSERT_TRUE(press_until_gone(kStartButton))
        << "the start page stayed; the game's log: " << log();
    Shot started = shot();
    counts_at_start = counts(started);
    std::this_thread::sleep_for(1500ms);
    EXPECT_GT(changed(started, shot(), countdown), 0.0f) << "the countdown stood still in the run";
  }
  const auto run_began = std::chrono::steady_clock::now();
  {
    SCOPED_TRACE("walking into the flower spirit opens her panel");
    // From the hero's start, right to her column, then down to her.
    xdo("keydown d");
    std::this_thread::sleep_for(900ms);
    xdo("keyup d");
    xdo("keydown s");
    bool open = false;
    const auto until = std::chrono::steady_clock::now() + 8s;
    while (!open && std::chrono::steady_clock::now() < until)
      open = shown(shot(), close_button(kFlowerSpiritPanel).c_str());
    xdo("keyup s");
    ASSERT_TRUE(open) << "her panel did not open";
  }
  {
    SCOPED_TRACE("a press on the panel where HUD buttons lie under it");
    const engine::Rect panel = rect(kFlowerSpiritPanel);
    int tried = 0;
    for (const char* hud : {kPauseButton, kHeroDetailsButton, kSkillMasterShortcut, kHomeButton,
                            kDrinkPotionButtons[0], kDrinkPotionButtons[1]}) {
      const engine::Rect b = rect(hud);
      const engine::Rect overlap{{std::max(b.min.x, panel.min.x), std::max(b.min.y, panel.min.y)},
                                 {std::min(b.max.x, panel.max.x), std::min(b.max.y, panel.max.y)}};
      if (overlap.max.x - overlap.min.x < 6 || overlap.max.y - overlap.min.y < 6) continue;
      ++tried;
      click_at(overlap.center());
    }
    EXPECT_GT(tried, 0) << "no HUD button lies under the panel at this size";
    Shot s = shot();
    EXPECT_TRUE(shown(s, close_button(kFlowerSpiritPanel).c_str())) << "the panel stays";
    EXPECT_FALSE(shown(s, kResumeButton)) << "the pause button under the panel did not answer";
    key("Escape");
    Shot closed = shot();
    EXPECT_FALSE(shown(closed, close_button(kFlowerSpiritPanel).c_str())) << "Escape closes it";
    const std::vector<float> now = counts(closed);
    for (std::size_t i = 0; i < now.size(); ++i)
      EXPECT_NEAR(now[i], counts_at_start[i], 0.02f) << "no potion was drunk under the panel";
  }
  {
    SCOPED_TRACE("pause, ask to quit, and take it back");
    click(kPauseButton);
    Shot paused = shot();
    ASSERT_TRUE(shown(paused, kResumeButton));
    click(kPauseQuitButton);
    Shot asked = shot();
    EXPECT_TRUE(left_end_shown(asked, kConfirmQuitButton))
        << "the question lies over the pause menu";
    EXPECT_FALSE(shown(asked, kResumeButton)) << "the menu is dimmed under it";
    const std::string no = std::string(kConfirmQuit) + kCancelButtonSuffix;
    key("Tab");
    key("Tab");
    key("Tab");
    EXPECT_TRUE(shown(shot(), kConfirmQuitButton)) << "Tab stays on the question";
    click(no.c_str());
    Shot back = shot();
    EXPECT_FALSE(left_end_shown(back, kConfirmQuitButton));
    EXPECT_TRUE(shown(back, kResumeButton)) << "the pause menu is still there";
  }
  int volume = 0;
  {
    SCOPED_TRACE("the music volume, changed on the settings page, is stored");
    click(kOpenSettingsButton);
    const engine::Rect slider = rect(kMusicVolumeSlider);
    click_at({slider.min.x + (slider.max.x - slider.min.x) * 0.2f, slider.center().y});
    volume = stored().music_volume;
    EXPECT_NEAR(volume, 20, 3) << "stored when the pointer lets go";
    key("Escape");
    key("Escape");
    EXPECT_FALSE(shown(shot(), kResumeButton)) << "back in the game";
  }
  {
    SCOPED_TRACE("the crystal blown up after the first wave; the run restarts");
    // The self-destruct is refused during the first wave: wait for the second.
    std::this_thread::sleep_for(
        std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(
                          run_began + 24s - std::chrono::steady_clock::now())));
    bool over = false;
    for (int i = 0; i < 10 && !over; ++i) {
      click(kHeroDetailsButton);
      click(kPanelButtons[3]);
      click(kSelfDestructButton);
      click(kConfirmSelfDestructButton);
      std::this_thread::sleep_for(300ms);
      over = shown(shot(), kContinueButton);
      if (!over) {
        key("Escape");
        std::this_thread::sleep_for(1500ms);
      }
    }
    ASSERT_TRUE(over) << "no game-over page";
    click(kContinueButton);
    EXPECT_TRUE(shown(shot(), kStartButton)) << "a new run, at its start page";
    EXPECT_EQ(stored().music_volume, volume) << "the restart kept the player's volume";
  }
  {
    SCOPED_TRACE("quitting from the pause menu");
    click(kStartButton);
    click(kPauseButton);
    click(kPauseQuitButton);
    click(kConfirmQuitButton);
    EXPECT_EQ(wait_for(game_, 5000ms), 0) << "the game quits at once; its log: " << log();
    game_ = -1;
    EXPECT_EQ(stored().music_volume, volume);
  }
}

// The smallest window the game is made for.
class SmallRealWindowTest : public RealWindowTest {
 protected:
  SmallRealWindowTest() {
    w_ = 800;
    h_ = 600;
  }
};

TEST_F(SmallRealWindowTest, AKeyChosenOnTheSettingsPageOfASmallWindowTakesOverAndIsKept) {
  using namespace scene_names;
  const std::string red = key_button(engine::KeyAction::health_potion);
  {
    SCOPED_TRACE("the start page and the settings page lie whole in the window");
    Shot s = shot();
    ASSERT_TRUE(s.s && s.s->w == w_ && s.s->h == h_) << "a window of 800 x 600";
    ASSERT_TRUE(shown(s, kStartButton)) << log();
    ASSERT_TRUE(press_until(kStartButton, kPauseButton)) << log();
    ASSERT_TRUE(press_until(kPauseButton, kOpenSettingsButton)) << log();
    const std::string cancel = std::string(kSettingsPage) + kCancelButtonSuffix;
    ASSERT_TRUE(press_until(kOpenSettingsButton, cancel.c_str())) << log();
    Shot page = shot();
    for (const std::string& b : {red, key_button(engine::KeyAction::right),
                                 std::string(kSettingsPage) + kCancelButtonSuffix})
      EXPECT_TRUE(shown(page, b.c_str())) << b;
  }
  {
    SCOPED_TRACE("the red crystal's key becomes K");
    click(red.c_str());
    key("k");
    EXPECT_TRUE(eventually([&] { return stored().key(engine::KeyAction::health_potion) == 'K'; }))
        << "stored at once";
    key("Escape");
    key("Escape");
    ASSERT_TRUE(eventually([&] { return !shown(shot(), kResumeButton); })) << "back in the game";
  }
  {
    SCOPED_TRACE("Q no longer drinks; K does");
    engine::Rect count = rect(kDrinkPotionButtons[0]);
    count.min.x = count.max.x - (count.max.x - count.min.x) * 0.4f;
    count.max.y = count.min.y + (count.max.y - count.min.y) * 0.35f;
    Shot before = shot();
    key("q");
    Shot after_q = shot();
    EXPECT_EQ(changed(before, after_q, count), 0.0f) << "Q drank a red crystal";
    key("k");
    EXPECT_TRUE(eventually([&] { return changed(after_q, shot(), count) > 0.0f; }))
        << "K did not drink one";
  }
  {
    SCOPED_TRACE("the next game keeps the key");
    ASSERT_TRUE(press_until(kPauseButton, kPauseQuitButton)) << log();
    ASSERT_TRUE(press_until(kPauseQuitButton, kConfirmQuitButton)) << log();
    click(kConfirmQuitButton);
    EXPECT_EQ(wait_for(game_, 15000ms), 0) << log();
    game_ = -1;
    EXPECT_EQ(stored().key(engine::KeyAction::health_potion), 'K');
    EXPECT_EQ(stored().key(engine::KeyAction::skill_1), '1');
  }
}

}  // namespace
}  // namespace ck::frontend
