#include "monsters/orb_bullet.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "monsters/boss_scene.hpp"

namespace ck {
namespace {

using engine::Vec2;

class OrbBulletTest : public test::BossScene {
 protected:
  // One bullet of the template fired from `owner`'s position straight at the hero below.
  球形子弹& fire_down(test::BossScene::Marker& owner, float speed = 5) {
    BossSkillManager::instance->发射扇形散弹(bullet_tpl, 1, 15, speed, owner.game_object());
    return *bullets().back();
  }
};

TEST(OrbBulletDamage, OwnersAttackTimesTheRatioOrTheWaveInEndlessModeForWaveBosses) {
  struct Case {
    bool endless;
    Boss_Type type;
    bool owner_alive;
    float attack, ratio;
    std::optional<float> damage;
  };
  const Case cases[] = {
      {false, Boss_Type::波数BOSS, true, 5000, 0.5f, 2500},
      {true, Boss_Type::波数BOSS, true, 5000, 0.5f, 6000},  // 40 x 300 x 0.5
      {true, Boss_Type::其他BOSS, true, 5000, 0.5f, 2500},  // a lair or forest boss keeps its own
      {false, Boss_Type::其他BOSS, true, 5, 0.5f, 2},       // 2.5 rounds to the even 2
      {false, Boss_Type::其他BOSS, true, 7, 0.5f, 4},       // 3.5 rounds to the even 4
      {false, Boss_Type::波数BOSS, false, 5000, 0.5f, std::nullopt},  // its boss is gone
      {true, Boss_Type::其他BOSS, false, 5000, 0.5f, std::nullopt},
      {true, Boss_Type::波数BOSS, false, 5000, 0.5f, 6000},  // the wave sets it, boss or none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.endless << " " << static_cast<int>(c.type) << " "
                                    << c.owner_alive << " " << c.attack);
    engine::Scene scene;
    scene.create("MonsterMangaer")->add_component<MonsterMangaer>().batchs = 40;
    scene.create("游戏管理器")->add_component<游戏管理器>().无尽模式 = c.endless;
    engine::ObjectRef boss = scene.create("boss");
    boss->add_component<怪物属性>().mon_atk = c.attack;
    BossOwner owner;
    owner.set(boss);
    if (!c.owner_alive) scene.destroy(boss);
    EXPECT_EQ(orb_bullet_damage(c.type, owner, c.ratio), c.damage);
  }
}

TEST_F(OrbBulletTest, HitsTheHeroOnceAndVanishes) {
  auto& chimera = boss<Marker>({0, 0}, 5000);
  fire_down(chimera);
  frames(150);  // 10 units at 5 a second
  EXPECT_EQ(hero_lost(), 2500);
  EXPECT_TRUE(bullets().empty());
}

TEST_F(OrbBulletTest, LowersACloneHealth) {
  hero_obj->set_world_position(Vec2{20, 20});
  engine::ObjectRef c = clone({0, -3}, 10000);
  auto& chimera = boss<Marker>({0, 0}, 5000);
  BossSkillManager::instance->发射扇形散弹(bullet_tpl, 1, 15, 5, chimera.game_object());
  // Aimed at the hero far away: send it down at the clone instead.
  bullets().back()->飞行({0, -1}, 5);
  frames(60);
  EXPECT_EQ(c->get_component<玩家分身>()->else_player_hp, 7500);
  EXPECT_TRUE(bullets().empty());
}

TEST_F(OrbBulletTest, FliesThroughWhatIsNotAPlayerAndLivesThreeSeconds) {
  hero_obj->set_world_position(Vec2{0, -100});
  engine::ObjectRef monster = scene.create("monster", {0, -2, 0});
  monster->tag = "Enemy";
  monster->layer = kLayerHero;  // on a layer bullets meet, so only the tag keeps it safe
  monster->add_component<engine::TriggerArea>().radius = 1;
  auto& owner = boss<Marker>({0, 0});
  fire_down(owner, 2);
  frames(149);
  ASSERT_EQ(bullets().size(), 1u);  // passed the monster at 1 to 3 units
  EXPECT_LT(bullets()[0]->game_object().position2().y, -5.0f);
  frames(2);
  EXPECT_TRUE(bullets().empty());
}

TEST_F(OrbBulletTest, ABulletWhoseBossIsGoneTouchesAndVanishesButDealsNothing) {
  engine::ObjectRef c = clone({0.5f, -10}, 10000);  // beside the hero, in the bullet's way
  auto& owner = boss<Marker>({0, 0}, 5000);
  fire_down(owner);
  frames(20);
  scene.destroy(owner.object_ref());
  frames(130);
  EXPECT_EQ(hero_lost(), 0);  // not even the least damage of 1 that any hit costs him
  EXPECT_EQ(c->get_component<玩家分身>()->else_player_hp, 10000);
  EXPECT_TRUE(bullets().empty());
}

TEST_F(OrbBulletTest, ALivingBossesCurrentAttackCounts) {
  auto& owner = boss<Marker>({0, 0}, 5000);
  fire_down(owner);
  owner.get_component<怪物属性>()->mon_atk = 3000;
  frames(150);
  EXPECT_EQ(hero_lost(), 1500);
}

}  // namespace
}  // namespace ck
