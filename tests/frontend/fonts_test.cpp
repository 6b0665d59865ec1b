/*
 * Checks that the chosen fonts cover the game's texts, that a setup without Chinese glyphs is
 * reported, and that one text can mix two fonts. choose_fonts turns a list of texts into a
 * FontChoice, and a FontSet built from that choice picks a font per character. The Latin-only test
 * changes the environment for its duration, which both the direct call and the child process see.
 * Tests skip when the fonts they need are not installed.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/fonts.hpp"
#include "frontend/frontend_fixture.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLatinDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// FONTCONFIG_FILE pointing at a configuration that knows only the Latin fonts, for the test's
// duration.
class LatinOnlyFontconfig {
 public:
  LatinOnlyFontconfig() {
    // The process id keeps two test processes running at once from sharing, and deleting, one
    // directory.
    dir_ = fs::temp_directory_path() / ("ck_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir_ / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "  <dir>" << kLatinDir << "</dir>\n  <cachedir>" << (dir_ / "cache").string()
        << "</cachedir>\n</fontconfig>\n";
    const char* old = std::getenv("FONTCONFIG_FILE");
    // Copied, because setenv below may invalidate the pointer that getenv returned.
    if (old) old_ = old;
    setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
  }
  ~LatinOnlyFontconfig() {
    if (old_.empty())
      unsetenv("FONTCONFIG_FILE");
    else
      setenv("FONTCONFIG_FILE", old_.c_str(), 1);
    // The error_code overload does not throw; an exception leaving a destructor would end the
    // process.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
  std::string old_;
};

// Runs the headless program through the shell and appends its standard output and standard error
// to output. Returns the exit code, or -1 when the pipe cannot be opened or the shell did not exit
// normally.
int run(const std::string& args, std::string& output) {
  std::string cmd = std::string(CK_HEADLESS_EXE) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) output += buf;
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FontsTest : public FrontendTest {};

TEST_F(FontsTest, TheChosenFontsCoverEveryTextOfTheGame) {
  engine::Scene scene;
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  std::vector<std::string> texts = game_texts(&scene);
  ASSERT_GT(texts.size(), 60u) << "the labels of hidden panels count too";
  CK_NEED_CJK_FONT(&scene);
  for (const std::string& t : texts)
    for (char32_t c : code_points(t)) {
      // Control characters, the space and the ideographic space have no ink, so a font need not
      // provide them.
      if (c <= 0x20 || c == 0x3000) continue;
      int which = fonts_->font_for(c, 24);
      TTF_Font* f = fonts_->get(which, 24);
      ASSERT_NE(f, nullptr);
      EXPECT_TRUE(TTF_GlyphIsProvided32(f, c))
          << "U+" << std::hex << static_cast<int>(c) << " in " << t;
    }
}

TEST_F(FontsTest, ALatinOnlySetupIsReportedWithThePackageToInstall) {
  if (!fs::exists(kLatinDir)) GTEST_SKIP() << "no DejaVu fonts to build a Latin-only setup";
  // Must exist before choose_fonts runs; the child started by run inherits the variable too.
  LatinOnlyFontconfig latin;
  FontChoice choice = choose_fonts(game_texts(nullptr));
  EXPECT_FALSE(choice.ok());
  EXPECT_NE(choice.error.find(kFontPackage), std::string::npos) << choice.error;

  // The game itself says so and stops, instead of drawing boxes.
  std::string out;
  fs::path png = latin.dir() / "never.png";
  EXPECT_EQ(run("--screenshot " + png.string() + " --after 0", out), 3) << out;
  EXPECT_NE(out.find(kFontPackage), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(FontsTest, AFontGivenByHandMustHaveTheGamesCharacters) {
  if (!fs::exists(kLatinFont)) GTEST_SKIP() << "no DejaVu Sans";
  FontChoice latin = choose_fonts(game_texts(nullptr), kLatinFont);
  EXPECT_FALSE(latin.ok());
  EXPECT_NE(latin.error.find(kFontPackage), std::string::npos);
  FontChoice missing = choose_fonts(game_texts(nullptr), "/nonexistent/font.ttf");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST_F(FontsTest, AGlyphTheMainFontLacksComesFromTheFallback) {
  if (!fs::exists(kLatinFont)) GTEST_SKIP() << "no DejaVu Sans";
  FontChoice cjk = choose_fonts(game_texts(nullptr));
  if (!cjk.ok()) GTEST_SKIP() << "no CJK font installed";
  FontChoice mixed;
  mixed.main = {kLatinFont, 0, "DejaVu Sans"};
  mixed.fallbacks.push_back(cjk.main);
  FontSet fonts(mixed);
  // Index 0 is the main font and 1 the first fallback.
  EXPECT_EQ(fonts.font_for('A', 30), 0);
  EXPECT_EQ(fonts.font_for(U'水', 30), 1);
  SDL_Surface* s = render_runs(fonts, {engine::TextRun{"A水", {1, 1, 1, 1}, false, false, {}}}, 40,
                               1, 0, engine::TextAlign::middle_left);
  ASSERT_NE(s, nullptr);
  // Both halves have ink: the Chinese character is drawn, not left out.
  int left = 0, right = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // pitch counts bytes, so it is divided by the 4 bytes of a pixel to index 32-bit values; the
      // top byte is alpha.
      std::uint32_t p = static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
      // The letter is narrower than the Chinese character, so the split is at a third: at a width
      // of 60, columns 0 to 19 count as left.
      if ((p >> 24) > 128) (x < s->w / 3 ? left : right)++;
    }
  SDL_FreeSurface(s);
  EXPECT_GT(left, 20);
  EXPECT_GT(right, 100);
}

TEST(FontText, CodePointsDecodeUtf8AndSkipBrokenBytes) {
  EXPECT_EQ(code_points("a水"), (std::vector<char32_t>{U'a', U'水'}));
  EXPECT_EQ(code_points("\xE6\xB0"), std::vector<char32_t>{});  // cut short
  EXPECT_EQ(code_points("\xFFz"), (std::vector<char32_t>{U'z'}));
  EXPECT_EQ(code_points("😀"), (std::vector<char32_t>{U'😀'}));
}

}  // namespace
}  // namespace ck::frontend::testing
