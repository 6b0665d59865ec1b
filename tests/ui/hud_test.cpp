// The hero's status display and the hero-details panel's open and close buttons.
#include <gtest/gtest.h>

#include <string>

#include "defence/wave_director.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "ui/hero_details.hpp"
#include "ui/player_ui_info.hpp"

namespace ck {
namespace {

using engine::ObjectRef;
using engine::Scene;
using engine::Slider;
using engine::Text;

// The hero, a wave director that only holds its numbers, and the status display with its bars
// and labels. Frames of 0 s run the display without fixed steps, so the hero's numbers set by a
// test stay as they are.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = &scene.create("玩家")->add_component<人物属性>();
    director = &scene.create("MonsterMangaer")->add_component<MonsterMangaer>();
    director->set_enabled(false);
    details = scene.create("人物详情面板");
    details->set_active(false);
    info = &scene.create("HUD")->add_component<Player_Ui_Info>();
    info->人物详情面板 = details;
    info->s_hp = slider("s_hp");
    info->s_mp = slider("s_mp");
    info->s_exp = slider("s_exp");
    info->t_hp = text("t_hp");
    info->t_mp = text("t_mp");
    info->t_lv = text("t_lv");
    info->t_batch = text("t_batch");
    info->倒计时 = text("倒计时");
    scene.frame(Scene::kFixedStep);  // the hero starts
  }
  engine::Ref<Slider> slider(const char* name) {
    return engine::ref_of(scene.create(name)->add_component<Slider>());
  }
  engine::Ref<Text> text(const char* name) {
    return engine::ref_of(scene.create(name)->add_component<Text>());
  }
  void refresh() { scene.frame(0); }

  Scene scene;
  人物属性* hero = nullptr;
  MonsterMangaer* director = nullptr;
  ObjectRef details;
  Player_Ui_Info* info = nullptr;
};

TEST_F(HudTest, BarsAndLabelsFollowTheHero) {
  hero->p_lv = 7;
  hero->p_exp = 3;
  hero->p_current_hp = 57.5f;
  hero->p_maxhp = 230;
  hero->p_current_mp = 0;
  hero->p_maxmp = 40;
  refresh();
  EXPECT_FLOAT_EQ(info->s_exp->value(), 3.0f / 7.0f);  // 3 of the 7 needed
  EXPECT_FLOAT_EQ(info->s_hp->normalized(), 0.25f);
  EXPECT_FLOAT_EQ(info->s_mp->value(), 0.0f);
  EXPECT_EQ(info->t_hp->text(), "57.5/230");
  EXPECT_EQ(info->t_mp->text(), "0/40");
  EXPECT_EQ(info->t_lv->text(), "LV.7");

  // Every frame: the next frame shows the new numbers.
  hero->p_current_mp = 40;
  hero->p_lv = 8;
  refresh();
  EXPECT_FLOAT_EQ(info->s_mp->value(), 1.0f);
  EXPECT_EQ(info->t_mp->text(), "40/40");
  EXPECT_EQ(info->t_lv->text(), "LV.8");
}

TEST_F(HudTest, WaveAndCountdownLabels) {
  struct Case {
    std::int32_t wave;
    float interval, clock;
    const char* wave_text;
    const char* countdown;
  };
  const Case cases[] = {
      {1, 135, 0, "第1波", "135S后来袭"},
      {12, 135, 100, "第12波", "35S后来袭"},
      {31, 5, 4.5f, "第31波", "0.5S后来袭"},  // the remaining time is a real
      {2, 135, 135, "第2波", "0S后来袭"},
  };
  for (const Case& c : cases) {
    director->batchs = c.wave;
    director->interval_time = c.interval;
    director->time = c.clock;
    refresh();
    EXPECT_EQ(info->t_batch->text(), c.wave_text);
    EXPECT_EQ(info->倒计时->text(), c.countdown) << c.interval << " - " << c.clock;
  }
}

TEST_F(HudTest, MissingLabelsOrManagersAreSkipped) {
  scene.destroy(*info->t_hp);
  info->s_exp = {};
  director->batchs = 4;
  refresh();
  EXPECT_EQ(info->t_batch->text(), "第4波");
  scene.destroy(*director);
  scene.frame(0);
  refresh();
  EXPECT_EQ(info->t_batch->text(), "第4波");  // kept from the last frame with a director
}

TEST_F(HudTest, DetailsPanelOpensAndCloses) {
  auto& closer = details->add_component<人物详情>();
  closer.人物详情面板 = details;
  info->open_player_ui();
  EXPECT_TRUE(details->active_self());
  info->open_player_ui();
  EXPECT_TRUE(details->active_self());
  closer.close_panle();
  EXPECT_FALSE(details->active_self());
}

}  // namespace
}  // namespace ck
