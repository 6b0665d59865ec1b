// The content tables: each row is what the scene builds (a wave, forest or lair boss from its
// template, with the row's name, numbers, look and skills), and a bad row stops the build with a
// message that names it.
#include "scene/content_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "defence/wave_director.hpp"
#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/records.hpp"
#include "engine/sprite.hpp"
#include "headless/autopilot.hpp"
#include "monsters/cerberus.hpp"
#include "monsters/chimera.hpp"
#include "monsters/demon_commander.hpp"
#include "monsters/giant_goblin.hpp"
#include "monsters/great_dragon.hpp"
#include "monsters/marshal.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/field_tables.hpp"
#include "scene/npc_table.hpp"
#include "scene/town_tuning.hpp"
#include "scene/wave_boss_table.hpp"
#include "scene/world_map.hpp"
#include "world/ancient_golem.hpp"
#include "world/azure_dragon.hpp"
#include "world/demon_gate.hpp"
#include "world/field_monster.hpp"
#include "world/field_monster_death.hpp"
#include "world/forest_manager.hpp"
#include "world/four_eyed_peacock.hpp"
#include "world/one_eyed_demon.hpp"
#include "world/paladin.hpp"
#include "world/patrol_range.hpp"
#include "world/wilderness_reaper.hpp"

namespace ck {
namespace {

using engine::GameObject;
using engine::ObjectRef;

bool says(const std::string& problems, const std::string& line) {
  return problems.find(line) != std::string::npos;
}

TEST(ContentTablesTest, TheGamesOwnTablesPassTheirChecks) {
  EXPECT_EQ(content::check_tables(), "");
}

// Each real table refuses what would build another game: a copy of it with one bad row.
TEST(ContentTablesTest, EachTableRefusesABadRowOfItsOwnKind) {
  auto bosses = town::kWaveBosses;
  bosses[2].factory = nullptr;
  bosses[4].key = bosses[0].key;
  std::string p = town::check_wave_bosses(bosses);
  EXPECT_TRUE(says(p, "kWaveBosses row 2 (巨型哥布林): no factory")) << p;
  EXPECT_TRUE(says(p, "kWaveBosses row 4 (地狱三头犬): the key of row 0 again")) << p;

  auto zones = world::kZones;
  zones[static_cast<std::size_t>(world::ZoneId::trial_tower)].entry.status = "门票：{2}金币";
  zones[static_cast<std::size_t>(world::ZoneId::skill_small)].room.teleport = nullptr;
  p = world::check_zones(zones);
  EXPECT_TRUE(says(p,
                   "kZones row 13 (试炼之塔): the status line \"门票：{2}金币\" cannot be "
                   "formatted"))
      << p;
  EXPECT_TRUE(says(p, "kZones row 4 (初级技能练功房): a training room without its room")) << p;

  auto field = forest::kFieldBosses;
  for (auto& row : field)
    if (row.zone == world::ZoneId::trial_tower) row.zone = world::ZoneId::ancient_ruins;
  p = forest::check_field_bosses(field);
  EXPECT_TRUE(says(p, "2 bosses in the lair 远古遗迹")) << p;
  EXPECT_TRUE(says(p, "0 bosses in the lair 试炼之塔")) << p;

  auto kinds = forest::kFieldKinds;
  kinds[1].factory = nullptr;
  p = forest::check_field_kinds(kinds);
  EXPECT_TRUE(says(p, "kFieldKinds row 1 (野怪狼人): no factory")) << p;

  auto npcs = town::kNpcs;
  npcs[5].panel = nullptr;
  p = town::check_npcs(npcs);
  EXPECT_TRUE(says(p, "kNpcs row 5 (魔法师协会): no panel")) << p;
}

// The default scene with the run started.
class ContentRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    ASSERT_TRUE(click_button(scene, scene_names::kStartButton));
    scene.frame(1.0 / 60);
  }
  static void expect_look(const GameObject& o, const char* icon, engine::Color tint) {
    const auto* sprite = o.get_component<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, icon);
    EXPECT_EQ(sprite->color, tint);
  }
  // The living monsters named `name` (an NPC may have a boss's name).
  std::vector<ObjectRef> monsters_named(const char* name) {
    std::vector<ObjectRef> out;
    for (ObjectRef o : scene.find_all_with_tag("Enemy"))
      if (o->name == name) out.push_back(o);
    return out;
  }
  engine::Scene scene{7};
};

// The bullet speed of a wave boss's skill component of type S; none: it has no such component.
template <class S>
float speed_of(const GameObject& boss) {
  const S* skills = boss.get_component<S>();
  return skills ? skills->bullet_speed : -1;
}
struct WaveSkills {
  const char* key;
  float (*speed)(const GameObject&);
};
constexpr WaveSkills kWaveSkills[] = {
    {"地狱三头犬", speed_of<地狱三头犬_球形子弹技能>},
    {"合成兽", speed_of<合成兽_球形子弹技能>},
    {"巨型哥布林", speed_of<巨型哥布林_球形子弹技能>},
    {"恶魔统领", speed_of<恶魔统领_球形子弹技能>},
    {"巨龙", speed_of<巨龙_球形子弹技能>},
    {"魔王主帅", speed_of<魔王主帅_球形子弹技能>},
};

// Each wave boss, the scripted one of its wave and its endless copy alike, is its row: its name,
// health and attack on the boss curve at its wave, its look, and its own skills with its speed.
TEST_F(ContentRowsTest, EveryWaveBossIsBuiltFromItsRow) {
  ASSERT_EQ(std::size(kWaveSkills), town::kWaveBosses.size());
  for (std::size_t i = 0; i < town::kWaveBosses.size(); ++i) {
    const town::WaveBossRow& row = town::kWaveBosses[i];
    SCOPED_TRACE(row.key);
    const auto* skills =
        std::find_if(std::begin(kWaveSkills), std::end(kWaveSkills),
                     [&](const WaveSkills& s) { return std::string_view(s.key) == row.key; });
    ASSERT_NE(skills, std::end(kWaveSkills));
    ObjectRef scripted = MonsterMangaer::instance->batch_boss_prefabs[i];
    ObjectRef copy = scene.instantiate(default_templates().wave_bosses[i], {0, -8, 0});
    for (ObjectRef boss : {scripted, copy}) {
      ASSERT_TRUE(boss.alive());
      EXPECT_EQ(boss->name, row.key);
      const auto* attrs = boss->get_component<怪物属性>();
      ASSERT_NE(attrs, nullptr);
      const float wave = static_cast<float>(row.wave);
      EXPECT_EQ(attrs->mon_maxhp, town::boss_health(wave));
      EXPECT_EQ(attrs->mon_atk, town::boss_attack(wave));
      EXPECT_EQ(attrs->drop_coin, town::kBossCoinFactor * wave);
      expect_look(*boss, row.icon, row.tint);
      EXPECT_EQ(skills->speed(*boss), row.bullet_speed);
    }
    scene.destroy(copy);
  }
}

// Whether a forest or lair boss carries the component of its key.
template <class B>
bool carries(const GameObject& boss) {
  return boss.get_component<B>() != nullptr;
}
struct FieldSkills {
  const char* key;
  bool (*carries)(const GameObject&);
};
constexpr FieldSkills kFieldSkills[] = {
    {"四眼孔雀", carries<四眼孔雀>}, {"远古魔像", carries<远古魔像>},
    {"荒野死神", carries<荒野死神>}, {"千年青龙", carries<千年青龙>},
    {"独眼恶魔", carries<独眼恶魔>}, {"恶魔之门", carries<恶魔之门>},
    {"圣骑士", carries<圣骑士>},
};

// The numbers, look, reach and drops of a field monster or boss against its row; `authored`:
// its health and attack are the row's (the Trial Tower sets the Paladin's by its layer).
void expect_row(const GameObject& monster, const forest::FieldRow& row, bool authored) {
  EXPECT_EQ(monster.name, row.key);
  const auto* attrs = monster.get_component<怪物属性>();
  ASSERT_NE(attrs, nullptr);
  const forest::FieldMonsterNumbers& n = row.numbers;
  if (authored) {
    EXPECT_EQ(attrs->mon_maxhp, n.hp);
    EXPECT_EQ(attrs->mon_atk, n.atk);
    EXPECT_EQ(attrs->mon_atk_speed, n.atk_speed);
  }
  EXPECT_EQ(attrs->drop_exp, n.exp);
  EXPECT_EQ(attrs->drop_coin, n.coin);
  EXPECT_EQ(attrs->drop_skill, n.skill);
  const auto* sprite = monster.get_component<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite, row.icon);
  EXPECT_EQ(sprite->color, row.tint);
  EXPECT_EQ(monster.transform.scale.x, row.scale);
  const auto* range = monster.get_component_in_children<野怪巡逻范围>();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->attack_distance(), n.reach * n.reach);  // copied from its walk at start
  const auto* death = monster.get_component<野怪死亡时>();
  ASSERT_NE(death, nullptr);
  const auto drop = [](const engine::Template* item) { return item ? item->name : std::string(); };
  const auto name = [](const char* item) {
    return item ? std::string(item) + "_掉落" : std::string();
  };
  EXPECT_EQ(drop(death->item_1), name(row.drops.item_1));
  EXPECT_EQ(death->pro_1, row.drops.pro_1);
  EXPECT_EQ(drop(death->item_2), name(row.drops.item_2));
  EXPECT_EQ(death->pro_2, row.drops.pro_2);
  EXPECT_EQ(drop(death->item_3), name(row.drops.item_3));
  EXPECT_EQ(death->pro_3, row.drops.pro_3);
}

// Each forest boss stands in the forest from the start, each lair boss comes with its lair's
// entry, as the player meets them: each from its template, with its row's numbers and its own
// component.
TEST_F(ContentRowsTest, EveryForestAndLairBossIsSummonedFromItsRow) {
  ThingsManager::instance->coin = 20000;  // the Trial Tower's ticket
  scene.records().get<Item_SO>("神话星石").itemCount = 1;
  for (const forest::FieldBossRow& row : forest::kFieldBosses) {
    SCOPED_TRACE(row.key);
    const world::Zone& z = world::zone(row.zone);
    if (z.kind == world::ZoneKind::lair) {
      scene.find(scene_names::kMageGuildPanel)->set_active(true);
      ASSERT_TRUE(click_button(scene, z.entry.button));
    }
    scene.frame(1.0 / 60);  // the boss's walk has started
    const std::vector<ObjectRef> found = monsters_named(row.key);
    ASSERT_EQ(found.size(), 1u);
    expect_row(*found.front(), row, row.key != std::string("圣骑士"));
    const auto* own =
        std::find_if(std::begin(kFieldSkills), std::end(kFieldSkills),
                     [&](const FieldSkills& s) { return std::string_view(s.key) == row.key; });
    ASSERT_NE(own, std::end(kFieldSkills));
    EXPECT_TRUE(own->carries(*found.front()));
    ASSERT_TRUE(click_button(scene, scene_names::kHomeButton));
  }
}

// Each kind of field monster spawns in the forest from its row, held at the row's cap.
TEST_F(ContentRowsTest, EveryKindOfFieldMonsterSpawnsFromItsRow) {
  for (int i = 0; i < 630; ++i) scene.frame(1.0 / 60);  // three spawning steps, 5 s apart
  星夜森林野怪管理器& forest = *星夜森林野怪管理器::instance;
  for (const forest::FieldKindRow& row : forest::kFieldKinds) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(forest.*row.cap_field, row.cap);
    const std::vector<ObjectRef> found = monsters_named(row.key);
    ASSERT_EQ(found.size(), 3u);
    for (ObjectRef m : found) {
      expect_row(*m, row, true);
      EXPECT_NE(m->get_component<野怪脚本>(), nullptr);
    }
  }
}

}  // namespace
}  // namespace ck
