// The six wave bosses as the town authors them: their numbers on one rising curve, and every
// skill of each firing in the town.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "defence/game_manager.hpp"
#include "defence/wave_director.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/cerberus.hpp"
#include "monsters/chimera.hpp"
#include "monsters/demon_commander.hpp"
#include "monsters/giant_goblin.hpp"
#include "monsters/great_dragon.hpp"
#include "monsters/marshal.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/orb_bullet.hpp"
#include "scene/default_scene.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

class TownBossesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    hero = scene.find(scene_names::kHero)->get_component<人物属性>();
  }
  GameObject& boss(int index) {
    return *MonsterMangaer::instance->batch_boss_prefabs[static_cast<std::size_t>(index)];
  }
  怪物属性& numbers(int index) { return *boss(index).get_component<怪物属性>(); }
  // Shows boss `index` beside the hero, who cannot fall, and plays `seconds`.
  void fight(int index, double seconds, Vec2 from_hero = {2, 0}) {
    GameObject& b = boss(index);
    b.set_world_position(hero->game_object().position2() + from_hero);
    b.set_active(true);
    for (double end = scene.time() + seconds; scene.time() < end;) {
      hero->p_extra_hp = 1e9f;
      hero->p_current_hp = 1e9f;
      scene.frame(1.0 / 60);
      scene.each<球形子弹>([this](球形子弹&) { saw_bullets = true; });
    }
  }
  bool exists(const char* name) { return scene.find(name) != nullptr; }

  Scene scene{4};
  人物属性* hero = nullptr;
  bool saw_bullets = false;
};

// Each boss outgrows the one before; their attack stays below the first endless boss's, while
// their health climbs steeply past it (the late bosses ask for every system's help).
TEST_F(TownBossesTest, TheSixBossesRiseWaveByWave) {
  for (int i = 1; i < 6; ++i) {
    EXPECT_GT(numbers(i).mon_maxhp, numbers(i - 1).mon_maxhp) << i;
    EXPECT_GT(numbers(i).mon_atk, numbers(i - 1).mon_atk) << i;
  }
  const MonsterMangaer& director = *MonsterMangaer::instance;
  // The first endless boss, at wave 35, has coefficients 1.5 and 1.2.
  EXPECT_LT(numbers(5).mon_atk, director.基础攻击() * 1.2f);
  // Wave 30 brings eight m30 monsters with twice their table health on top.
  EXPECT_GT(numbers(5).mon_maxhp, 8 * 3 * mon_type_row(Mon_type::m30).hp);
}

TEST_F(TownBossesTest, TheCerberusFansAtTheHeroAndSplitsWhenKilled) {
  fight(0, 3);
  EXPECT_TRUE(saw_bullets);
  numbers(0).mon_hp = 0;
  scene.frame(1.0 / 60);
  int copies = 0;
  scene.each<地狱三头犬_球形子弹技能>([&copies](auto&) { ++copies; });
  EXPECT_EQ(copies, 3);
}

TEST_F(TownBossesTest, TheChimeraSummons) {
  boss(1).get_component<合成兽_球形子弹技能>()->技能CD_2 = 5;
  fight(1, 3);
  EXPECT_TRUE(saw_bullets);
  EXPECT_TRUE(exists("合成兽_召唤物"));
}

TEST_F(TownBossesTest, TheGoblinsScatterBurstsIntoARing) {
  boss(2).get_component<巨型哥布林_球形子弹技能>()->技能CD_2 = 5;
  fight(2, 2.5);
  EXPECT_TRUE(exists("球形散弹"));
  fight(2, 2);
  EXPECT_FALSE(exists("球形散弹"));
  EXPECT_TRUE(saw_bullets);
}

TEST_F(TownBossesTest, TheCommanderOpensAnEvilEye) {
  boss(3).get_component<恶魔统领_球形子弹技能>()->技能CD_2 = 10;
  fight(3, 3);
  EXPECT_TRUE(exists("恶魔之眼"));
}

TEST_F(TownBossesTest, TheDragonBreathesAndCallsItsDoubles) {
  auto* dragon = boss(4).get_component<巨龙_球形子弹技能>();
  dragon->技能CD_2 = 15;
  dragon->技能CD_3 = 30;
  fight(4, 2.5);
  EXPECT_TRUE(dragon->火焰吐息->active_self());
  EXPECT_TRUE(exists("魔龙分身"));
  fight(4, 11);  // the doubles arrive, and 10.5 s after their call they gather
  EXPECT_TRUE(exists("新巨龙"));
}

TEST_F(TownBossesTest, TheBreathTurnsItsFlameOntoTheHero) {
  auto* dragon = boss(4).get_component<巨龙_球形子弹技能>();
  dragon->技能CD_2 = 15;
  fight(4, 4, {-3, 0});  // the hero stands to the dragon's right; the flame starts pointing down
  ASSERT_TRUE(dragon->火焰吐息->active_self());
  const Vec2 flame = dragon->火焰吐息->position2() - boss(4).position2();
  EXPECT_GT(flame.x, 3.0f);  // half the flame's length, nearly all of it toward the hero
  EXPECT_LT(std::abs(flame.y), 1.5f);
}

TEST_F(TownBossesTest, AnEndlessCopysBulletsBelongToItAndHitByTheWave) {
  游戏管理器::instance->无尽模式 = true;
  MonsterMangaer::instance->batchs = 35;
  const Vec2 at = hero->game_object().position2() + Vec2{2, 0};
  engine::ObjectRef copy = scene.instantiate(default_templates().wave_bosses[0], {at.x, at.y, 0});
  copy->get_component<地狱三头犬_球形子弹技能>()->技能CD = 2;
  copy->get_component<地狱三头犬_球形子弹技能>()->扇形发射();
  std::vector<球形子弹*> fired;
  scene.each<球形子弹>([&fired](球形子弹& b) { fired.push_back(&b); });
  ASSERT_EQ(fired.size(), 4u);
  for (球形子弹* b : fired) EXPECT_EQ(b->所属BOSS.boss(), copy);
  const auto damage = [&fired] {
    return orb_bullet_damage(fired[0]->boss_Type, fired[0]->所属BOSS, fired[0]->子弹伤害百分比);
  };
  EXPECT_EQ(damage(), 2100);  // 35 x 300 x 0.2, whatever the copy's own attack
  scene.destroy(copy);
  EXPECT_EQ(damage(), 2100);  // nor whether the copy still exists
}

TEST_F(TownBossesTest, TheMarshalSlashesAndLightsGroundFire) {
  boss(5).get_component<魔王主帅_球形子弹技能>()->技能CD_2 = 5;
  fight(5, 2.5);
  EXPECT_TRUE(exists("半月斩"));
  EXPECT_TRUE(exists("黑色地火"));
  EXPECT_TRUE(saw_bullets);
}

}  // namespace
}  // namespace ck
