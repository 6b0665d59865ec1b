// The autoplay's errand table: it is well formed, and each errand does its own work in the
// situation it is for, which the autopilot without that errand's row leaves undone.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "allies/blessings.hpp"
#include "allies/hero_clone.hpp"
#include "defence/crystal.hpp"
#include "defence/game_manager.hpp"
#include "defence/game_victory.hpp"
#include "defence/save_load_manager.hpp"
#include "defence/wave_director.hpp"
#include "economy/item_records.hpp"
#include "economy/things_manager.hpp"
#include "engine/input.hpp"
#include "engine/records.hpp"
#include "headless/autopilot.hpp"
#include "headless/errands/errand_table.hpp"
#include "hero/hero_attributes.hpp"
#include "scene/default_scene.hpp"
#include "skills/active_skill_record.hpp"
#include "talents/talent_table.hpp"

namespace ck {
namespace {

using autoplay::ErrandHooks;
using autoplay::ErrandRow;
using autoplay::kErrands;

// The check returns its findings as text, so an empty string means no row has a fault, and a
// failure prints the offending text itself. The faults it can name are exercised one by one in
// TheCheckNamesTheFaultyRow.
TEST(ErrandTableTest, TheTableIsSound) {
  EXPECT_EQ(autoplay::check_errands(kErrands), "");
}

TEST(ErrandTableTest, TheDecisionOrderFollowsThePlaces) {
  // The places are listed as 2, 1, 3, so an order that merely kept the table's sequence would fail
  // on the first key.
  const std::vector<ErrandRow> rows = {{"b", "second", 2, &autoplay::kSkillErrand},
                                       {"a", "first", 1, &autoplay::kFightErrand},
                                       {"c", "third", 3, &autoplay::kVentureErrand}};
  const std::vector<const ErrandRow*> order = autoplay::in_decision_order(rows);
  // This must stop the test on a wrong size, since the lines below index three elements.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_STREQ(order[0]->key, "a");
  EXPECT_STREQ(order[1]->key, "b");
  EXPECT_STREQ(order[2]->key, "c");
}

// A profile is a switch on the one table: the errands it runs, by their keys.
TEST(ErrandTableTest, EachProfileRunsItsErrands) {
  using autoplay::Profile;
  using autoplay::System;
  // Joins the keys in decision order with single spaces and no leading one, as in "fight potions".
  // The checks below depend on that form: they compare whole strings, positions and lengths.
  auto keys = [](const Profile& profile) {
    std::string out;
    for (const ErrandRow* row : autoplay::in_decision_order(kErrands, profile))
      out += std::string(out.empty() ? "" : " ") + row->key;
    return out;
  };
  Profile careless{.careless = true};
  Profile no_skills, no_venture, no_forest, endless{.endless = true};
  no_skills.leave_alone(System::skills);
  no_venture.leave_alone(System::forest);
  no_venture.leave_alone(System::lairs);
  no_forest.leave_alone(System::forest);
  const std::string everything = keys(Profile{});
  EXPECT_EQ(everything.find("endless"), std::string::npos) << "endless only when asked";
  EXPECT_EQ(keys(careless), "fight potions");
  EXPECT_EQ(keys(no_skills).find("skills"), std::string::npos);
  // Together with the line above, this shows that only the one row went: the text gets shorter by
  // " skills", seven characters counting its separator, and by nothing else.
  EXPECT_EQ(keys(no_skills).size(), everything.size() - std::string(" skills").size());
  // The venture row goes only when both the forest and the lairs are left alone. With the forest
  // alone switched off, as in no_forest, the row has to stay.
  EXPECT_EQ(keys(no_venture).find("venture"), std::string::npos);
  EXPECT_NE(keys(no_forest).find("venture"), std::string::npos) << "the lairs are still his";
  // Position 0 means the list starts with these two keys, so the endless errand is decided right
  // after the fight and before everything else.
  EXPECT_EQ(keys(endless).find("fight endless"), 0u);
  for (std::string_view name : autoplay::kSystemNames) {
    const auto system = autoplay::system_named(name);
    // The optional is dereferenced below, so a listed name that maps to no system has to end the
    // test here.
    ASSERT_TRUE(system) << name;
    Profile without;
    without.leave_alone(*system);
    EXPECT_FALSE(without.uses(*system)) << name;
    // The forest and the lairs are switches inside the venture, whose row stays for the other.
    if (*system != System::forest && *system != System::lairs) {
      EXPECT_NE(keys(without), everything) << "leaving " << name << " alone changes nothing";
    }
  }
  // A name that is not in the list gives an empty result, not the nearest system.
  EXPECT_FALSE(autoplay::system_named("skill"));
}

// Each fault the check reports, on a table that has just that fault.
TEST(ErrandTableTest, TheCheckNamesTheFaultyRow) {
  // The hooks are static because a row holds only a pointer to them. This set has every hook
  // unset, which is a different fault from a row whose pointer is null.
  static constexpr ErrandHooks kNothing{};
  // Has the functions of a town errand but no NPC to walk to, so the missing NPC is its one fault.
  // The plus sign turns each captureless lambda into a plain function pointer.
  static constexpr ErrandHooks kNoNpc{
      .wanted = +[](autoplay::Pilot&) { return true; },
      .at_panel = +[](autoplay::Pilot&) { return autoplay::After::walk_away; }};
  static constexpr ErrandHooks kUnknownNpc{
      .wanted = +[](autoplay::Pilot&) { return true; },
      .npc = "无名氏",
      .at_panel = +[](autoplay::Pilot&) { return autoplay::After::walk_away; }};
  // A sound row from the real table. The two duplicate cases pair it with a row that repeats just
  // its key or just its place, so that each trips a single rule.
  const ErrandRow fight = kErrands[0];
  struct Case {
    std::vector<ErrandRow> rows;
    std::string_view expected;
  };
  const Case cases[] = {
      {{fight, {fight.key, "again", 99, fight.does}}, "errand fight: its key is used twice"},
      {{fight, {"other", "other", fight.place, fight.does}},
       "errand other: its place is used twice"},
      {{{"hollow", "hollow", 1, nullptr}}, "errand hollow: no hooks"},
      {{{"idle", "idle", 1, &kNothing}}, "errand idle: no function"},
      {{{"lost", "lost", 1, &kNoNpc}}, "errand lost: a town errand needs"},
      {{{"stray", "stray", 1, &kUnknownNpc}}, "errand stray: its NPC is not in the town"},
      {{{"", "unnamed", 1, fight.does}}, "errand : no key"},
  };
  for (const Case& c : cases) {
    const std::string problems = autoplay::check_errands(c.rows);
    // Looks for the expected text anywhere in the report, so a case may give only the start of a
    // message, as "a town errand needs" does.
    EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
  }
}

// ---- each errand at its work ----

void play(engine::Scene& scene, Autopilot& pilot, int frames) {
  // The pilot acts before each frame, so the frame plays out what it has just decided. At 60
  // frames a second, 600 frames are ten seconds of play.
  for (int i = 0; i < frames; ++i) {
    pilot.act(scene);
    scene.frame(1.0 / 60);
  }
}

// Returns a reference to the scene's own record, so setting itemCount through it changes what the
// pilot finds in the bag.
Item_SO& item(engine::Scene& scene, std::string_view name) {
  return scene.records().get<Item_SO>(name);
}

// A panel that cannot be found counts as not shown, and so does one whose parent is inactive.
bool shown_victory(engine::Scene& scene) {
  const engine::GameObject* o = scene.find(scene_names::kVictoryPanel);
  return o && o->active_in_hierarchy();
}

Crystal& crystal(engine::Scene& scene) {
  return *scene.find(scene_names::kCrystal)->get_component<Crystal>();
}

// The distance dx runs along x from where the hero stands now. The situations use 2 for a target
// already beside him and 11 for one he has to walk to.
void monster_beside_the_hero(engine::Scene& scene, float dx) {
  const engine::Vec3 at = scene.find(scene_names::kHero)->world_position();
  scene.instantiate(default_templates().wave_monsters[0], engine::Vec3{at.x + dx, at.y, 0});
}

// The next wave far off, so that the hero may leave town.
void wave_far(engine::Scene&) {
  // The wave is due when time reaches interval_time. That leaves 1000 seconds, while the longest
  // situation plays 900 frames, or 15 seconds.
  MonsterMangaer::instance->interval_time = 1000;
  MonsterMangaer::instance->time = 0;
}

// Every talent learned: nothing on the way to an NPC but the errand's own work.
void all_talents(engine::Scene& s) {
  // Switches on the same objects that learned() reads, without going through the panel, so no
  // coins or stones are spent.
  for (const TalentRow* row : kTalentTree)
    s.find("天赋效果")->find_child(row->key)->set_active(true);
}

bool learned(engine::Scene& scene, const char* talent) {
  return scene.find("天赋效果")->find_child(talent)->active_self();
}

// A situation one errand is for: what is set after the start (on a town where the crystal is at
// its top level, the purse empty and the bag full of small red crystals, so that no other errand
// has work but what the situation gives it), how long it plays, and the errand's effect.
struct Situation {
  // Must equal a key in kErrands: the test drops the row with this key for its second run, and
  // stops if no row matches.
  const char* errand;
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
  // game through the scene and the static instances.
  void (*set)(engine::Scene& scene);
  int frames;
  // Read once, after the last frame. It also has to be false when the errand's row is missing, so
  // it must not hold already once set() has run.
  bool (*done)(engine::Scene& scene, const Autopilot& pilot);
  autoplay::Profile profile{};
};

void PrintTo(const Situation& s, std::ostream* os) {
  *os << s.errand << ": " << s.what;
}

const Situation kSituations[] = {
    {"fight", "walks up to a monster near the crystal",
     [](engine::Scene& s) { monster_beside_the_hero(s, 11); }, 30,
     [](engine::Scene& s, const Autopilot&) {
       // Compares the squared length of the stick's direction, so the stick must be pushed more
       // than half way: (0.6, 0) gives 0.36 and passes, (0.3, 0.3) gives 0.18 and does not.
       const engine::Input& in = s.input();
       return in.horizontal() * in.horizontal() + in.vertical() * in.vertical() > 0.25f;
     }},
    {"talents", "learns the roots it can pay",
     [](engine::Scene&) { ThingsManager::instance->coin = 700 + 50; }, 600,
     [](engine::Scene& s, const Autopilot&) {
       return learned(s, "锋利") && learned(s, "体魄") && learned(s, "启灵");
     }},
    {"crystal", "buys the crystal's next level",
     [](engine::Scene& s) {
       crystal(s).crystal_lv = 1;
       // The purse holds exactly the price of one level, and the check expects level 2 precisely.
       ThingsManager::instance->coin = crystal(s).need_coin;
     },
     600, [](engine::Scene& s, const Autopilot&) { return crystal(s).crystal_lv == 2; }},
    {"potions", "drinks a small red crystal when hurt",
     [](engine::Scene&) {
       人物属性::instance->p_current_hp = 人物属性::instance->p_maxhp * 0.2f;
       // Replaces the five crystals of the common start with a single one, so that drinking it
       // shows as a count of zero.
       ThingsManager::instance->初级红水晶 = 1;
     },
     5, [](engine::Scene&, const Autopilot&) { return ThingsManager::instance->初级红水晶 == 0; }},
    {"potions", "buys small red crystals when it has too few",
     [](engine::Scene&) {
       ThingsManager::instance->初级红水晶 = 0;
       ThingsManager::instance->coin = 1000;
     },
     600,
     [](engine::Scene&, const Autopilot&) { return ThingsManager::instance->初级红水晶 >= 2; }},
    {"blessings", "picks a blessing on each panel that opens",
     [](engine::Scene& s) {
       s.create("天赋")->add_component<勇气与信念I>();
       s.frame(1.0 / 60);
       // Exactly one panel's worth of kills, which is why the check wants exactly one blessing
       // picked.
       勇气与信念管理器::instance->杀敌数 = 勇气与信念管理器::instance->祝福所需数量;
     },
     30, [](engine::Scene&, const Autopilot& p) { return p.blessings_picked() == 1; }},
    {"skills", "casts the unlocked skills at a target and upgrades them",
     [](engine::Scene& s) {
       人物属性& hero = *人物属性::instance;
       hero.p_lv = 10;
       hero.p_extra_mp = hero.p_current_mp = 1000;
       ThingsManager::instance->skill_point = 1e6f;
       ThingsManager::instance->coin = 1e6f;
       crystal(s).crystal_lv = 1;  // the crystal's coins are its own, the talents out of reach
       monster_beside_the_hero(s, 2);
     },
     60,
     [](engine::Scene& s, const Autopilot& p) {
       // Both halves are needed: a cast alone would not show that the pilot also visits the skill
       // master.
       return p.skills_cast() >= 1 && s.records().get<ActiveSkill_SO>(skill_records::k雷暴).Lv > 0;
     }},
    {"clones", "summons a clone in a fight",
     [](engine::Scene& s) {
       // The talent is added by hand here, so its summon button has to be handed to it as well.
       s.create("天赋")->add_component<玩家分身I>().魔法分身技能按钮 =
           s.find(scene_names::kSummonCloneButton)->ref();
       s.frame(1.0 / 60);
       人物属性::instance->p_extra_mp = 人物属性::instance->p_current_mp = 2000;
       item(s, autoplay::kLegendaryStone).itemCount = 20;  // the first forge's ten stay
       monster_beside_the_hero(s, 2);
     },
     120, [](engine::Scene&, const Autopilot& p) { return p.clones_summoned() >= 1; }},
    {"fragments", "spends the memory fragments on the forge's ore at the flower spirit",
     [](engine::Scene&) { SaveLoadManager::instance->current_memory = 5; }, 900,
     [](engine::Scene& s, const Autopilot&) {
       // One ore costs three fragments: 5 - 3 leaves 2, too few for a second.
       return SaveLoadManager::instance->current_memory == 2 &&
              item(s, autoplay::kOre).itemCount == 1;
     }},
    {"fragments", "spends them all on coins once the artifacts are forged",
     [](engine::Scene& s) {
       // An inactive entry stands for an artifact already forged. With all of them off there is no
       // ore left to save for, so the count must reach 0 and not stop at 2.
       for (const char* entry : scene_names::kForgeEntries) s.find(entry)->set_active(false);
       SaveLoadManager::instance->current_memory = 5;
     },
     900,
     [](engine::Scene&, const Autopilot&) {
       return SaveLoadManager::instance->current_memory == 0;
     }},
    {"souls", "spends the trial souls at the paladin",
     [](engine::Scene&) { ThingsManager::instance->试炼之魂 = 2; }, 900,
     [](engine::Scene&, const Autopilot&) { return ThingsManager::instance->试炼之魂 == 0; }},
    {"blacksmith", "forges an artifact it has the materials for",
     [](engine::Scene& s) {
       all_talents(s);
       ThingsManager::instance->coin = 20000;
       item(s, autoplay::kOre).itemCount = 5;
       // Ten legendary stones are one forge's worth, so exactly one artifact is expected.
       item(s, autoplay::kLegendaryStone).itemCount = 10;
     },
     900, [](engine::Scene&, const Autopilot& p) { return p.artifacts_forged() == 1; }},
    {"training", "trains a weak hero in the small experience room", wave_far, 900,
     [](engine::Scene&, const Autopilot& p) {
       // The exact comparison also fails if he trained in any other room besides this one.
       return p.training_seconds() > 0 && p.training_rooms() == "初级经验";
     }},
    {"venture", "takes a hero strong enough for the wave into the forest",
     [](engine::Scene& s) {
       wave_far(s);
       人物属性::instance->p_lv = 30;
     },
     900,
     [](engine::Scene&, const Autopilot& p) {
       // The empty lair list sets this apart from the next situation, where the same level with a
       // far stronger attack leads him into a lair.
       return p.forest_seconds() > 0 && p.lairs_entered().empty();
     }},
    {"venture", "takes a hero whose arrows beat its boss into the Ancient Ruins first",
     [](engine::Scene& s) {
       wave_far(s);
       all_talents(s);  // no talent waits for the forest's stones
       人物属性::instance->p_lv = 30;
       人物属性::instance->p_extra_atk = 1e6f;
     },
     900,
     [](engine::Scene&, const Autopilot& p) {
       // Once its boss is down the ruins rest, and he may go on to the next lair.
       return p.forest_seconds() > 0 && p.lairs_entered().starts_with("远古遗迹");
     }},
    {"defence", "builds the defence array with coins to spare when the wave is near",
     [](engine::Scene& s) {
       all_talents(s);
       ThingsManager::instance->coin = MonsterMangaer::kDefencePrice + 10000;  // and a reserve
       // Leaves 30 seconds to the wave. The 900 frames take 15 of them, so the array must be
       // bought before the wave arrives.
       MonsterMangaer::instance->time = MonsterMangaer::instance->interval_time - 30;
     },
     900,
     [](engine::Scene&, const Autopilot& p) {
       return p.tally().defence_arrays == 1 &&
              MonsterMangaer::instance->def_state == MonsterMangaer::Defense_State::使用中;
     }},
    {"endless",
     "opens the endless mode on the victory page",
     [](engine::Scene& s) { s.each<GameVictory>([&](GameVictory& v) { s.destroy(v.最终BOSS); }); },
     10,
     [](engine::Scene& s, const Autopilot&) {
       // Choosing the mode is not enough: the page must also be closed and time must run at its
       // normal rate again.
       return 游戏管理器::instance->无尽模式 && !shown_victory(s) && s.time_scale == 1;
     },
     {.endless = true}},
};

// Plays the situation with the errands of `rows`; true when the errand's effect is seen.
bool plays_out(const Situation& situation, std::span<const ErrandRow> rows) {
  // Each call builds its own scene with the same argument, so the two runs of a situation differ
  // only in their rows.
  engine::Scene scene(11);
  scene.load(build_default_scene);
  Autopilot pilot(rows, situation.profile);
  play(scene, pilot, 2);  // presses start
  // This common start comes before set(), so a situation can override any of it, as the crystal
  // one does by putting the level back to 1.
  crystal(scene).crystal_lv = 14;
  ThingsManager::instance->coin = 0;
  ThingsManager::instance->初级红水晶 = 5;
  situation.set(scene);
  play(scene, pilot, situation.frames);
  return situation.done(scene, pilot);
}

class ErrandSituationTest : public ::testing::TestWithParam<Situation> {};

// Plays each situation twice, with the full table and then without the errand's row. The second
// run proves that the effect comes from this errand and not from another one or from the game
// itself.
TEST_P(ErrandSituationTest, TheErrandDoesItsWorkAndNoneWithoutItsRow) {
  const Situation& s = GetParam();
  EXPECT_TRUE(plays_out(s, kErrands)) << s.errand << " " << s.what;
  std::vector<ErrandRow> without;
  for (const ErrandRow& row : kErrands)
    if (std::string_view(row.key) != s.errand) without.push_back(row);
  // Exactly one row must have been dropped. A misspelt errand would drop none, and the second run
  // would then repeat the first.
  ASSERT_EQ(without.size() + 1, std::size(kErrands)) << "no errand " << s.errand;
  EXPECT_FALSE(plays_out(s, without)) << s.what << " without the errand " << s.errand;
}

INSTANTIATE_TEST_SUITE_P(EachErrand, ErrandSituationTest, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                           // The index keeps the names unique, since some errands have two
                           // situations: the potions ones become potions_3 and potions_4. The
                           // description cannot serve, because test names allow no spaces.
                           return std::string(info.param.errand) + "_" + std::to_string(info.index);
                         });

// Every errand in the table has a situation of its own above.
TEST(ErrandTableTest, EveryErrandHasASituation) {
  // A set, as several situations may share an errand. A new row in kErrands fails here until it is
  // given a situation.
  std::set<std::string_view> covered;
  for (const Situation& s : kSituations) covered.insert(s.errand);
  for (const ErrandRow& row : kErrands) EXPECT_TRUE(covered.count(row.key)) << row.key;
}

}  // namespace
}  // namespace ck
