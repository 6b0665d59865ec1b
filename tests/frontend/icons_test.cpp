#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/scratch_dir.hpp"
#include "frontend/sprites.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend::testing {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The RGBA of pixel (x, y).
std::array<int, 4> pixel(const Surface& s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::vector<std::uint8_t> alpha_mask(const Surface& s) {
  std::vector<std::uint8_t> mask;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) mask.push_back(pixel(s, x, y)[3] > 127);
  return mask;
}

bool same_pixels(const Surface& a, const Surface& b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (pixel(a, x, y) != pixel(b, x, y)) return false;
  return true;
}

// Puts the icon directory back for the tests that follow.
class IconsTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = icon_dir(); }
  void TearDown() override { set_icon_dir(before_); }
  std::filesystem::path before_;
};

TEST_F(IconsTest, AnIconIsDrawnAtAnySizeAndASpriteWithoutOneKeepsItsDrawnShape) {
  set_icon_dir({});
  ASSERT_FALSE(has_icon("monster_m1"));
  const Surface drawn_monster(draw_sprite_surface("monster_m1", 64, 64));
  const Surface drawn_coin(draw_sprite_surface("coin", 64, 64));

  // An icon covering the left half of its square.
  test::ScratchDir dir;
  std::ofstream(dir.path() / "monster_m1.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\" width=\"512\" "
         "height=\"512\"><path fill=\"#ffffff\" d=\"M0 0H256V512H0z\"/></svg>\n";
  set_icon_dir(dir.path());
  EXPECT_TRUE(has_icon("monster_m1"));
  EXPECT_FALSE(has_icon("coin"));
  for (int side : {24, 64, 200}) {
    SCOPED_TRACE(side);
    const Surface s(draw_sprite_surface("monster_m1", side, side));
    ASSERT_NE(s, nullptr);
    const int mid = side / 2;
    EXPECT_EQ(pixel(s, side / 4, mid), (std::array<int, 4>{255, 255, 255, 255})) << "the icon";
    EXPECT_EQ(pixel(s, side * 3 / 4, mid)[3], 0) << "nothing beyond it";
    // A dark rim just outside its edge keeps it apart from the ground.
    const auto rim = pixel(s, mid, mid);
    EXPECT_GT(rim[3], 127);
    EXPECT_LT(rim[0], 128);
  }
  // Not square: the icon keeps its shape, in the middle.
  const Surface wide(draw_sprite_surface("monster_m1", 80, 40));
  EXPECT_EQ(pixel(wide, 15, 20)[3], 0);
  EXPECT_EQ(pixel(wide, 30, 20)[3], 255);
  EXPECT_EQ(pixel(wide, 50, 20)[3], 0);

  const Surface coin(draw_sprite_surface("coin", 64, 64));
  EXPECT_TRUE(same_pixels(coin, drawn_coin)) << "no coin icon: the drawn coin";
  set_icon_dir(dir.path() / "missing");
  const Surface fallback(draw_sprite_surface("monster_m1", 64, 64));
  EXPECT_TRUE(same_pixels(fallback, drawn_monster)) << "no icon directory: the drawn monster";
}

// The icons the build wrote from the game-icons set, when the set was fetched.
TEST_F(IconsTest, TheMonstersAndTheBossesEachHaveAnIconOfTheirOwn) {
  set_icon_dir(default_icon_dir());
  if (!has_icon("monster_m1")) GTEST_SKIP() << "the game-icons set was not fetched";
  std::vector<std::string> sprites;
  for (int n = 1; n <= 30; ++n) sprites.push_back("monster_m" + std::to_string(n));
  for (const char* boss : kBossNames) sprites.push_back(std::string("boss_") + boss);
  std::vector<std::vector<std::uint8_t>> masks;
  for (const std::string& name : sprites) {
    ASSERT_TRUE(has_icon(name)) << name;
    const Surface s(draw_sprite_surface(name, 32, 32));
    ASSERT_NE(s, nullptr) << name;
    masks.push_back(alpha_mask(s));
  }
  // Told apart at a glance: any two silhouettes differ in at least a tenth of their pixels.
  for (std::size_t i = 0; i < masks.size(); ++i)
    for (std::size_t j = i + 1; j < masks.size(); ++j) {
      int differ = 0;
      for (std::size_t k = 0; k < masks[i].size(); ++k) differ += masks[i][k] != masks[j][k];
      EXPECT_GE(differ, 32 * 32 / 10) << sprites[i] << " and " << sprites[j];
    }
  for (const char* other :
       {"skill_storm", "skill_meteor", "skill_shockwave", "skill_rage", "skill_void_flame",
        "potion_red", "potion_blue", "coin", "soul", "point_skill", "boss_icon", "item"})
    EXPECT_TRUE(has_icon(other)) << other;
}

}  // namespace
}  // namespace ck::frontend::testing
