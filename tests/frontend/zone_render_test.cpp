// The forest and a lair as the window draws them: their grounds, their bosses and the bosses'
// volleys must stand out for a player to fight there.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frontend/frontend_fixture.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "world/forest_manager.hpp"

namespace ck::frontend::testing {
namespace {

using engine::GameObject;
using engine::Vec2;

class ZoneRenderTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    hero = scene.find(scene_names::kHero)->get_component<人物属性>();
  }
  // Takes the mage guild's teleport `button`, stands the hero `offset` from `near`, plays
  // `seconds` with a hero who cannot fall, and draws the frame (also as a PNG into the folder
  // CK_ZONE_PICTURES names, if set).
  void visit_and_draw(const char* button, const char* near, Vec2 offset, double seconds,
                      const char* picture) {
    scene.find(scene_names::kMageGuildPanel)->set_active(true);
    ASSERT_TRUE(click_button(scene, button));
    hero->game_object().set_world_position(scene.find(near)->position2() + offset);
    for (double end = scene.time() + seconds; scene.time() < end;) {
      hero->p_extra_hp = 1e9f;
      hero->p_current_hp = 1e9f;
      scene.frame(1.0 / 60);
    }
    renderer_->draw(scene);
    if (const char* folder = std::getenv("CK_ZONE_PICTURES"))
      IMG_SavePNG(surface_, (std::string(folder) + "/" + picture + ".png").c_str());
  }
  int pixels_like(int r, int g, int b, int tolerance = 40) {
    return count({0, 0, kW, kH}, [=](Rgb p) {
      return std::abs(p.r - r) < tolerance && std::abs(p.g - g) < tolerance &&
             std::abs(p.b - b) < tolerance;
    });
  }
  engine::Scene scene{4};
  人物属性* hero = nullptr;
};

TEST_F(ZoneRenderTest, ThePeacocksBurstAndItsGreenVolleysAreDrawn) {
  CK_NEED_CJK_FONT(&scene);
  visit_and_draw(scene_names::kForestButton, scene_names::kForestBossSpawns[0], {4, 0}, 6.3,
                 "forest");
  EXPECT_GT(pixels_like(77, 204, 255, 30), 40);  // the burst under the hero's feet
  EXPECT_GT(pixels_like(140, 255, 140), 20);     // the forest's green orbs
}

TEST_F(ZoneRenderTest, TheRuinsDragonAndItsOrangeRingsAreDrawn) {
  CK_NEED_CJK_FONT(&scene);
  visit_and_draw(scene_names::kLairButtons[0], scene_names::kAncientRuinsBossSpawn, {4, 0}, 4.3,
                 "ruins");
  EXPECT_GT(pixels_like(51, 179, 153), 300);  // the dragon's teal
  EXPECT_GT(pixels_like(255, 115, 51), 20);   // the lairs' orange orbs
}

}  // namespace
}  // namespace ck::frontend::testing
