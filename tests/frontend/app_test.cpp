/*
 * Runs the program at CK_HEADLESS_EXE as a child process and judges it by its exit code, its
 * printed text and the PNG it writes. Command lines go through run(), and tests that need a folder
 * take a TempDir that lives as long as the test body. Exit code 3 from a screenshot run means that
 * no CJK font is installed, so those tests skip instead of failing. The last test starts no
 * process and calls the path helpers directly.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frontend/app.hpp"

namespace ck::frontend {
namespace {

namespace fs = std::filesystem;

// The prefix is joined straight onto the program's path, so it must end in a space. Standard error
// is merged into the output, which is appended to and not cleared first. The result is -1 when the
// pipe cannot be opened or the shell does not exit normally.
int run(const std::string& args, std::string& output, const std::string& prefix = {}) {
  std::string cmd = prefix + std::string(CK_HEADLESS_EXE) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) output += buf;
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TempDir {
  // Named after the process, so two of these alive at once in one process would share a folder,
  // and the first to go would empty it for both.
  fs::path path = fs::temp_directory_path() / ("ck_app_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() {
    // The overload with an error code reports a failed removal without throwing, since an
    // exception leaving a destructor ends the process.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

TEST(App, TheScreenshotModeWritesTheFrameAsPng) {
  TempDir dir;
  fs::path png = dir.path / "shot.png";
  std::string out;
  int rc = run("--screenshot " + png.string() + " --after 2 --autoplay", out);
  if (rc == 3) GTEST_SKIP() << "no CJK font installed: " << out;
  ASSERT_EQ(rc, 0) << out;
  SDL_Surface* s = IMG_Load(png.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  SDL_FreeSurface(s);
}

TEST(App, AScreenshotSaysOneLineOfItsOwnWhateverTheVideoDriverAndRuntimeFolder) {
  TempDir dir;
  const fs::path png = dir.path / "quiet.png";
  for (const char* env : {"env -u XDG_RUNTIME_DIR ",
                          "env -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=w-0 ",
                          "env XDG_RUNTIME_DIR=/nonexistent-crystalkeep SDL_VIDEODRIVER=x11 "}) {
    std::string out;
    const int rc = run("--screenshot " + png.string() + " --after 0", out, env);
    if (rc == 3) GTEST_SKIP() << "no CJK font installed: " << out;
    EXPECT_EQ(rc, 0) << env << "\n" << out;
    // The whole output must match, so a single extra warning on either stream fails the test.
    EXPECT_EQ(out, "crystalkeep: wrote " + png.string() + " at 0 s of game time\n") << env;
  }
}

TEST(App, AScreenshotAskedForPastTheEndOfTheRunIsTakenAtTheEnd) {
  // Game time stops at game over: without autoplay the idle hero, and the careless autopilot's,
  // lose the crystal after about 590 s.
  TempDir dir;
  for (const char* args :
       {"--after 700", "--after 100000 --autoplay --autoplay-profile careless"}) {
    fs::path png = dir.path / "end.png";
    std::string out;
    // A guard against a run that never ends, loose enough for a sanitizer build on a busy
    // machine; the test's own time limit still holds.
    int rc = run("--screenshot " + png.string() + " " + args, out, "timeout -k 10 540 ");
    if (rc == 3) GTEST_SKIP() << "no CJK font installed: " << out;
    ASSERT_EQ(rc, 0) << args << "\n" << out;
    EXPECT_NE(out.find("the run ended at"), std::string::npos) << args << "\n" << out;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << args << ": " << IMG_GetError();
    SDL_FreeSurface(s);
    // Both passes use the same name; without this the second could load the first one's picture.
    fs::remove(png);
  }
}

TEST(App, ScreenshotFlagsGoTogether) {
  std::string out;
  EXPECT_EQ(run("--screenshot x.png", out), 2) << out;
  EXPECT_NE(out.find("after"), std::string::npos) << out;
}

TEST(App, TheIconIsDrawnByTheGame) {
  TempDir dir;
  fs::path png = dir.path / "icon.png";
  std::string out;
  ASSERT_EQ(run("--write-icon " + png.string(), out), 0) << out;
  SDL_Surface* s = IMG_Load(png.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 256);
  SDL_FreeSurface(s);
}

TEST(App, WithoutADisplayTheGameSaysSoAndPlaysTheHeadlessDemo) {
  std::string out;
  EXPECT_EQ(run("--seconds 1", out, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "), 0);
  EXPECT_NE(out.find("no display"), std::string::npos) << out;
  EXPECT_NE(out.find("\"outcome\""), std::string::npos) << out;
}

TEST(App, ScreenshotsAreNumberedWithoutOverwriting) {
  TempDir dir;
  fs::path first = next_screenshot_path(dir.path / "shots");
  EXPECT_EQ(first.filename(), "crystalkeep-0001.png");
  // An empty file is enough to take number 0001.
  std::FILE* f = std::fopen(first.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(next_screenshot_path(dir.path / "shots").filename(), "crystalkeep-0002.png");
  EXPECT_EQ(preferences_dir(dir.path), dir.path);
}

}  // namespace
}  // namespace ck::frontend
