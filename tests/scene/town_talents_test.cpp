// The talent tree as the town authors it, learned through the astrologer's panel.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "common/messages.hpp"
#include "economy/exchanges.hpp"
#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/numbers.hpp"
#include "engine/records.hpp"
#include "engine/ui.hpp"
#include "hero/hero_attributes.hpp"
#include "monsters/monster_attributes.hpp"
#include "scene/default_scene.hpp"
#include "scene/economy_tuning.hpp"
#include "scene/talent_tuning.hpp"
#include "skills/active_skill_record.hpp"
#include "talents/heavenly_sound.hpp"
#include "talents/talent_flags.hpp"
#include "talents/talent_table.hpp"
#include "talents/talent_tree.hpp"

namespace ck {
namespace {

using engine::GameObject;

class TownTalentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(build_default_scene);
    scene.frame(1.0 / 60);
    scene.find(scene_names::kStartButton)->get_component<engine::Button>()->click();
    EXPECT_FALSE(scene.find(scene_names::kAstrologerPanel)->active_self());
    // The pet's shortcut opens the astrologer's panel from anywhere, once the sand sculpture is
    // bought (its price given, so that the coins are as they were).
    ThingsManager::instance->coin += town::kSandSculptureCoins;
    scene.find("沙雕")->get_component<沙雕>()->购买();
    for (const char* b : {scene_names::kHeroDetailsButton, scene_names::kPanelButtons[2],
                          scene_names::kPetButtons[0]}) {
      scene.find(b)->get_component<engine::Button>()->click();
      scene.frame(1.0 / 60);
    }
    ASSERT_TRUE(scene.find(scene_names::kAstrologerPanel)->active_in_hierarchy());
  }
  GameObject& button_of(const char* key) {
    GameObject* b = scene.find(std::string("天赋_") + key);
    EXPECT_NE(b, nullptr) << key;
    return *b;
  }
  TalentButton& talent(const char* key) { return *button_of(key).get_component<TalentButton>(); }
  // Turns to the talent's page, taps it and presses learn, as a player does; false when a button
  // could not be pressed.
  bool learn(const TalentRow& e) {
    const char* tab =
        scene_names::kTalentPageTabs[static_cast<std::size_t>(town::talent_page(e.at.branch))];
    return scene.find(tab)->get_component<engine::Button>()->click() &&
           button_of(e.key).get_component<engine::Button>()->click() &&
           scene.find(scene_names::kLearnTalentButton)->get_component<engine::Button>()->click();
  }
  bool learn(const char* key) {
    for (const TalentRow* e : kTalentTree)
      if (std::string_view(e->key) == key) return learn(*e);
    ADD_FAILURE() << key << " is not in the tree";
    return false;
  }
  bool learned(const char* key) { return talent(key).talen_skill->active_self(); }
  // Plenty of coins and of every star stone.
  void rich() {
    ThingsManager::instance->coin = 1e6f;
    for (const char* stone : {talents::kCommonStone, talents::kRareStone, talents::kEpicStone,
                              talents::kLegendStone, talents::kMythStone})
      scene.records().get<Item_SO>(stone).itemCount = 100;
  }
  // How many toasts showing `text` are on screen.
  int toasts(const std::string& text) {
    int n = 0;
    scene.each<Text_Prefab>([&](Text_Prefab& t) {
      if (const engine::Text* label = t.text.try_get(); label && label->text() == text) ++n;
    });
    return n;
  }
  // Kills `n` wave monsters at once, away from the hero.
  void kill_monsters(int n) {
    const engine::Template& monster = default_templates().wave_monsters[0];
    for (int i = 0; i < n; ++i)
      scene.instantiate(monster, engine::Vec3{-40, static_cast<float>(i % 10), 0})
          ->get_component<怪物属性>()
          ->mon_hp = 0;
    scene.frame(1.0 / 60);
    scene.frame(1.0 / 60);
  }
  int blessing_panels() {
    int panels = 0;
    scene.each<祝福面板初始化>([&](祝福面板初始化&) { ++panels; });
    return panels;
  }
  engine::Scene scene{5};
};

TEST_F(TownTalentsTest, EveryTalentHasAButtonAHiddenEffectAndAPrerequisiteThatCanBeMet) {
  for (const TalentRow* row : kTalentTree) {
    const TalentRow& e = *row;
    TalentButton& b = talent(e.key);
    ASSERT_TRUE(b.talen_skill.alive()) << e.key;
    EXPECT_FALSE(b.talen_skill->active_self()) << e.key;
    EXPECT_EQ(b.talenDate->talentName, e.name);
    ASSERT_TRUE(b.技能前置条件.alive()) << e.key;
    if (!e.pre) {
      EXPECT_TRUE(b.技能前置条件->active_in_hierarchy()) << e.key << ": a root is always open";
      EXPECT_EQ(b.typeA, nullptr) << e.key << ": the roots cost coins only";
    } else {
      EXPECT_EQ(b.技能前置条件, talent(e.pre).talen_skill) << e.key;
    }
    std::string key = e.key;
    if (key.ends_with("II")) {  // tier II needs tier I
      EXPECT_EQ(std::string(e.pre), key.substr(0, key.size() - 1)) << e.key;
    }
  }
}

TEST_F(TownTalentsTest, TheWholeTreeCanBeLearnedInTheWindowInItsOrder) {
  rich();
  ThingsManager& things = *ThingsManager::instance;
  float price = 0;
  for (const TalentRow* row : kTalentTree) {
    const TalentRow& e = *row;
    ASSERT_TRUE(learn(e)) << e.key;
    EXPECT_EQ(TalentManager::instance->ta_name->text(), e.name);
    EXPECT_TRUE(learned(e.key)) << e.key;
    price += static_cast<float>(e.coin);
  }
  EXPECT_EQ(things.coin, 1e6f - price);
  scene.frame(1.0 / 60);
  const TalentStaste& flags = *TalentStaste::instance;
  EXPECT_TRUE(flags.野性呼吸II && !flags.野性呼吸I);
  EXPECT_TRUE(flags.弱点感知II && !flags.弱点感知I);
  EXPECT_TRUE(flags.天籁II && !flags.天籁I);
  EXPECT_TRUE(flags.绝对防御 && flags.奥术大师 && flags.成长 && flags.魔法分身);
  EXPECT_EQ(人物属性::instance->p_extra_speed, 10 + 20 + 35);
  // The five tiers of each ally line, in order: the threshold 120, 100, 85, 85, 70, the doubled
  // bonuses, and the last clone tier's rules.
  EXPECT_EQ(勇气与信念管理器::instance->祝福所需数量, 70);
  EXPECT_EQ(勇气与信念管理器::instance->祝福_攻击值, 50);
  EXPECT_EQ(玩家分身管理器::instance->玩家分身上限, 2);
  EXPECT_EQ(玩家分身管理器::instance->所需魔术值, 1200);
}

// Each tier of the blessings and of the clones needs the tier before it: tapped out of order it
// is refused and charges nothing; learned twice, the second press is refused too.
TEST_F(TownTalentsTest, TheAllyTiersAreLearnedOnlyEachAfterTheOneBefore) {
  rich();
  const ThingsManager& things = *ThingsManager::instance;
  for (const char* line : {"勇气与信念", "玩家分身"}) {
    const std::string tiers[] = {"I", "II", "III", "IV", "V"};
    for (std::size_t t = 0; t < std::size(tiers); ++t) {
      const std::string key = line + tiers[t];
      if (t + 1 < std::size(tiers)) {
        const std::string next = line + tiers[t + 1];
        const float coins = things.coin;
        const int epic = scene.records().get<Item_SO>(talents::kEpicStone).itemCount;
        const int refusals = toasts("请先激活前置天赋");
        ASSERT_TRUE(learn(next.c_str()));
        EXPECT_FALSE(learned(next.c_str())) << next << " before " << key;
        EXPECT_EQ(toasts("请先激活前置天赋"), refusals + 1) << next;
        EXPECT_EQ(things.coin, coins) << next;
        EXPECT_EQ(scene.records().get<Item_SO>(talents::kEpicStone).itemCount, epic) << next;
      }
      ASSERT_TRUE(learn(key.c_str()));
      EXPECT_TRUE(learned(key.c_str())) << key;
      const float coins = things.coin;
      const int repeats = toasts("无法重复占星！");
      ASSERT_TRUE(learn(key.c_str()));
      EXPECT_EQ(toasts("无法重复占星！"), repeats + 1) << key;
      EXPECT_EQ(things.coin, coins) << key;
    }
  }
}

// Kills count toward a blessing only once 勇气与信念I is learned; its 120th kill opens a panel of
// three different offers in the middle of the screen.
TEST_F(TownTalentsTest, CourageAndFaithIMakesBlessingsAppearAfterKills) {
  kill_monsters(130);
  EXPECT_EQ(勇气与信念管理器::instance->杀敌数, 0);
  EXPECT_EQ(blessing_panels(), 0);

  ThingsManager::instance->coin = 1500;
  ASSERT_TRUE(learn("勇气与信念I"));
  ASSERT_TRUE(learned("勇气与信念I"));
  kill_monsters(119);
  EXPECT_EQ(blessing_panels(), 0);
  kill_monsters(1);
  ASSERT_EQ(blessing_panels(), 1);
  EXPECT_EQ(勇气与信念管理器::instance->杀敌数, 0);
  int offers = 0;
  scene.each<祝福选择>([&](祝福选择&) { ++offers; });
  EXPECT_EQ(offers, 3);
}

// 玩家分身I shows the summon button, which then summons a clone for mana and a legendary stone.
TEST_F(TownTalentsTest, HeroCloneIShowsTheSummonButton) {
  GameObject& summon = *scene.find(scene_names::kSummonCloneButton);
  EXPECT_FALSE(summon.active_self());
  ThingsManager::instance->coin = 2000;
  ASSERT_TRUE(learn("玩家分身I"));
  scene.frame(1.0 / 60);
  ASSERT_TRUE(summon.active_in_hierarchy());
  EXPECT_TRUE(TalentStaste::instance->魔法分身);

  人物属性& hero = *人物属性::instance;
  hero.p_extra_mp = 500;
  scene.frame(1.0 / 60);
  hero.p_current_mp = hero.p_maxmp;
  Item_SO& legend = scene.records().get<Item_SO>(talents::kLegendStone);
  legend.itemCount = 1;
  ASSERT_TRUE(summon.get_component<engine::Button>()->click());
  EXPECT_EQ(玩家分身管理器::instance->已召唤分身数量, 1);
  EXPECT_EQ(legend.itemCount, 0);
  EXPECT_TRUE(玩家分身管理器::instance->玩家分身.alive());
}

// Every row of the tree, learned through its button in the built town (its prerequisites first),
// and its effect seen: a value that changes by the row's numbers, a flag the other parts test, or
// a component that acts. A row whose factory adds nothing, or the wrong thing, fails here.
class LearnEveryTalentTest : public TownTalentsTest,
                             public ::testing::WithParamInterface<std::size_t> {
 public:
  using TownTalentsTest::kill_monsters;
  using TownTalentsTest::scene;
  using TownTalentsTest::toasts;
  // Learns `row`'s prerequisites, then `row`, each through its button.
  void learn_with_prerequisites(const TalentRow& row) {
    if (row.pre)
      for (const TalentRow* r : kTalentTree)
        if (std::string_view(r->key) == row.pre) learn_with_prerequisites(*r);
    if (!learned(row.key)) {
      ASSERT_TRUE(learn(row)) << row.key;
      ASSERT_TRUE(learned(row.key)) << row.key;
    }
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / engine::Scene::kFixedStep + 0.5); ++i)
      scene.frame(engine::Scene::kFixedStep);
  }
  // A level-up at the next step.
  void level_up() {
    hero().p_exp = hero().p_lv;
    seconds(engine::Scene::kFixedStep);
  }
  人物属性& hero() { return *人物属性::instance; }
  TalentStaste& flags() { return *TalentStaste::instance; }
  ActiveSkill_SO& skill(const char* name) { return scene.records().get<ActiveSkill_SO>(name); }
  int potions() {
    int n = 0;
    scene.each<血瓶>([&](血瓶&) { ++n; });
    return n;
  }
  // The hero's values just before the talent itself was learned.
  struct Values {
    float hp, mp, atk, speed, crit_rate, crit_damage;
  };
  Values values() {
    const 人物属性& h = hero();
    return {h.p_extra_hp,    h.p_extra_mp, h.p_extra_atk,
            h.p_extra_speed, h.额外暴击率, h.额外暴击伤害};
  }
  // The allies' rules the tiers of their lines change.
  struct Allies {
    float kills_needed, blessing_attack, clone_mana, most_clones;
  };
  Allies allies() {
    const 勇气与信念管理器& b = *勇气与信念管理器::instance;
    const 玩家分身管理器& c = *玩家分身管理器::instance;
    return {b.祝福所需数量, b.祝福_攻击值, c.所需魔术值, c.玩家分身上限};
  }
  // Heavenly Sound's potions heal whatever tagged "Player" walks into them, and vanish: a hero
  // under another tag leaves them lying to be counted.
  void untag_hero() { hero().game_object().tag = "观察"; }
  Values before{};
  Allies allies_before{};
};

using Observe = void (*)(LearnEveryTalentTest&, const TalentNumbers&);

// A tier I flag set, or a tier II flag set with its tier I cleared.
template <bool TalentStaste::*Flag, bool TalentStaste::*Cleared = nullptr>
void flag_set(LearnEveryTalentTest& t, const TalentNumbers&) {
  EXPECT_TRUE(t.flags().*Flag);
  if constexpr (Cleared != nullptr) {
    EXPECT_FALSE(t.flags().*Cleared);
  }
}

// The hero's health regeneration follows the row's share of his maximum health.
void health_regeneration(LearnEveryTalentTest& t, const TalentNumbers& n) {
  t.seconds(engine::Scene::kFixedStep);
  EXPECT_EQ(t.hero().p_total_hp_recovery, engine::round_even(t.hero().p_maxhp * n.share(0)));
  EXPECT_NE(t.hero().p_total_hp_recovery, engine::round_even(t.hero().p_maxhp * 0.02f));
}
void mana_regeneration(LearnEveryTalentTest& t, const TalentNumbers& n) {
  t.seconds(engine::Scene::kFixedStep);
  EXPECT_EQ(t.hero().p_total_mp_recovery, engine::round_even(t.hero().p_maxmp * n.share(0)));
  EXPECT_NE(t.hero().p_total_mp_recovery, engine::round_even(t.hero().p_maxmp * 0.02f));
}
// At a level-up the extra attack carries the row's share of the new base health, besides Growth's
// (its prerequisite) own.
void savagery(LearnEveryTalentTest& t, const TalentNumbers& n) {
  t.level_up();
  const float carried = engine::round_even(t.hero().p_base_hp * n.share(0));
  EXPECT_GT(carried, 0);
  EXPECT_EQ(t.hero().p_extra_atk - t.before.atk, talents::成长.numbers[1] + carried);
}
// A skill cast's surge shortens a cooling skill by the row's seconds, some of the time.
void surge(LearnEveryTalentTest& t, const TalentNumbers& n) {
  ActiveSkill_SO& storm = t.skill(skill_records::k雷暴);
  storm.cool_remain = 100;
  const int casts = 40;
  for (int i = 0; i < casts; ++i) t.flags().涌动释放();
  const float shortened = (100 - storm.cool_remain) / n[1];
  EXPECT_GT(shortened, 0);
  EXPECT_LT(shortened, casts);
}
void evil_eye(LearnEveryTalentTest& t, const TalentNumbers& n) {
  for (const char* name : {skill_records::k雷暴, skill_records::k紫流星, skill_records::k冲击波})
    EXPECT_EQ(t.skill(name).extra_cost_mp, n[0]) << name;
}
// A later tier of the allies' lines: fewer kills per blessing, or a dearer, stronger clone.
void fewer_kills_per_blessing(LearnEveryTalentTest& t, const TalentNumbers&) {
  EXPECT_LT(t.allies().kills_needed, t.allies_before.kills_needed);
}
void dearer_clones(LearnEveryTalentTest& t, const TalentNumbers&) {
  EXPECT_GT(t.allies().clone_mana, t.allies_before.clone_mana);
}

const std::map<std::string_view, Observe>& observations() {
  using T = LearnEveryTalentTest;
  using N = TalentNumbers;
  static const std::map<std::string_view, Observe> kObserve = {
      {"体魄", [](T& t, const N& n) { EXPECT_EQ(t.hero().p_extra_hp - t.before.hp, n[0]); }},
      {"启灵", [](T& t, const N& n) { EXPECT_EQ(t.hero().p_extra_mp - t.before.mp, n[0]); }},
      {"锋利", [](T& t, const N& n) { EXPECT_EQ(t.hero().p_extra_atk - t.before.atk, n[0]); }},
      {"战意", [](T& t, const N& n) { EXPECT_EQ(t.hero().p_extra_speed - t.before.speed, n[0]); }},
      {"迅捷I", [](T& t, const N& n) { EXPECT_EQ(t.hero().p_extra_speed - t.before.speed, n[0]); }},
      {"迅捷II",
       [](T& t, const N& n) { EXPECT_EQ(t.hero().p_extra_speed - t.before.speed, n[0]); }},
      {"鹰眼",
       [](T& t, const N& n) {
         EXPECT_EQ(t.hero().额外暴击率 - t.before.crit_rate, n[0]);
         EXPECT_EQ(t.hero().额外暴击伤害 - t.before.crit_damage, n[1]);
       }},
      {"坚韧",
       [](T& t, const N& n) {
         // A hero so small that his own regeneration rounds to nothing.
         t.hero().p_base_hp = 20;
         t.hero().p_extra_hp = 0;
         t.hero().p_current_hp = 5;
         t.seconds(1.05);
         EXPECT_EQ(t.hero().p_current_hp, 5 + n[0]);
       }},
      {"智慧",
       [](T& t, const N& n) {
         t.hero().p_base_mp = 20;
         t.hero().p_extra_mp = 0;
         t.hero().p_current_mp = 5;
         t.seconds(1.05);
         EXPECT_EQ(t.hero().p_current_mp, 5 + n[0]);
       }},
      {"成长",
       [](T& t, const N& n) {
         EXPECT_TRUE(t.flags().成长);
         t.level_up();
         EXPECT_EQ(t.hero().p_extra_hp - t.before.hp, n[0]);
         EXPECT_EQ(t.hero().p_extra_atk - t.before.atk, n[1]);
       }},
      {"野性呼吸I", health_regeneration},
      {"野性呼吸II", health_regeneration},
      {"明镜I", mana_regeneration},
      {"明镜II", mana_regeneration},
      {"野蛮I", savagery},
      {"野蛮II", savagery},
      {"嗜血I", flag_set<&TalentStaste::嗜血I>},
      {"嗜血II", flag_set<&TalentStaste::嗜血II, &TalentStaste::嗜血I>},
      {"弱点感知I", flag_set<&TalentStaste::弱点感知I>},
      {"弱点感知II", flag_set<&TalentStaste::弱点感知II, &TalentStaste::弱点感知I>},
      {"涌动I", surge},
      {"涌动II", surge},
      {"魔眼I", evil_eye},
      {"魔眼II", evil_eye},
      {"奥术大师", flag_set<&TalentStaste::奥术大师>},
      {"天籁I",
       [](T& t, const N& n) {
         t.untag_hero();
         t.seconds(n[0] - 0.1);
         EXPECT_EQ(t.potions(), 0);
         t.seconds(0.2);
         EXPECT_EQ(t.potions(), 1);
       }},
      {"天籁II",
       [](T& t, const N& n) {
         EXPECT_FALSE(t.flags().天籁I);
         t.untag_hero();
         t.seconds(n[0] + 0.1);  // sooner than tier I's period
         EXPECT_EQ(t.potions(), 1);
       }},
      {"绝对防御",
       [](T& t, const N& n) {
         t.hero().p_current_hp = t.hero().p_maxhp * n.share(0) / 2;
         t.seconds(engine::Scene::kFixedStep);
         EXPECT_EQ(t.hero().p_current_hp, t.hero().p_maxhp);
         EXPECT_EQ(t.toasts("绝对防御"), 1);
       }},
      {"魔法之魂",
       [](T& t, const N& n) {
         ActiveSkill_SO& storm = t.skill(skill_records::k雷暴);
         storm.cool_remain = 100;
         t.seconds(n[0] + 0.1);
         EXPECT_EQ(storm.cool_remain, 0);
       }},
      {"勇气与信念I",
       [](T& t, const N&) {
         t.kill_monsters(3);
         EXPECT_EQ(勇气与信念管理器::instance->杀敌数, 3);
       }},
      {"勇气与信念II", fewer_kills_per_blessing},
      {"勇气与信念III", fewer_kills_per_blessing},
      {"勇气与信念IV",
       [](T& t, const N&) {
         EXPECT_GT(t.allies_before.blessing_attack, 0);
         EXPECT_EQ(t.allies().blessing_attack, 2 * t.allies_before.blessing_attack);
       }},
      {"勇气与信念V", fewer_kills_per_blessing},
      {"玩家分身I",
       [](T& t, const N&) {
         t.seconds(engine::Scene::kFixedStep);
         EXPECT_TRUE(t.scene.find(scene_names::kSummonCloneButton)->active_self());
       }},
      {"玩家分身II", dearer_clones},
      {"玩家分身III", dearer_clones},
      {"玩家分身IV",
       [](T& t, const N&) { EXPECT_EQ(t.allies().most_clones, t.allies_before.most_clones + 1); }},
      {"玩家分身V", dearer_clones},
  };
  return kObserve;
}

TEST_P(LearnEveryTalentTest, LearningItThroughTheTreeShowsItsEffect) {
  const TalentRow& row = *kTalentTree[GetParam()];
  SCOPED_TRACE(row.key);
  const auto observe = observations().find(row.key);
  ASSERT_NE(observe, observations().end()) << row.key << " has no observation of its effect";
  rich();
  if (row.pre)
    for (const TalentRow* r : kTalentTree)
      if (std::string_view(r->key) == row.pre) learn_with_prerequisites(*r);
  scene.frame(engine::Scene::kFixedStep);
  before = values();
  allies_before = allies();
  learn_with_prerequisites(row);
  scene.frame(engine::Scene::kFixedStep);
  observe->second(*this, row.numbers);
}

INSTANTIATE_TEST_SUITE_P(TheTree, LearnEveryTalentTest,
                         ::testing::Range<std::size_t>(0, std::size(kTalentTree)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return "row_" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace ck
