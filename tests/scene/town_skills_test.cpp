// The skills as the town authors them, played through their buttons.
#include <gtest/gtest.h>

#include "defence/tower.hpp"
#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "headless/autopilot.hpp"
#include "hero/hero_attributes.hpp"
#include "hero/player_control.hpp"
#include "monsters/monster_attributes.hpp"
#include "monsters/monster_move.hpp"
#include "scene/default_scene.hpp"
#include "skills/active_skill_record.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_table.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::Scene;

class TownSkillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    frames(1);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
  }
  bool shown(const char* name) {
    GameObject* o = scene.find(name);
    return o && o->active_in_hierarchy();
  }
  // Looks the record up on every call, so the checks after the reload read what the records hold
  // then, not a reference kept from before it.
  ActiveSkill_SO& storm() { return scene.records().get<ActiveSkill_SO>(skill_records::k雷暴); }
  Scene scene{5};
};

TEST_F(TownSkillsTest, TheStormUnlocksAtLevelFiveAndStrikesFromItsButton) {
  EXPECT_FALSE(shown(scene_names::kSkillButtons[0]));
  人物属性::instance->p_lv = 5;
  人物属性::instance->p_extra_mp = 100;  // the level alone does not raise his mana
  人物属性::instance->p_current_mp = 100;
  frames(1);
  EXPECT_TRUE(shown(scene_names::kSkillButtons[0]));
  // Level 5 opens the first skill only.
  EXPECT_FALSE(shown(scene_names::kSkillButtons[1]));

  const DefaultTemplates& t = default_templates();
  GameObject* hero = scene.find(scene_names::kHero);
  // Spawned right on the hero, so that it is the target his search finds.
  engine::ObjectRef m = scene.instantiate(t.wave_monsters[0], hero->world_position());
  frames(3);  // the hero's targeting finds it
  ASSERT_EQ(Skill_Manager::instance->攻击目标, m);
  // Read after the targeting frames, so that damage dealt during them does not count as the
  // storm's.
  const float before = m->get_component<怪物属性>()->mon_hp;
  ASSERT_TRUE(click_button(scene, scene_names::kSkillButtons[0]));
  frames(3);
  EXPECT_LT(m->get_component<怪物属性>()->mon_hp, before);
  const auto* label = scene.find(scene_names::kSkillButtons[0])->find_child("冷却");
  // Read three frames, about 0.05 s, after the click.
  EXPECT_EQ(label->get_component<engine::Text>()->text(), "7S");
}

TEST_F(TownSkillsTest, TheSkillMasterSellsALevelAndAReloadStartsTheRecordsAfresh) {
  人物属性::instance->p_lv = 5;
  frames(1);
  ASSERT_TRUE(click_button(scene, scene_names::kSkillMasterShortcut));
  // Exactly the price of the first level: the record asks 100 points when fresh and 200 once level
  // 1 is bought.
  ThingsManager::instance->skill_point = 100;
  ThingsManager::instance->coin = 100;
  ASSERT_TRUE(click_button(scene, scene_names::kSkillUpgradeButtons[0]));
  EXPECT_EQ(storm().Lv, 1);
  EXPECT_EQ(storm().cost_point, 200);
  EXPECT_FALSE(click_button(scene, scene_names::kSkillUpgradeButtons[1]));  // still locked

  // A new run: the buttons are hidden again, and the records start at level 0 all the same.
  storm().cool_remain = 4;
  // This only asks for the reload; the frames after it carry it out, so the checks have to come
  // after them.
  scene.request_reload();
  frames(2);
  EXPECT_FALSE(shown(scene_names::kSkillButtons[0]));
  EXPECT_EQ(storm().Lv, 0);
  EXPECT_EQ(storm().cost_point, 100);
  EXPECT_EQ(storm().cool_remain, 0);
}

// Every row of the skill table, played through the town's own buttons: the skill unlocks at its
// level (or, bought, its button shows), its button casts it at a monster beside the hero, and
// the skill master's button sells its first level. A row whose factories add nothing fails here.
class TownSkillRowTest : public TownSkillsTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const SkillRow& row() const { return kSkillTable[GetParam()]; }
  GameObject& button() { return *scene.find(row().button); }
  // What the hero owns and a sturdy monster at his feet that stands still; only the skill hurts
  // it, with his bow and the towers put away.
  engine::ObjectRef prepare() {
    人物属性& hero = *人物属性::instance;
    scene.find(scene_names::kHero)->get_component<PlayerControl>()->set_enabled(false);
    scene.each<Tower>([](Tower& t) { t.set_enabled(false); });
    hero.p_lv = row().unlock_level > 0 ? row().unlock_level : 10;
    hero.p_extra_hp = hero.p_extra_mp = 5000;
    frames(1);
    hero.p_current_hp = hero.p_maxhp;
    hero.p_current_mp = hero.p_maxmp;
    engine::ObjectRef m = scene.instantiate(default_templates().wave_monsters[0],
                                            hero.game_object().world_position());
    m->get_component<MonsterMove>()->set_enabled(false);
    auto* attributes = m->get_component<怪物属性>();
    attributes->mon_hp = attributes->mon_maxhp = 1e6f;
    frames(3);  // the hero's targeting finds it
    return m;
  }
};

TEST_P(TownSkillRowTest, ItsButtonCastsItAndTheSkillMasterSellsItsFirstLevel) {
  const SkillRow& r = row();
  engine::ObjectRef m = prepare();
  ASSERT_EQ(Skill_Manager::instance->攻击目标, m);
  if (r.unlock_level > 0) {
    EXPECT_TRUE(shown(r.button));
  } else {
    EXPECT_FALSE(shown(r.button));  // until it is bought at the merchant, which shows it
    button().set_active(true);
  }

  人物属性& hero = *人物属性::instance;
  const float hp = m->get_component<怪物属性>()->mon_hp;
  const float attack = hero.p_extra_atk;
  ASSERT_TRUE(click_button(scene, r.button));
  frames(3);
  if (r.cast != SkillCast::aura) {
    EXPECT_EQ(button().find_child("冷却")->get_component<engine::Text>()->text(),
              engine::format("{0}S", r.cool_time - 1));
  }
  frames(60);
  if (r.cast == SkillCast::under_hero)
    EXPECT_GT(hero.p_extra_atk, attack);
  else
    EXPECT_LT(m->get_component<怪物属性>()->mon_hp, hp);

  if (!r.has_upgrade()) return;
  ASSERT_TRUE(click_button(scene, scene_names::kSkillMasterShortcut));
  ThingsManager::instance->skill_point = r.prices[0].price;
  ThingsManager::instance->coin = r.prices[0].price;
  ASSERT_TRUE(click_button(scene, r.upgrade_button));
  const ActiveSkill_SO& record = scene.records().get<ActiveSkill_SO>(r.key);
  EXPECT_EQ(record.Lv, 1);
  EXPECT_EQ(record.cost_point, r.prices[0].next_price);
  EXPECT_EQ(ThingsManager::instance->coin, 0);
  frames(1);
  const std::string heading(r.description, std::string_view(r.description).find('{'));
  const std::string shown_text = scene.find(std::string(r.key) + "升级")
                                     ->find_child("说明")
                                     ->get_component<engine::Text>()
                                     ->text();
  EXPECT_EQ(shown_text.substr(0, heading.size() + 1), heading + "1");
}

INSTANTIATE_TEST_SUITE_P(EverySkill, TownSkillRowTest,
                         ::testing::Range<std::size_t>(0, kSkillCount),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // "skill_storm" names the storm's row, and so on.
                           return std::string(kSkillTable[info.param].icon).substr(6);
                         });

}  // namespace
}  // namespace ck
