/*
 * Uses crystals on a hero and checks the count spent, the health or mana gained and the toast. A
 * use acts at once: it takes one crystal from the wallet, adds to the hero and toasts. The maxima,
 * the clamp and the labels are brought up to date by a frame, so the tests run a step wherever
 * they depend on one of these. The users are handed neither hero nor wallet and have to find both.
 */
#include "economy/potions.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/toast_recorder.hpp"
#include "economy/things_manager.hpp"
#include "hero/hero_attributes.hpp"

namespace ck {
namespace {

using engine::Scene;
using Strings = std::vector<std::string>;

// A hero (started), the wallet, the message manager and the six users on one HUD object.
class PotionUsersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = &scene.create("玩家")->add_component<人物属性>();
    things = &scene.create("ThingsManager")->add_component<ThingsManager>();
    engine::GameObject& hud = *scene.create("HUD");
    small_red = &hud.add_component<使用初级红>();
    medium_red = &hud.add_component<使用中级红>();
    large_red = &hud.add_component<使用高级红>();
    small_blue = &hud.add_component<使用初级蓝>();
    medium_blue = &hud.add_component<使用中级蓝>();
    large_blue = &hud.add_component<使用高级蓝>();
    step();
  }
  void step() { scene.frame(Scene::kFixedStep); }
  // Makes the hero's maxima these values, with health and mana at 0.
  void hero_with(float maxhp, float maxmp) {
    // The extra is what the base lacks: were the base 100, a maximum of 10000 would need 9900.
    hero->p_extra_hp = maxhp - hero->p_base_hp;
    hero->p_extra_mp = maxmp - hero->p_base_mp;
    // The maxima take up the extras during a frame. Health and mana are zeroed after it, so
    // whatever the frame does to them is wiped and the field then reads as the amount restored.
    step();
    hero->p_current_hp = 0;
    hero->p_current_mp = 0;
  }

  Scene scene{4};
  testing_support::ToastRecorder toasts{scene};
  人物属性* hero = nullptr;
  ThingsManager* things = nullptr;
  使用初级红* small_red = nullptr;
  使用中级红* medium_red = nullptr;
  使用高级红* large_red = nullptr;
  使用初级蓝* small_blue = nullptr;
  使用中级蓝* medium_blue = nullptr;
  使用高级蓝* large_blue = nullptr;
};

TEST_F(PotionUsersTest, EachCrystalRestoresItsAmountWithItsToast) {
  struct Case {
    const char* name;
    std::function<void()> use;
    float ThingsManager::*count;
    bool health;
    float amount;
    const char* toast;
  };
  // Maxima 10000 health and 1000 mana: 30 % is 3000, 45 % is 450.
  const Case cases[] = {
      {"small red", [&] { small_red->回复(); }, &ThingsManager::初级红水晶, true, 200,
       "回复200点生命值!"},
      {"medium red", [&] { medium_red->回复(); }, &ThingsManager::中级红水晶, true, 2000,
       "回复2000点生命值!"},
      {"large red", [&] { large_red->回复(); }, &ThingsManager::高级红水晶, true, 3000,
       "回复3000点生命值!"},
      {"small blue", [&] { small_blue->回复(); }, &ThingsManager::初级蓝水晶, false, 50,
       "回复50点魔法值"},
      {"medium blue", [&] { medium_blue->回复(); }, &ThingsManager::中级蓝水晶, false, 150,
       "回复150点魔法值!"},
      {"large blue", [&] { large_blue->回复(); }, &ThingsManager::高级蓝水晶, false, 450,
       "回复450点魔法值!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero_with(10000, 1000);
    // A count above the carrying limit (a scene value) can still be used.
    things->*c.count = 7;
    const std::size_t shown = toasts.texts().size();
    c.use();
    EXPECT_EQ(things->*c.count, 6);
    EXPECT_EQ(hero->p_current_hp, c.health ? c.amount : 0);
    EXPECT_EQ(hero->p_current_mp, c.health ? 0 : c.amount);
    ASSERT_EQ(toasts.texts().size(), shown + 1);
    EXPECT_EQ(toasts.texts().back(), c.toast);

    // With none left nothing happens and nothing is said.
    things->*c.count = 0.5f;
    // The count is a float, and 0.5 is above zero but not a whole crystal, so the use is refused
    // without touching it.
    c.use();
    EXPECT_EQ(things->*c.count, 0.5f);
    EXPECT_EQ(hero->p_current_hp + hero->p_current_mp, c.amount);
    EXPECT_EQ(toasts.texts().size(), shown + 1);
  }
}

// An exact half goes to the even neighbour. Maxima 1015 and 10 tell this from rounding halves up,
// which would give 305 and 5; 1005, 30 and 110 tell it from rounding them down, which would give
// 301, 13 and 49.
TEST_F(PotionUsersTest, LargeCrystalsRoundTiesToEven) {
  struct Case {
    float maximum;
    float restored;
    const char* toast;
  };
  // 30 %: 1005 -> 301.5 -> 302, 1015 -> 304.5 -> 304, 1001 -> 300.3 -> 300.
  const Case red[] = {{1005, 302, "回复302点生命值!"},
                      {1015, 304, "回复304点生命值!"},
                      {1001, 300, "回复300点生命值!"}};
  for (const Case& c : red) {
    SCOPED_TRACE(c.maximum);
    hero_with(c.maximum, 100);
    things->高级红水晶 = 1;
    large_red->回复();
    EXPECT_EQ(hero->p_current_hp, c.restored);
    EXPECT_EQ(toasts.texts().back(), c.toast);
  }
  // 45 %: 10 -> 4.5 -> 4, 30 -> 13.5 -> 14, 110 -> 49.5 -> 50.
  const Case blue[] = {
      {10, 4, "回复4点魔法值!"}, {30, 14, "回复14点魔法值!"}, {110, 50, "回复50点魔法值!"}};
  for (const Case& c : blue) {
    SCOPED_TRACE(c.maximum);
    hero_with(1000, c.maximum);
    things->高级蓝水晶 = 1;
    large_blue->回复();
    EXPECT_EQ(hero->p_current_mp, c.restored);
    EXPECT_EQ(toasts.texts().back(), c.toast);
  }
}

TEST_F(PotionUsersTest, AtFullHealthTheCrystalIsSpentAndTheSurplusClamped) {
  step();
  const float full = hero->p_maxhp;
  ASSERT_EQ(hero->p_current_hp, full);
  things->初级红水晶 = 1;
  small_red->回复();
  EXPECT_EQ(things->初级红水晶, 0);
  EXPECT_EQ(hero->p_current_hp, full + 200);  // not capped by the crystal
  // Until this step the hero holds 200 more than the maximum, so code that reads the health
  // between a use and the next frame can see it above full.
  step();
  EXPECT_EQ(hero->p_current_hp, full);  // the hero's own clamp
}

TEST_F(PotionUsersTest, LabelsShowTheCountsEveryFrame) {
  engine::GameObject& hud = *scene.create("labels");
  auto& red_label = hud.add_component<engine::Text>();
  // Just two of the six users get a label here and the other tests set none, so an unset one must
  // do no harm in a frame.
  small_red->count = engine::ref_of(red_label);
  engine::GameObject& hud2 = *scene.create("labels2");
  auto& blue_label = hud2.add_component<engine::Text>();
  large_blue->count = engine::ref_of(blue_label);
  things->初级红水晶 = 3;
  things->高级蓝水晶 = 5;
  scene.frame(1.0 / 60);
  EXPECT_EQ(red_label.text(), "3");
  EXPECT_EQ(blue_label.text(), "5");
  small_red->回复();
  scene.frame(1.0 / 60);
  EXPECT_EQ(red_label.text(), "2");
}

}  // namespace
}  // namespace ck
