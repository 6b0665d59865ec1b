// The wave bosses' skills as the window draws them: a player must be able to see the bullets,
// the breath, the slash and the fires to dodge them.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "defence/wave_director.hpp"
#include "engine/camera.hpp"
#include "engine/sprite.hpp"
#include "frontend/frontend_fixture.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/great_dragon.hpp"
#include "monsters/marshal.hpp"
#include "scene/default_scene.hpp"

namespace ck::frontend::testing {
namespace {

using engine::GameObject;
using engine::Vec2;

class BossRenderTest : public FrontendTest {
 protected:
  // Shows boss `index` beside the hero, who cannot fall, plays `seconds` and draws the frame.
  // With CK_BOSS_PICTURES set to a folder, the frame is also written there as a PNG.
  void fight_and_draw(engine::Scene& scene, int index, double seconds, const char* picture) {
    auto* hero = scene.find(scene_names::kHero)->get_component<人物属性>();
    GameObject& boss =
        *MonsterMangaer::instance->batch_boss_prefabs[static_cast<std::size_t>(index)];
    boss.set_world_position(hero->game_object().position2() + Vec2{2.5f, 1.5f});
    boss.set_active(true);
    for (double end = scene.time() + seconds; scene.time() < end;) {
      hero->p_extra_hp = 1e9f;
      hero->p_current_hp = 1e9f;
      scene.frame(1.0 / 60);
    }
    renderer_->draw(scene);
    if (const char* folder = std::getenv("CK_BOSS_PICTURES"))
      IMG_SavePNG(surface_, (std::string(folder) + "/" + picture + ".png").c_str());
  }
  int pixels_like(int r, int g, int b, int tolerance = 40) {
    return count({0, 0, kW, kH}, [=](Rgb p) {
      return std::abs(p.r - r) < tolerance && std::abs(p.g - g) < tolerance &&
             std::abs(p.b - b) < tolerance;
    });
  }
};

TEST_F(BossRenderTest, TheDragonsBreathAndBulletsStandOutFromTheGround) {
  engine::Scene scene(4);
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  CK_NEED_CJK_FONT(&scene);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  auto* dragon =
      MonsterMangaer::instance->batch_boss_prefabs[4]->get_component<巨龙_球形子弹技能>();
  dragon->技能CD_2 = 15;
  fight_and_draw(scene, 4, 2.3, "dragon");
  ASSERT_TRUE(dragon->火焰吐息->active_self());
  EXPECT_GT(pixels_like(255, 140, 38), 400);  // the flame's bright core
  EXPECT_GT(pixels_like(255, 191, 64), 20);   // the orange orbs of the dragon's fan
}

TEST_F(BossRenderTest, TheMarshalsSlashAndGroundFireAreDrawn) {
  engine::Scene scene(4);
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  CK_NEED_CJK_FONT(&scene);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  MonsterMangaer::instance->batch_boss_prefabs[5]
      ->get_component<魔王主帅_球形子弹技能>()
      ->技能CD_2 = 5;
  fight_and_draw(scene, 5, 2.2, "marshal");
  EXPECT_GT(pixels_like(217, 191, 255), 100);  // the pale violet slash
  EXPECT_GT(pixels_like(153, 64, 204), 60);    // the tongues of the black fire
}

// A beam is aimed before it harms: until its window opens it is drawn as a thin, fainter line of
// where it will strike, then whole; hidden and shown again, it warns again.
TEST_F(BossRenderTest, ABeamWarnsWhereItWillStrikeBeforeItIsDrawnWhole) {
  engine::Scene scene(4);
  scene.load(build_default_scene);
  scene.frame(1.0 / 60);
  CK_NEED_CJK_FONT(&scene);
  ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
  GameObject& hero = *scene.find(scene_names::kHero);
  engine::ObjectRef beam =
      scene.create("beam", {hero.position2().x + 4, hero.position2().y + 3, 0});
  beam->transform.scale = {8, 1.2f};
  auto& sprite = beam->add_component<engine::SpriteRenderer>();
  sprite.sprite = "skill_laser";
  sprite.color = {0, 1, 0, 1};
  sprite.sorting_order = 90;
  sprite.warning_seconds = 0.5f;
  auto green = [&] { return pixels_like(0, 255, 0, 60) + pixels_like(0, 140, 0, 60); };
  auto play = [&](double seconds) {
    for (double end = scene.time() + seconds; scene.time() < end;) {
      scene.frame(1.0 / 60);
      renderer_->draw(scene);
    }
  };
  renderer_->draw(scene);
  const int warning = green();
  play(0.6);
  const int whole = green();
  EXPECT_GT(warning, 0);
  EXPECT_GT(whole, 3 * warning) << "warning " << warning << ", whole " << whole;

  beam->set_active(false);
  play(0.1);
  beam->set_active(true);
  renderer_->draw(scene);
  EXPECT_LT(green(), whole / 3) << "shown again, it warns again";
}

}  // namespace
}  // namespace ck::frontend::testing
