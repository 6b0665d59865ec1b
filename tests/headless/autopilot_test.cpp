#include "headless/autopilot.hpp"

#include <gtest/gtest.h>

#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "skills/active_skill_record.hpp"

namespace ck {
namespace {

// A hero at level 10 with mana to spare and a purse full of points and coins, a monster beside
// him: the pilot casts what it has unlocked and buys upgrades at the skill master.
TEST(AutopilotTest, CastsUnlockedSkillsAtATargetAndUpgradesThem) {
  engine::Scene scene(2);
  scene.load(build_default_scene);
  Autopilot pilot;
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      pilot.act(scene);
      scene.frame(1.0 / 60);
    }
  };
  play(2);  // presses start
  人物属性& hero = *人物属性::instance;
  hero.p_lv = 10;
  hero.p_extra_mp = hero.p_current_mp = 1000;
  ThingsManager::instance->skill_point = 1e6f;
  ThingsManager::instance->coin = 1e6f;
  engine::GameObject* h = scene.find(scene_names::kHero);
  const engine::Vec3 at = h->world_position();
  scene.instantiate(default_templates().wave_monsters[0], engine::Vec3{at.x + 2, at.y, 0});
  play(60);
  EXPECT_GE(pilot.skills_cast(), 2u);
  engine::Records& r = scene.records();
  EXPECT_GT(r.get<ActiveSkill_SO>(skill_records::k雷暴).Lv, 0);
  EXPECT_GT(r.get<ActiveSkill_SO>(skill_records::k紫流星).Lv, 0);
  EXPECT_EQ(r.get<ActiveSkill_SO>(skill_records::k冲击波).Lv, 0);  // locked until level 25
  EXPECT_FALSE(scene.find(scene_names::kSkillMasterPanel)->active_self());
}

}  // namespace
}  // namespace ck
